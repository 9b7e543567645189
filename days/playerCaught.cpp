/*
 * Turns a capture or a deadly fall into the end of the day. While hagwenTakePlayer is set, update
 * launches faceHagwen each frame; startFOV drives the camera zoom there on its own. faceHagwen and
 * fallingDead share the helpers that stop the player, hide his controls and make him drop what he
 * holds, then wait briefly, clear hagwenTakePlayer and start EndDay. start has to have found the
 * main camera first, since the zoom, the view reset and the look script switch go through what it
 * stores.
 */
#include "days/playerCaught.h"

#include <cmath>
#include <vector>

#include "core/checked.h"
#include "core/names.h"
#include "days/endDay.h"
#include "days/hagwenRestart.h"
#include "enemy/EnemyAIHagwen.h"
#include "engine/animation/clip_player.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/screen/ui.h"
#include "house/openDoors.h"
#include "player/FPSControllerNEW.h"
#include "player/Footsteps.h"
#include "player/pickUp.h"
#include "player/playerCrawl.h"
#include "player/soundEffects.h"

namespace days {

namespace {
constexpr float kZoomEnd = 30;      // degrees
// From a view of 60 degrees the zoom needs (60 - 30) / 100 = 0.3 seconds.
constexpr float kZoomRate = 100;    // degrees per second
constexpr float kLastTimeFov = 60;  // the pull-out presentation resets the view here
constexpr float kHandOverWait = 0.2f;
constexpr float kPullOutWait = 0.8f;
// The longest capture waits 0.8 + 0.2 = 1 second, so at 60 frames a second about 60 instances are
// alive at once.
constexpr int kCaptureFrames = 64; // frames of the longest capture, rounded up

// The current direction swung toward `to` by at most `maxRadians`, keeping its length.
engine::Vec3 turnToward(engine::Vec3 from, engine::Vec3 to, float maxRadians) {
    const float len = glm::length(from);
    if (len < 1e-6f || glm::length(to) < 1e-6f) return from;
    const engine::Vec3 a = from / len, b = glm::normalize(to);
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN.
    const float angle = std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f));
    // Lands exactly on the target when it is within one step, so the view does not swing past.
    // With 0.5 radians to go and a step of 0.08, it takes six full steps and then lands.
    if (angle <= maxRadians || angle < 1e-6f) return b * len;
    engine::Vec3 axis = glm::cross(a, b);
    // Opposite directions have no cross product to turn about, so a substitute axis is taken; up
    // would fail in the same way for a view that is nearly vertical.
    if (glm::length(axis) < 1e-6f) axis = std::abs(a.y) < 0.9f ? glm::cross(a, engine::kUp) : engine::kRight;
    return glm::angleAxis(std::max(maxRadians, 0.0f), glm::normalize(axis)) * a * len;
}
} // namespace

void playerCaught::reflect(engine::ClassBuilder<playerCaught>& c) {
    ENGINE_FIELDS(c, hagwenTakePlayer, hagwen, hagwenEye, playerEye, speed, joystick, swipe, duckaKnapp, playerHukaKnapp,
                  optionButton, footstepScriptHolder, player, dooropener, seeHolder, removeBar, trapButton, trapBar,
                  playerStop, MainCam, stopFOV, startFOV, timer, soundHolder, soundPlaying, gameController, bedButton1,
                  bedButton2, bedButton3, CoffinButton1, CoffinButton2, CarButton);
}

// All 64 are held at once because a sequence dropped before the next is made could hand its frame
// on, leaving one frame instead of 64. None of them is started.
void playerCaught::keepCaptureFrames() {
    std::vector<engine::Sequence> frames;
    frames.reserve(kCaptureFrames);
    for (int i = 0; i < kCaptureFrames; ++i) frames.push_back(faceHagwen());
}

void playerCaught::start() {
    engine::GameObject* cam = world().find(core::objects::MainCamera);
    playerStop = cam;
    if (!cam) {
        engine::logErrorOnce("playerCaught: no \"Main Camera\"");
        return;
    }
    if (engine::Component* look = cam->getComponent("CameraFollowExample")) playerStopscript = look;
    else engine::logErrorOnce("playerCaught: \"Main Camera\" has no CameraFollowExample");
}

void playerCaught::update() {
    engine::GameObject* rig = core::live(player);
    // An active rig means he is out in the open, so no hiding flag may survive.
    if (rig && rig->activeInHierarchy()) {
        if (auto* her = core::need(*this, hagwen)) {
            her->playerHidingUnderBed = false;
            her->playerHidingInCoffin = false;
            her->playerHidingInCoffinBackyard = false;
            her->playerHidingInCar = false;
            her->hidingUnderBed1 = false;
            her->hidingUnderBed2 = false;
            her->hidingUnderBed3 = false;
            her->hidingInCoffin4 = false;
            her->hidingInCoffinBY = false;
            her->hidingInCar = false;
        }
    }
    if (hagwenTakePlayer) startSequence(faceHagwen(), "playerCaught.faceHagwen");
    if (startFOV) {
        engine::GameObject* cam = core::live(playerStop);
        engine::Camera* camera = cam ? cam->getComponent<engine::Camera>() : nullptr;
        if (!camera) {
            engine::logErrorOnce("playerCaught: no camera to zoom");
            return;
        }
        if (camera->fieldOfView > kZoomEnd) {
            // Only the first capture of a scene load zooms; later ones leave startFOV set.
            if (!stopFOV) camera->fieldOfView -= kZoomRate * world().time.deltaTime;
        } else {
            stopFOV = true;
            startFOV = false;
        }
    }
}

