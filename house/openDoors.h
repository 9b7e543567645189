// The door and fixture use ray and what finishes its one-time actions.
//
// `openDoors` casts a 4 m ray from `doorRay` every frame, reads the tag of what it hits, shows
// the use button when the tag names something usable and, while a press is pending, does what
// the tag calls for: it plays the fixture's open or close clip (the reactors in doors.h do the
// rest), rattles locked doors, opens the boot with the car key, starts the window climb, works
// the sauna's heat switch and the bar across its door (sauna.h has the rest), or performs a
// one-time action (garage door, microwave, secret door, broken car door, glove
// compartment, guillotine lever, the fan that hurts).
//
// A press is the lifting of a finger on the use button (`pressOpenDoor`). Playing a clip does
// not drop it: the same clip is asked for again in the next frames (a playing clip is not
// rewound) until a frame in which the ray finds nothing, "golv" or "Untagged" — normally the
// fixture's first frame of motion. One press thus moves a fixture once.
#pragma once
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

#include "engine/core/sequence.h"

namespace engine {
class ClipPlayer;
class Collider;
class GameObject;
class NavMeshObstacle;
template <class T> class ClassBuilder;
} // namespace engine

namespace enemy {
class EnemyAIHagwen;
}

namespace player {
class pickUp;
class playerInBeartrap;
} // namespace player

namespace house {

class PlayerWindowController;

/// Reach of the use ray, metres (a hit at exactly this distance counts).
inline constexpr float kDoorRayLength = 4.0f;
/// Seconds the "need the car key" hint shows.
inline constexpr float kCarKeyHintSeconds = 3.0f;

/// The use ray; one instance, with a sound source on its object for all its sounds.
class openDoors : public engine::Component {
public:
    /// Layers the ray hits: 256 when created, inverted once when the component starts, so the
    /// ray sees every layer but 8.
    int layerMask = 256;
    /// Origin of the ray; its forward axis is the direction. While it is switched off (on the
    /// rig, with the player hidden) the ray sees nothing.
    engine::Ref<engine::GameObject> doorRay;
    /// The on-screen use button, switched on while a usable target is in reach.
    engine::Ref<engine::GameObject> openDoorButton;
    /// A press is pending. Set by pressOpenDoor, dropped here.
    bool openTheDoor = false;
    /// Latch of the actions that run once per press; every new press clears it.
    bool playSound = false;
    /// Interaction blocked (caught, escaping): button hidden, nothing used, a press stays pending.
    /// Written by the capture, under-bed and escape sequences.
    bool playerTaken = false;
    /// The player stands in the zone inside / outside the window. Written by CanJumpOut and
    /// CanJumpIn, cleared here after a climb.
    bool canJumpOut = false;
    bool canJumpIn = false;
    /// The crouch button; its playerCrawl says whether the player crouches.
    engine::Ref<engine::GameObject> checkPcrouch;
    /// The window climb.
    engine::Ref<PlayerWindowController> winController;
    /// The item hub, whose havecarKey opens the locked boot.
    engine::Ref<player::pickUp> objectsHolder;
    /// Hint shown for kCarKeyHintSeconds when the locked boot is tried without the car key.
    engine::Ref<engine::GameObject> needCarkeyText;
    /// The hint is showing, and for how many seconds.
    bool textTimerOnOff = false;
    float textTimer = 0;
    /// Sounds (played once on this object's source).
    engine::AudioClipRef bakluckaLocked;
    engine::AudioClipRef doorLockedLjud; ///< the locked cage door
    /// Clip player of the garage door ("garageportOpen") and its sound.
    engine::Ref<engine::ClipPlayer> garageportAnimHolder;
    engine::AudioClipRef garagePortSound;
    engine::AudioClipRef microDoor;
    /// Sparks switched on when the microwave door opens.
    engine::Ref<engine::GameObject> microSparks;
    /// Clip player of the camera's head-bob rig; holds "playerHurt".
    engine::Ref<engine::ClipPlayer> footstepScriptHolder;
    /// The hit overlay.
    engine::Ref<player::playerInBeartrap> bloodScreenHolder;
    /// The "fanhurt" target has hurt the player; it is dead for the rest of the game.
    bool playerFanHurt = false;
    engine::AudioClipRef fingerFan;
    /// The guillotine's clip player ("giljotinOn") and its lever sound.
    engine::Ref<engine::ClipPlayer> giljotin;
    engine::AudioClipRef giljotinLjud;
    /// The secret door's clip player ("SecretDoorOpenLittle"), the zone its button switches on,
    /// the button's sound (also the glove compartment's).
    engine::Ref<engine::ClipPlayer> secretDoor;
    engine::Ref<engine::GameObject> secretDoorTrigger;
    engine::AudioClipRef secretDoorButton;
    engine::AudioClipRef brokenCarDoor;
    // --- the sauna trap: the heat switch and the bar across the sauna door ---
    /// The enemy; the switch and the bar write her sauna flags.
    engine::Ref<enemy::EnemyAIHagwen> hagwen;
    /// The heat switch; its clip player holds "BastuSpakOn" and "BastuSpakOff".
    engine::Ref<engine::GameObject> bastuSpak;
    /// The steam; its particle emitter emits while the heat is on. The steam zones switch
    /// the object itself on and off.
    engine::Ref<engine::GameObject> bastuSteam;
    /// The bar; its clip player holds "BastuBomNer" and "BastuBomUpp".
    engine::Ref<engine::GameObject> bastuBom;
    /// The sauna door (a room door), and its obstacle, which carves while she is barred in.
    engine::Ref<engine::GameObject> bastuDoor;
    engine::Ref<engine::NavMeshObstacle> bastuDoorCarv;
    /// Noise object switched on for 1 s when the bar drops on her.
    engine::Ref<engine::GameObject> noiceObjectBastu;
    /// The switch, both ways; the bar dropping.
    engine::AudioClipRef switchOnOff;
    engine::AudioClipRef bastuBomNer;

