/*
 * Moves the player's capsule once per physics step and handles what follows from the move:
 * landing, fall timing, view turning and footstep flags. Control runs top to bottom through
 * fixedUpdate, with band() choosing speeds and deadlyLanding() ending a long fall; velocity and
 * timeInAir carry state between steps. The grounded state is asked before the move for jumping and
 * after it for landing, so the order matters. The smaller components push bodies, put the player
 * back and drive the head bob through Footsteps.
 */
#include "player/FPSControllerNEW.h"

#include <cmath>
#include <limits>

#include "core/checked.h"
#include "core/names.h"
#include "days/playerCaught.h"
#include "enemy/EnemyAIHagwen.h"
#include "engine/animation/clip_player.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "player/Footsteps.h"
#include "player/Joystick.h"
#include "player/soundEffects.h"

namespace player {

namespace {
constexpr float kDeadlyAirTime = 0.5f; // seconds
constexpr float kGroundRay = 5.0f;     // metres
constexpr float kCrouchedBob = 0.6f;
// Negative so that it can't be mistaken for a real speed of 0: a frozen player gets scale 0, which
// must stop the movement, while kNone leaves the movement at unit length.
constexpr float kNone = -1;
} // namespace

void FPSControllerNEW::reflect(engine::ClassBuilder<FPSControllerNEW>& c) {
    ENGINE_FIELDS(c, moveTouchPad, rotateTouchPad, cameraPivot, forwardSpeed, backwardSpeed, sidestepSpeed, jumpSpeed,
                  inAirMultiplier, rotationSpeed, tiltPositiveYAxis, tiltNegativeYAxis, tiltXAxisMinimum, thisTransform,
                  character, cameraVelocity, velocity, canJump, rotateControll, footstepScriptHolder, headBobAnimHolder,
                  day2, day3, playerCrouch, PlayerIsGrounded, fallTimerStarted, timeInAir, soundHolder, FallsoundHolder,
                  hagwen, Player, checkGround, startingPitch, audio);
    ENGINE_OPS(c, OnEndGame);
}

void pushRigidbody::reflect(engine::ClassBuilder<pushRigidbody>& c) { ENGINE_FIELDS(c, pushPower); }

void playerResetFloor::reflect(engine::ClassBuilder<playerResetFloor>& c) { ENGINE_FIELDS(c, player, playerResetPos); }

void InputController::reflect(engine::ClassBuilder<InputController>& c) { ENGINE_FIELDS(c, footstepScriptHolder); }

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
    if (engine::GameObject* spawn = world().find(core::objects::PlayerSpawn))
        gameObject().setPosition(spawn->position());
}

