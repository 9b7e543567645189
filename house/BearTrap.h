// The bear traps she lays. `BearTrap` sits on each trap (created from its template at her feet)
// and snaps on the player, on a dropped item or on a shot; every snap calls her and leaves a
// noise marker. A trap that caught the player holds him, low and without his controls, until he
// looks at it (`seeBearTrap`, on the rig) and holds the release button (`removeBeartrap`) until
// the bar fills.
#pragma once
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
template <class T> class ClassBuilder;
class Collider;
class ScreenTexture;
class UIImage;
} // namespace engine

namespace house {

class BearTrap : public engine::Component {
public:
    /// The trap has snapped; it snaps once.
    bool beartrapOn = false;
    /// Set by the shotgun when its ray hits an object tagged "beartrap"; the trap clears it.
    bool beartrapShot = false;
    /// The enemy root "HagwenParent" (found by name when the trap starts; carries EnemyAIHagwen).
    engine::Ref<engine::GameObject> Hagwen;
    /// Template name of the noise marker.
    std::string spawnObject;
    /// Found by name every frame (empty while their object is off): "JoystickParent",
    /// "Main Camera", "Player", "CameraShakeAnim", "HagwenEyes", "CrouchButtonParent",
    /// "PlayerHukarSigButton", "AllBedButtons".
    engine::Ref<engine::GameObject> joystick, footstepScriptHolder, player, playerHead, HagwenEye,
        crawlButtonParent, crawlButton, allBedButtons;
    /// The snap; the landing on the floor.
    engine::AudioClipRef ObjectLjud, BeartrapOnFloor;
    /// Lifetime left, seconds; the trap is destroyed when it runs out.
    float timer = 120;
    /// Set when the trap starts: the lifetime runs and the player can be caught.
    bool timerStart = false;
    /// The trap holds the player; stops the lifetime for good.
    bool playerStuck = false;
    /// "GameController" (found by name when the trap starts), carries playerInBeartrap.
    engine::Ref<engine::GameObject> gameController;

    static void reflect(engine::ClassBuilder<BearTrap>& c);
    void start() override;
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;

    /// The shot snap: an armed trap snaps and lives 10 s more; a sprung one ignores it.
    void beartrapDestroyed();

private:
    void refreshByName();
    void catchPlayer();
    /// The body goes still, the jaws shut and the snap sounds.
    void snapBody();
    /// She hears it: any search ends.
    void alertHer();
    /// Every snap but the catch: body, her search clock, her hearing, the marker.
    void snap();
};

/// The look ray from the rig's use-ray origin: looking at a trap that holds the player shows the
/// release button and lets its hold fill the bar; a full bar frees him. Idle while the rig is off.
class seeBearTrap : public engine::Component {
public:
    /// Layers of the ray: 256 in the scene, inverted when the component starts (all but layer 8).
    int layerMask = 256;
    /// The release button (carries removeBeartrap); enabled while a holding trap is in sight.
    engine::Ref<engine::ScreenTexture> button;
    /// The bar; fills at 0.5 per second of holding.
    engine::Ref<engine::UIImage> removeBar;
    /// Origin and direction of the ray.
    engine::Ref<engine::GameObject> SeeRay;
    /// The release button is held (written by removeBeartrap).
    bool destroyTrap = false;
    /// Stops the component; nothing in the game sets it.
    bool playerTaken = false;
    /// The rig: movement controller and capsule.
    engine::Ref<engine::GameObject> player;
    /// The controls switched back on when he is free.
    engine::Ref<engine::GameObject> joystick, crawlButton, allBedButtons;
    /// Played once on its own source when the trap comes off.
    engine::AudioClipRef removeBeartrapSound;

    /// How far the ray looks, metres.
    static constexpr float kReach = 5;

    static void reflect(engine::ClassBuilder<seeBearTrap>& c);
    void start() override;
    void update() override;

private:
    void lookAway();
    void free(engine::GameObject& trap);
};

/// On the release button's screen texture: a finger resting on it holds it.
class removeBeartrap : public engine::Component {
public:
    /// Not used (kept from the scene data).
    int layerMask = 256;
    /// The bar (the one seeBearTrap fills); drains at 1 per second when not held.
    engine::Ref<engine::UIImage> removeBar;
    /// A finger rests on the button.
    bool PressButton = false;
    /// The object carrying seeBearTrap.
    engine::Ref<engine::GameObject> rayHolder;
    /// The look ray sees a trap holding the player (written by seeBearTrap).
    bool seeTrap = false;
    /// Stops the component; nothing in the game sets it.
    bool playerTaken = false;

    static void reflect(engine::ClassBuilder<removeBeartrap>& c);
    void update() override;

private:
    void setHeld(bool held);
};

} // namespace house