    static void reflect(engine::ClassBuilder<openDoors>& c);
    void start() override;
    void update() override;

private:
    void act(engine::GameObject& hit);
    /// True when the press is pending and the once-per-press latch is free (and takes it).
    bool oncePerPress();
    void button(bool on);
    void sound(const engine::AudioClipRef& clip);
    void window();
    void hintTimer();
    void sauna(engine::GameObject& hit, std::string_view tag);
    engine::Sequence bastuBommenNere();
    engine::Sequence bastuBommenUppe();
};

/// On the use button (a screen texture): a finger lifted on it makes a press.
class pressOpenDoor : public engine::Component {
public:
    /// The use ray.
    engine::Ref<openDoors> doorScriptHolder;
    static void reflect(engine::ClassBuilder<pressOpenDoor>& c);
    void update() override;
};

/// On the broken car door: removes it 20 s after it was knocked off.
class destroyCarDoor : public engine::Component {
public:
    /// Seconds left once knocked off.
    float brokenCardoorTimer = 20;
    /// Knocked off; set by the use ray.
    bool destroyBrokenCardorr = false;
    static void reflect(engine::ClassBuilder<destroyCarDoor>& c);
    void update() override;
};

/// On the zone behind the secret-door button (switched on by the button): the player walking
/// up opens the secret door all the way.
class openSecretDoorTrigger : public engine::Component {
public:
    /// The secret door's clip player; holds "SecretDoorOpen".
    engine::Ref<engine::ClipPlayer> door;
    /// Switched on: the door's sound.
    engine::Ref<engine::GameObject> doorljud;
    /// Destroyed once the zone has fired.
    engine::Ref<engine::GameObject> doorTrigger;
    static void reflect(engine::ClassBuilder<openSecretDoorTrigger>& c);
    void onTriggerEnter(engine::Collider& other) override;
};

/// On the tunnel lock: the player walking into it pushes it aside, once per game.
class moveTunnellock : public engine::Component {
public:
    bool LockMoved = false;
    engine::AudioClipRef ObjectLjud;
    static void reflect(engine::ClassBuilder<moveTunnellock>& c);
    void onTriggerEnter(engine::Collider& other) override;
};

} // namespace house