void FPSControllerNEW::OnEndGame() {
    if (Joystick* j = core::need(*this, moveTouchPad)) j->Disable();
    if (Joystick* j = core::live(rotateTouchPad)) j->Disable();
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
    // Normalizing drops how far the stick is pushed; band() brings it back through av or ah. The
    // test keeps a zero vector from being divided by 0 into NaN.
    movement = len > 0 ? movement / len : engine::Vec3(0);

    // 4. Speed band and head-bob clip speed.
    const Band b = band(v, h);
    if (b.scale >= 0) movement *= b.scale;
    if (b.clipSpeed >= 0)
        if (auto* bob = core::need(*this, headBobAnimHolder)) bob->setSpeed(headBobClip(day2, day3), b.clipSpeed);

    // 5. Jump, or fall with less steering in the air.
    engine::PhysicsWorld& phys = engine::physics(w);
    const engine::Vec3 gravity = phys.gravity();
    if (cc->isGrounded()) {
        Joystick* pad = core::live(rotateTouchPad);
        if (!pad) pad = core::need(*this, moveTouchPad);
        if (pad) {
            // Re-arming needs the finger lifted and the jump needs a tap count of at least 2, so a
            // finger kept down after a jump doesn't fire another on the next grounded step.
            if (!pad->IsFingerDown()) canJump = true;
            if (canJump && pad->tapCount > 1) {
                canJump = false;
                // Takes over the controller's current velocity, so the run-up carries on into the
                // air; only the vertical part is replaced.
                velocity = cc->velocity();
                velocity.y = jumpSpeed;
            }
        }
    } else {
        velocity.y += gravity.y * dt;
        movement.x *= inAirMultiplier;
        movement.z *= inAirMultiplier;
    }

    // 6. Gravity goes on every step, grounded or not.
    movement += velocity;
    // Added as a speed, before the multiplication by dt. In the first airborne step from rest,
    // with gravity.y = -9.81 and dt = 0.02, velocity.y is -0.196 and the requested move is (-0.196
    // - 9.81) * 0.02 = -0.2 m.
    movement += gravity;
    movement *= dt;
    cc->move(movement);

    // 7. Landing and fall timing.
    if (cc->isGrounded()) {
        PlayerIsGrounded = true;
        // Cleared on every grounded step, so fall speed doesn't carry over into the next fall. A
        // jump's velocity has already gone into the move above.
        velocity = engine::Vec3(0);
        if (auto* fall = core::need(*this, FallsoundHolder)) fall->playerFallingNot();
        if (timeInAir > kDeadlyAirTime) deadlyLanding();
    } else {
        PlayerIsGrounded = false;
        if (fallTimerStarted) {
            timeInAir += dt;
            if (auto* fall = core::need(*this, FallsoundHolder)) fall->playerFalling();
        }
    }

    // 8. Look pad or device tilt, only while grounded.
    if (cc->isGrounded()) {
        engine::Vec2 look{0, 0};
        if (Joystick* pad = core::live(rotateTouchPad)) {
            look = pad->position;
        } else {
            const engine::Vec3 a = w.input.acceleration();
            if (a.z < 0 && a.x < 0) {
                const float g = std::fabs(a.x);
                // Between the two thresholds the pitch rests; beyond them it grows linearly. With
                // 0.6 and 0.4, a.x = -0.8 gives (0.8 - 0.6) / 0.4 = 0.5 and a.x = -0.2 gives -(0.4
                // - 0.2) / 0.4 = -0.5.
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
            if (engine::GameObject* pivot = core::need(*this, cameraPivot)) {
                const float pitchDeg = -look.y * rotationSpeed.y * dt;
                // Multiplied on the right, so the pivot pitches about its own right axis; the yaw
                // above is multiplied on the left and turns about the world's up axis.
                pivot->setLocalRotation(pivot->localRotation() * glm::angleAxis(glm::radians(pitchDeg), engine::kRight));
            }
        }
    }

    // 9. Walking feeds the step events.
    Footsteps* steps = core::need(*this, footstepScriptHolder);
    if (steps) {
        const engine::Vec3 vel = cc->velocity();
        // Measured from the controller's velocity rather than the axes, and without y so that
        // falling alone doesn't count as walking.
        steps->isWalking = glm::length(engine::Vec2(vel.x, vel.z)) > 0;
    }

    // 10. Floor or gravel under the player; other tags keep the current set.
    if (engine::GameObject* probe = core::need(*this, checkGround)) {
        engine::RaycastHit hit;
        if (phys.raycast(probe->position(), {0, -1, 0}, hit, kGroundRay) && hit.gameObject && steps) {
            if (hit.gameObject->compareTag(core::tags::Grus)) steps->walkGrus = true;
            if (hit.gameObject->compareTag(core::tags::Golv)) steps->walkGrus = false;
        }
    }
}

// Clearing the time and the arming first keeps the next grounded step from coming here again. Each
// missing reference skips only its own part; the three speeds drop to 0 in any case and stay there
// until something writes them again.
void FPSControllerNEW::deadlyLanding() {
    timeInAir = 0;
    fallTimerStarted = false;
    if (auto* fx = core::need(*this, soundHolder)) fx->playerLandSound();
    if (auto* enemy = core::need(*this, hagwen)) {
        enemy->playerGetCaught = true;
        enemy->playerFallDeath = true;
    }
    if (auto* caught = core::need(*this, Player)) startSequence(caught->fallingDead(), "playerCaught.fallingDead");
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
    // A normal with |y| below 0.7 leans more than about 45 degrees from vertical. For such a side
    // contact a move direction of (0.3, -0.9, 0) becomes (1, 0, 0), and pushPower 2 gives the body
    // 2 m/s along x.
    const bool sideContact = std::fabs(hit.normal.y) < 0.7f;
    if (sideContact && glm::length(flat) > 0) dir = glm::normalize(engine::Vec3(flat.x, 0, flat.y));
    else if (!sideContact) dir = {0, -1, 0};
    if (dir.y < -0.3f) return;
    // Replaces the body's velocity, its vertical part included, instead of adding to it, so
    // repeated hits don't pile up speed.
    body->setVelocity(engine::Vec3(dir.x, 0, dir.z) * pushPower);
}

// ---------------------------------------------------------------- playerResetFloor
void playerResetFloor::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag(core::tags::Resetfloor)) return;
    engine::GameObject* body = core::need(*this, player);
    engine::GameObject* to = core::need(*this, playerResetPos);
    if (body && to) body->setPosition(to->position());
}

// ---------------------------------------------------------------- InputController
void InputController::update() {
    Footsteps* steps = core::need(*this, footstepScriptHolder);
    if (!steps) return;
    const engine::World& w = world();
    constexpr float eps = std::numeric_limits<float>::denorm_min();
    // Practically any deflection counts. walk() still decides by isWalking, which the controller's
    // physics step wrote, so a pushed stick with a still capsule stops the bob.
    if (std::fabs(w.input.axis("Vertical")) > eps || std::fabs(w.input.axis("Horizontal")) > eps) steps->walk();
    else steps->stopwalk();
}

} // namespace player
