#include "player/FPSControllerNEW.h"

#include <cmath>
#include <limits>

#include "days/playerCaught.h"
#include "enemy/EnemyAIHagwen.h"
#include "engine/animation/clip_player.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "player/Footsteps.h"
#include "player/Joystick.h"
#include "player/soundEffects.h"
#include "player/util.h"

namespace player {

namespace {
constexpr float kDeadlyAirTime = 0.5f; // seconds
constexpr float kGroundRay = 5.0f;     // metres
constexpr float kCrouchedBob = 0.6f;
constexpr float kNone = -1;
} // namespace

FPSControllerNEW::Band FPSControllerNEW::band(float v, float h) const {
    const float av = std::fabs(v), ah = std::fabs(h);
    float scale = kNone, clip = kNone;
    if (av > ah) {
        if (v > -0.3f && v < 0.4f) scale = forwardSpeed * av, clip = 0.6f;
        else if (v >= 0.4f && v < 0.8f) scale = forwardSpeed * av, clip = 0.7f;
        else if (v >= 0.8f && v < 1.5f) scale = forwardSpeed * av, clip = 1.0f;
        else if (v > -1.5f && v < -0.3f) scale = backwardSpeed * av, clip = 0.6f;
    } else if (ah > av) {
        scale = sidestepSpeed * ah, clip = 0.7f;
    }
    if (clip != kNone && playerCrouch) clip = kCrouchedBob;
    return {scale, clip};
}

void FPSControllerNEW::start() {
    timeInAir = 0;
    thisTransform.reset(&gameObject());
    auto* cc = gameObject().getComponent<engine::CharacterController>();
    if (!cc) engine::logErrorOnce("FPSControllerNEW on ", gameObject().path(), ": the object has no CharacterController");
    character.reset(cc);
    if (engine::GameObject* spawn = world().find("PlayerSpawn")) gameObject().setPosition(spawn->position());
}

void FPSControllerNEW::OnEndGame() {
    if (Joystick* j = moveTouchPad.require("FPSControllerNEW.moveTouchPad")) j->Disable();
    if (Joystick* j = rotateTouchPad.get()) j->Disable();
    setEnabled(false);
}

void FPSControllerNEW::fixedUpdate() {
    engine::World& w = world();
    engine::CharacterController* cc = character.get();
    if (!cc) {
        engine::logErrorOnce("FPSControllerNEW on ", gameObject().path(), ": no character controller to move");
        return;
    }
    engine::GameObject& rig = gameObject();
    const float dt = w.time.deltaTime;

    // 1. Input in the rig's frame.
    const float v = w.input.axis("Vertical");
    const float h = w.input.axis("Horizontal");
    engine::Vec3 movement = rig.transformDirection({h, 0, v});

    // 2. Upright, keeping the yaw.
    engine::Vec3 e = rig.eulerAngles();
    rig.setEulerAngles({0, e.y, e.z});
    e = rig.eulerAngles();
    rig.setEulerAngles({e.x, e.y, 0});

    // 3. Flat and unit length (zero stays zero).
    movement.y = 0;
    const float len = glm::length(movement);
    movement = len > 0 ? movement / len : engine::Vec3(0);

    // 4. Speed band and head-bob clip speed.
    const Band b = band(v, h);
    if (b.scale >= 0) movement *= b.scale;
    if (b.clipSpeed >= 0)
        if (auto* bob = util::on<engine::ClipPlayer>(headBobAnimHolder, "FPSControllerNEW", "headBobAnimHolder",
                                                     "ClipPlayer"))
            bob->setSpeed(headBobClip(day2, day3), b.clipSpeed);

    // 5. Jump, or fall with less steering in the air.
    engine::PhysicsWorld& phys = engine::physics(w);
    const engine::Vec3 gravity = phys.gravity();
    if (cc->isGrounded()) {
        Joystick* pad = rotateTouchPad.get() ? rotateTouchPad.get() : moveTouchPad.get();
        if (pad) {
            if (!pad->IsFingerDown()) canJump = true;
            if (canJump && pad->tapCount > 1) {
                canJump = false;
                velocity = cc->velocity();
                velocity.y = jumpSpeed;
            }
        } else {
            engine::logErrorOnce("FPSControllerNEW on ", rig.path(), ": no jump pad (moveTouchPad is not set)");
        }
    } else {
        velocity.y += gravity.y * dt;
        movement.x *= inAirMultiplier;
        movement.z *= inAirMultiplier;
    }

    // 6. Gravity goes on every step, grounded or not.
    movement += velocity;
    movement += gravity;
    movement *= dt;
    cc->move(movement);

    // 7. Landing and fall timing.
    if (cc->isGrounded()) {
        PlayerIsGrounded = true;
        velocity = engine::Vec3(0);
        if (auto* fall = util::on<playerFallingSound>(FallsoundHolder, "FPSControllerNEW", "FallsoundHolder",
                                                      "playerFallingSound"))
            fall->playerFallingNot();
        if (timeInAir > kDeadlyAirTime) deadlyLanding();
    } else {
        PlayerIsGrounded = false;
        if (fallTimerStarted) {
            timeInAir += dt;
            if (auto* fall = util::on<playerFallingSound>(FallsoundHolder, "FPSControllerNEW", "FallsoundHolder",
                                                          "playerFallingSound"))
                fall->playerFalling();
        }
    }

    // 8. Look pad or device tilt, only while grounded.
    if (cc->isGrounded()) {
        engine::Vec2 look{0, 0};
        if (Joystick* pad = rotateTouchPad.get()) {
            look = pad->position;
        } else {
            const engine::Vec3 a = w.input.acceleration();
            if (a.z < 0 && a.x < 0) {
                const float g = std::fabs(a.x);
                if (g >= tiltPositiveYAxis) look.y = (g - tiltPositiveYAxis) / (1 - tiltPositiveYAxis);
                else if (g <= tiltNegativeYAxis) look.y = -(tiltNegativeYAxis - g) / tiltNegativeYAxis;
            }
            if (std::fabs(a.y) >= tiltXAxisMinimum) look.x = -(a.y - tiltXAxisMinimum) / (1 - tiltXAxisMinimum);
        }
        if (look.x != 0) {
            const float yawDeg = look.x * rotationSpeed.x * dt;
            rig.setRotation(glm::angleAxis(glm::radians(yawDeg), engine::kUp) * rig.rotation());
        }
        if (look.y != 0) {
            if (engine::GameObject* pivot = util::object(cameraPivot, "FPSControllerNEW", "cameraPivot")) {
                const float pitchDeg = -look.y * rotationSpeed.y * dt;
                pivot->setLocalRotation(pivot->localRotation() * glm::angleAxis(glm::radians(pitchDeg), engine::kRight));
            }
        }
    }

    // 9. Walking feeds the step events.
    auto* steps = util::on<Footsteps>(footstepScriptHolder, "FPSControllerNEW", "footstepScriptHolder", "Footsteps");
    if (steps) {
        const engine::Vec3 vel = cc->velocity();
        steps->isWalking = glm::length(engine::Vec2(vel.x, vel.z)) > 0;
    }

    // 10. Floor or gravel under the player; other tags keep the current set.
    if (engine::GameObject* probe = util::object(checkGround, "FPSControllerNEW", "checkGround")) {
        engine::RaycastHit hit;
        if (phys.raycast(probe->position(), {0, -1, 0}, hit, kGroundRay) && hit.gameObject && steps) {
            if (hit.gameObject->compareTag("grus")) steps->walkGrus = true;
            if (hit.gameObject->compareTag("golv")) steps->walkGrus = false;
        }
    }
}

void FPSControllerNEW::deadlyLanding() {
    timeInAir = 0;
    fallTimerStarted = false;
    if (auto* fx = util::on<soundEffects>(soundHolder, "FPSControllerNEW", "soundHolder", "soundEffects"))
        fx->playerLandSound();
    if (auto* enemy = util::on<enemy::EnemyAIHagwen>(hagwen, "FPSControllerNEW", "hagwen", "EnemyAIHagwen")) {
        enemy->playerGetCaught = true;
        enemy->playerFallDeath = true;
    }
    if (auto* caught = util::on<days::playerCaught>(Player, "FPSControllerNEW", "Player", "playerCaught"))
        startSequence(caught->fallingDead(), "playerCaught.fallingDead");
    forwardSpeed = 0;
    backwardSpeed = 0;
    sidestepSpeed = 0;
}

// ---------------------------------------------------------------- pushRigidbody
void pushRigidbody::onControllerHit(const engine::ControllerHit& hit) {
    engine::Rigidbody* body = hit.rigidbody;
    if (!body || body->isKinematic) return;
    // The controller's move carries gravity every step, so its direction always points down.
    // Judge the push as the pass that met the body sees it: a contact on the body's side met
    // the horizontal move, a contact on its top met the fall.
    engine::Vec3 dir = hit.moveDirection;
    const engine::Vec2 flat{dir.x, dir.z};
    const bool sideContact = std::fabs(hit.normal.y) < 0.7f;
    if (sideContact && glm::length(flat) > 0) dir = glm::normalize(engine::Vec3(flat.x, 0, flat.y));
    else if (!sideContact) dir = {0, -1, 0};
    if (dir.y < -0.3f) return;
    body->setVelocity(engine::Vec3(dir.x, 0, dir.z) * pushPower);
}

// ---------------------------------------------------------------- playerResetFloor
void playerResetFloor::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag("resetfloor")) return;
    engine::GameObject* body = util::object(player, "playerResetFloor", "player");
    engine::GameObject* to = util::object(playerResetPos, "playerResetFloor", "playerResetPos");
    if (body && to) body->setPosition(to->position());
}

// ---------------------------------------------------------------- InputController
void InputController::update() {
    auto* steps = util::on<Footsteps>(footstepScriptHolder, "InputController", "footstepScriptHolder", "Footsteps");
    if (!steps) return;
    const engine::World& w = world();
    constexpr float eps = std::numeric_limits<float>::denorm_min();
    if (std::fabs(w.input.axis("Vertical")) > eps || std::fabs(w.input.axis("Horizontal")) > eps) steps->walk();
    else steps->stopwalk();
}

} // namespace player