// The controller stays enabled with its speeds at zero, so anything that writes them afterwards
// lets him move again.
void playerCaught::freeze() {
    if (auto* steps = core::need(*this, footstepScriptHolder)) steps->stopwalk();
    if (auto* move = core::on<player::FPSControllerNEW>(*this, player)) {
        move->forwardSpeed = 0;
        move->backwardSpeed = 0;
        move->sidestepSpeed = 0;
    }
}

void playerCaught::hideControls(bool hideHidingPlaces) {
    core::show(*this, joystick, false);
    core::show(*this, swipe, false);
    core::show(*this, duckaKnapp, false);
    core::show(*this, optionButton, false);
    if (engine::Component* look = core::live(playerStopscript)) look->setEnabled(false);
    core::show(*this, trapButton, false);
    if (auto* bar = core::need(*this, removeBar)) bar->setFillAmount(0);
    core::show(*this, trapBar, false);
    core::show(*this, bedButton1, false);
    core::show(*this, bedButton2, false);
    core::show(*this, bedButton3, false);
    if (!hideHidingPlaces) return;
    core::show(*this, CoffinButton1, false);
    core::show(*this, CoffinButton2, false);
    core::show(*this, CarButton, false);
}

// Only raises flags for the door and pick-up components to act on; nothing in this class lowers
// them.
void playerCaught::blockAndDrop() {
    if (auto* doors = core::need(*this, dooropener)) doors->playerTaken = true;
    if (auto* hub = core::need(*this, seeHolder)) {
        hub->playerTaken = true;
        hub->dropObject = true;
    }
}

void playerCaught::playDieClip() {
    if (auto* clips = core::on<engine::ClipPlayer>(*this, MainCam)) {
        clips->setSpeed("PlayerDie", 1);
        clips->crossFade("PlayerDie");
    }
}

engine::Sequence playerCaught::faceHagwen() {
    engine::GameObject* eye = core::need(*this, playerEye);
    engine::GameObject* herEye = core::need(*this, hagwenEye);
    if (eye && herEye) {
        const engine::Vec3 dir = herEye->position() - eye->position();
        // One step per instance. At speed 5 and 60 frames a second that is 0.083 radians, about
        // 4.8 degrees; the 0.2 second capture starts some 12 instances, about 57 degrees in all.
        const engine::Vec3 look = turnToward(eye->forward(), dir, speed * world().time.deltaTime);
        if (glm::length(look) > 1e-6f) eye->setRotation(engine::lookRotation(glm::normalize(look)));
    }
    freeze();
    hideControls(true);
    blockAndDrop();
    // Freezing and hiding can be repeated by each instance without effect; the sound cannot, so
    // the first one takes it.
    if (!soundPlaying) {
        soundPlaying = true;
        if (auto* sounds = core::need(*this, soundHolder)) sounds->playerCaught();
    }
    auto* her = core::need(*this, hagwen);
    if (her && her->playerCaughtLastTime) {
        co_await engine::wait(kPullOutWait);
        engine::GameObject* cam = core::live(playerStop);
        if (auto* camera = cam ? cam->getComponent<engine::Camera>() : nullptr) camera->fieldOfView = kLastTimeFov;
        playDieClip();
        co_await engine::wait(kHandOverWait);
    } else {
        co_await engine::wait(kHandOverWait);
    }
    // Stops update from starting more instances. Those already waiting still get here, and each
    // calls EndDay.
    hagwenTakePlayer = false;
    if (auto* end = core::on<endDay>(*this, gameController)) startSequence(end->EndDay(), "endDay.EndDay");
}

engine::Sequence playerCaught::fallingDead() {
    engine::logInfo("playerCaught.fallingDead: a deadly fall ends the day");
    // Stood up before the freeze: standing up brings the standing pace back, and a fall
    // death has no later step that freezes him again.
    if (auto* crawl = core::need(*this, playerHukaKnapp)) crawl->standUp();
    freeze();
    if (auto* blood = core::on<player::playerInBeartrap>(*this, gameController)) blood->playerHit();
    hideControls(false);
    blockAndDrop();
    playDieClip();
    auto* her = core::need(*this, hagwen);
    if (her && her->ragdollSpawn)
        if (auto* restart = core::on<hagwenRestart>(*this, gameController)) restart->playerFallDead = true;
    co_await engine::wait(kHandOverWait);
    // This sequence did not set the flag; clearing it ends a capture that was under way when he
    // fell.
    hagwenTakePlayer = false;
    if (auto* end = core::on<endDay>(*this, gameController)) startSequence(end->EndDay(), "endDay.EndDay");
}

} // namespace days
