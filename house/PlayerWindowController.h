// The climb through the window: the door ray calls jumpOut() or jumpIn() when the player uses
// the object tagged "window" from the zone inside (CanJumpOut) or outside (CanJumpIn). The
// player object is switched off while a camera plays the climb, then reappears on the other
// side. The climb's sequence runs on this component, so its object must not sit on the rig
// (switching the rig off would end the sequence).
#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class ClipPlayer;
class Collider;
template <class T> class ClassBuilder;
} // namespace engine

namespace enemy {
class EnemyAIHagwen;
} // namespace enemy

namespace house {

class backgroundSound;
class openDoors;

/// Seconds from the call to the player reappearing.
inline constexpr float kJumpOutSeconds = 2.1f;
inline constexpr float kJumpInSeconds = 1.75f;

class PlayerWindowController : public engine::Component {
public:
    /// The rig, switched off during the climb and moved to the other side.
    engine::Ref<engine::GameObject> player;
    /// The enemy; she loses sight of the player when a climb starts.
    engine::Ref<enemy::EnemyAIHagwen> hagwen;
    /// The window's clip player; holds "WindowOpenClose".
    engine::Ref<engine::ClipPlayer> window;
    /// Camera object used climbing out ("CamInToOut") and climbing in ("CamOutToIn").
    engine::Ref<engine::GameObject> camIndoor;
    engine::Ref<engine::GameObject> camOutdoor;
    /// Where the player reappears outside (facing local yaw -180) and inside (facing 0).
    engine::Ref<engine::GameObject> PlayerOutPos;
    engine::Ref<engine::GameObject> PlayerInPos;
    /// Shown again when a climb ends (the door ray hid it).
    engine::Ref<engine::GameObject> crouchButton;
    /// Switched on while the climb plays.
    engine::Ref<engine::GameObject> holeCollider;
    /// The ambience beds the climb cross-fades: climbing out fades SoundOut down and SoundIn
    /// up, climbing in the other way round (so in the house SoundOut is the indoor bed).
    engine::Ref<backgroundSound> SoundOut;
    engine::Ref<backgroundSound> SoundIn;

    static void reflect(engine::ClassBuilder<PlayerWindowController>& c);
    void jumpOut();
    void jumpIn();

private:
    /// `at` and `camera` are this component's own fields (misses are logged by field name).
    engine::Sequence reappear(float seconds, const engine::Ref<engine::GameObject>& at, engine::Vec3 euler,
                              const engine::Ref<engine::GameObject>& camera);
    void loseSight();
    void fade(const engine::Ref<backgroundSound>& bed, bool up);
};

/// The zone outside the window: the player may climb in while inside it.
class CanJumpIn : public engine::Component {
public:
    /// The use ray.
    engine::Ref<openDoors> player;
    static void reflect(engine::ClassBuilder<CanJumpIn>& c);
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
};

/// The zone inside the window: the player may climb out while inside it.
class CanJumpOut : public engine::Component {
public:
    /// The use ray.
    engine::Ref<openDoors> player;
    static void reflect(engine::ClassBuilder<CanJumpOut>& c);
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
};

} // namespace house
