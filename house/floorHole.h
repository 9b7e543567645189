// The attic's rotten floor, the hole it leaves and the plank laid over it, the three attic planks
// that drop when she passes, and the zone that arms the fall timer.
#pragma once
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"

namespace engine {
class Collider;
template <class T> class ClassBuilder;
} // namespace engine
namespace player {
class FPSControllerNEW;
class pickUp;
class soundEffects;
} // namespace player

namespace house {

class backgroundSound;
class placePlanka;

/// Seconds before the hole's hint shows, and how long it shows.
inline constexpr float kHoleHintDelay = 3.0f;
inline constexpr float kHoleHintSeconds = 3.0f;

/// On the rotten floor: the first time the player steps on it, the boards fall. Once a game.
class triggerFallFloor : public engine::Component {
public:
    /// The four boards, each with a kinematic rigid body.
    engine::Ref<engine::GameObject> bit1, bit2, bit3, bit4;
    engine::Ref<player::soundEffects> soundHolder;
    /// The hole zone, told the floor has given way.
    engine::Ref<placePlanka> placePlankTrigger;

    static void reflect(engine::ClassBuilder<triggerFallFloor>& c);
    void onTriggerEnter(engine::Collider& other) override;
};

/// The zone at the hole: with a plank in hand the highlight and the place button show; without,
/// once the floor has broken and a loose plank lies somewhere, a hint shows once.
class placePlanka : public engine::Component {
public:
    engine::Ref<player::pickUp> holdingPlanka;
    /// Where the plank goes.
    engine::Ref<engine::GameObject> highlightPlanka;
    /// The floor has given way (written by triggerFallFloor).
    bool holeOpen = false;
    /// The hint has been shown.
    bool startText = false;
    engine::Ref<engine::GameObject> PlaceButton;
    /// The hint text.
    engine::Ref<engine::GameObject> text;

    static void reflect(engine::ClassBuilder<placePlanka>& c);
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

private:
    bool withPlank();
    engine::Sequence hint();
};

/// On the place button's screen texture: a touch that begins on it asks the hub to lay the plank.
class placePlankaHole : public engine::Component {
public:
    engine::Ref<player::pickUp> handHolder;
    static void reflect(engine::ClassBuilder<placePlankaHole>& c);
    void update() override;
};

/// A trigger on the laid plank: its collider ignores the player and collides with the rest.
class plankaHitSpot : public engine::Component {
public:
    static void reflect(engine::ClassBuilder<plankaHitSpot>& c);
    void onTriggerEnter(engine::Collider& other) override;
};

/// In the attic: when she walks in, the attic planks still there drop and become loose planks.
class stopHagwen : public engine::Component {
public:
    /// "PlankaVind", "PlankaVind2", "PlankaVind3", each with a kinematic rigid body.
    engine::Ref<engine::GameObject> planka1, planka2, planka3;
    /// A plank coming loose, on this object's source.
    engine::AudioClipRef taBortPlanka;

    static void reflect(engine::ClassBuilder<stopHagwen>& c);
    void onTriggerEnter(engine::Collider& other) override;
};

/// Arms the fall timer and switches the ambience, on every entry.
class stratFallTimer : public engine::Component {
public:
    engine::Ref<player::FPSControllerNEW> player;
    engine::Ref<backgroundSound> Sound1; ///< faded down
    engine::Ref<backgroundSound> Sound2; ///< faded up

    static void reflect(engine::ClassBuilder<stratFallTimer>& c);
    void onTriggerEnter(engine::Collider& other) override;
};

} // namespace house
