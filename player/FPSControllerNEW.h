// The movement controller of the player rig "Player" and the small components beside it.
//
// Every physics step it moves the rig's capsule from the axes "Vertical" and "Horizontal",
// applies jump and gravity, sets the speed of the day's head-bob clip, feeds the footstep
// flags, times falls while the fall timer is armed and hands a deadly landing to the
// fall-death sequence. It owns no speed policy: crouching, traps, captures and the day cycle
// write its three speeds.
#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class CharacterController;
class ClipPlayer;
template <class T> class ClassBuilder;
} // namespace engine
namespace enemy {
class EnemyAIHagwen;
}
namespace days {
class playerCaught;
}

namespace player {

class Footsteps;
class Joystick;
class playerFallingSound;
class soundEffects;

class FPSControllerNEW : public engine::Component {
public:
    /// Movement stick; here only the jump pad when there is no look pad.
    engine::Ref<Joystick> moveTouchPad;
    /// Optional look pad: its position turns the view and its taps jump.
    engine::Ref<Joystick> rotateTouchPad;
    /// Pitched by the look pad or the device tilt.
    engine::Ref<engine::GameObject> cameraPivot;
    /// Metres per second at full deflection. Standing 5/4/5, crouched 1/1/1, frozen 0/0/0;
    /// written by crouching, bear traps, the capture, the escape, the fall death, the end of day.
    float forwardSpeed = 4;
    float backwardSpeed = 1;
    float sidestepSpeed = 1;
    /// Vertical speed of a jump, metres per second. Gravity is added every step on top of it,
    /// so it lifts off only above 9.81.
    float jumpSpeed = 8;
    /// Factor on the horizontal input while airborne.
    float inAirMultiplier = 0.25f;
    /// Degrees per second of yaw (x) and pitch (y) at full look-pad or tilt deflection.
    engine::Vec2 rotationSpeed{50, 25};
    /// Device-tilt thresholds (accelerometer, in g).
    float tiltPositiveYAxis = 0.6f;
    float tiltNegativeYAxis = 0.4f;
    float tiltXAxisMinimum = 0.1f;
    /// The rig's own object and controller, set when the scene starts.
    engine::Ref<engine::GameObject> thisTransform;
    engine::Ref<engine::CharacterController> character;
    /// Nothing reads it.
    engine::Vec3 cameraVelocity{0, 0, 0};
    /// Jump and fall velocity carried from step to step, metres per second.
    engine::Vec3 velocity{0, 0, 0};
    /// A new jump is allowed (re-armed while no finger is on the jump pad).
    bool canJump = true;
    /// Nothing reads it.
    engine::Ref<engine::GameObject> rotateControll;
    /// Footsteps on "Main Camera".
    engine::Ref<Footsteps> footstepScriptHolder;
    /// The clip player with the three head-bob clips.
    engine::Ref<engine::ClipPlayer> headBobAnimHolder;
    /// Head-bob set of the day (written by the new day).
    bool day2 = false;
    bool day3 = false;
    /// Crouched (written by playerCrawl): every head-bob speed is 0.6.
    bool playerCrouch = false;
    /// Grounded after the last move; nothing reads it.
    bool PlayerIsGrounded = true;
    /// Fall timing armed (set by the floor hole, cleared by a deadly landing).
    bool fallTimerStarted = false;
    /// Airborne seconds summed while armed; a landing after more than 0.5 s kills.
    float timeInAir = 0;
    /// The sound library and the falling wind.
    engine::Ref<soundEffects> soundHolder;
    engine::Ref<playerFallingSound> FallsoundHolder;
    /// The enemy, and the capture sequences on the rig (the deadly landing starts one).
    engine::Ref<enemy::EnemyAIHagwen> hagwen;
    engine::Ref<days::playerCaught> Player;
    /// Origin of the ground ray (5 m straight down) that picks floor or gravel steps.
    engine::Ref<engine::GameObject> checkGround;
    /// Nothing reads these.
    int startingPitch = 4;
    engine::Ref<engine::GameObject> audio;

    /// Switches off both touch pads and this controller (no caller in code).
    void OnEndGame();

    static void reflect(engine::ClassBuilder<FPSControllerNEW>& c);

    void start() override;
    void fixedUpdate() override;

    /// What an input (v = "Vertical", h = "Horizontal") does to the unit movement and the
    /// head-bob clip: `scale` multiplies the movement (negative: left as it is, unit length),
    /// `clipSpeed` is the clip's new speed (negative: left as it is).
    struct Band {
        float scale;
        float clipSpeed;
    };
    Band band(float v, float h) const;

private:
    void deadlyLanding();
};

/// Beside the controller: pushes loose rigid bodies the capsule walks into.
class pushRigidbody : public engine::Component {
public:
    /// Metres per second given per unit of horizontal move direction.
    float pushPower = 2;
    static void reflect(engine::ClassBuilder<pushRigidbody>& c);
    void onControllerHit(const engine::ControllerHit& hit) override;
};

/// On the player's collider: the safety floor below the map puts the player back.
class playerResetFloor : public engine::Component {
public:
    engine::Ref<engine::GameObject> player;
    engine::Ref<engine::GameObject> playerResetPos;
    static void reflect(engine::ClassBuilder<playerResetFloor>& c);
    void onTriggerEnter(engine::Collider& other) override;
};

/// Starts and stops the head bob from the movement axes every frame.
class InputController : public engine::Component {
public:
    engine::Ref<Footsteps> footstepScriptHolder;
    static void reflect(engine::ClassBuilder<InputController>& c);
    void update() override;
};

} // namespace player
