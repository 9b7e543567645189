/*
 * Implements a set of small components that work independently of each other, mostly by acting
 * once at start or by polling each frame. What they touch in common is the world: SlowMotion and
 * StartTrailer both write its single time scale, so the last writer wins, and StopAllSound pauses
 * its audio listener. Several just write to the log. The reflect bodies list the fields and
 * operations that are exposed by name.
 */
#include "frontend/leftovers.h"

#include <cmath>
#include <cstdio>

#include "core/checked.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/screen/screen_elements.h"
#include "engine/screen/ui.h"

namespace frontend {

void PlayMusic::start() {
    if (engine::AudioSource* s = core::need(*this, screenSound)) s->play();
}
void PlayMusic::fadeUp() {
    // Scaling by frame time makes the fade independent of the frame rate: called once per frame,
    // it moves the volume by 0.2 per second of game time, so 0 to 1 takes 5 s. A single call
    // changes it by one frame's share.
    if (engine::AudioSource* s = core::need(*this, screenSound)) s->setVolume(s->volume() + 0.2f * world().time.deltaTime);
}
void PlayMusic::fadeDown() {
    if (engine::AudioSource* s = core::need(*this, screenSound)) s->setVolume(s->volume() - 0.2f * world().time.deltaTime);
}
void PlayMusic::stopAudio() {
    if (engine::AudioSource* s = core::need(*this, screenSound)) s->stop();
}
void PlayMusic::reflect(engine::ClassBuilder<PlayMusic>& c) {
    ENGINE_FIELDS(c, screenSound, volume, fading);
    ENGINE_OPS(c, fadeUp, fadeDown, stopAudio);
}

// Acts on the listener rather than on one source, so it is not limited to sounds this component
// knows. The state is a plain flag, not a count of calls.
void StopAllSound::stopSounds() { engine::AudioListener::setPaused(world(), true); }
void StopAllSound::startSounds() { engine::AudioListener::setPaused(world(), false); }
void StopAllSound::reflect(engine::ClassBuilder<StopAllSound>& c) { ENGINE_OPS(c, stopSounds, startSounds); }

void SlowMotion::start() { world().time.timeScale = 0.4f; }
void SlowMotion::reflect(engine::ClassBuilder<SlowMotion>&) {}

// The wait runs on scaled time, so 5 s at scale 0.13 last about 38 real seconds (5 / 0.13). The
// scale goes back to 1 before the cameras change, so the second camera starts at normal speed.
engine::Sequence StartTrailer::shot() {
    world().time.timeScale = 0.13f;
    co_await engine::wait(5);
    world().time.timeScale = 1;
    // Cam2 goes on before Cam1 goes off, so there is no step at which both are hidden.
    core::show(*this, Cam2, true);
    core::show(*this, Cam1, false);
}
void StartTrailer::start() { startSequence(shot(), "StartTrailer.shot"); }
void StartTrailer::reflect(engine::ClassBuilder<StartTrailer>& c) { ENGINE_FIELDS(c, Cam1, Cam2); }

// Checked once, at start: an object that starts in another scene is not destroyed by this when
// scene 0 is loaded later.
void DestroyInMainScene::start() {
    if (world().activeSceneBuildIndex() == 0) world().destroy(gameObject());
}
void DestroyInMainScene::reflect(engine::ClassBuilder<DestroyInMainScene>&) {}

void BetweenScenesValues::onCreate() { world().keepAcrossLoads(gameObject()); }
void BetweenScenesValues::reflect(engine::ClassBuilder<BetweenScenesValues>& c) {
    ENGINE_FIELDS(c, difficultyEasy, difficultyMedium, difficultyHard);
}

void DownloadScript::onEnable() {
    // No component offers the operation: the timed call is refused (logged) and nothing follows.
    invoke("openNextScene", 5);
}
void DownloadScript::reflect(engine::ClassBuilder<DownloadScript>& c) {
    ENGINE_FIELDS(c, sceneID, LoadingImg, progressText);
}

void FPS::start() {
    if (!gameObject().getComponent<engine::ScreenText>()) {
        engine::logError("FPS on ", gameObject().path(), ": needs a ScreenText on its object; switched off");
        // Switched off so that update does not go on measuring with nowhere to write.
        setEnabled(false);
        return;
    }
    // Starts a full interval; from the default 0 the first frame would already count as a finished
    // one.
    timeleft = updateInterval;
}

void FPS::update() {
    const float dt = world().time.deltaTime;
    timeleft -= dt;
    // Frame time is scaled, so dividing the scale by it gives the real rate: at scale 0.5 and 60
    // frames a second, dt is 0.00833 and 0.5 / 0.00833 is 60. The test on dt avoids a division by
    // zero while the game is paused.
    if (dt > 0) accum += world().time.timeScale / dt;
    ++frames;
    if (timeleft > 0) return;
    if (auto* text = gameObject().getComponent<engine::ScreenText>(); text && frames > 0) {
        char buffer[32];
        // The mean of the per-frame rates, not frames divided by elapsed time: two frames at 30
        // and 60 show 45.00.
        std::snprintf(buffer, sizeof buffer, "%.2f", double(accum) / frames);
        text->text = buffer;
    }
    timeleft = updateInterval;
    accum = 0;
    frames = 0;
}
void FPS::reflect(engine::ClassBuilder<FPS>& c) { ENGINE_FIELDS(c, updateInterval, accum, frames, timeleft); }

// Measures from where one touch lifted to where a later one begins. Lifting at (100, 200) and
// touching (180, 210) one second later gives a distance of about 81, over the default 50, and
// mostly sideways, so "Right" is logged. isSwipe starts false, which keeps a touch before the
// first lift from being compared with an unset position.
void SwipeScript::update() {
    const float now = float(world().time.time);
    for (const engine::Touch& t : world().input.touches()) {
        if (t.phase == engine::TouchPhase::Ended) {
            isSwipe = true;
            fingerStartTime = now;
            fingerStartPos = t.position;
        } else if (t.phase == engine::TouchPhase::Began && isSwipe) {
            const engine::Vec2 d = t.position - fingerStartPos;
            if (now - fingerStartTime < maxSwipeTime && glm::length(d) > minSwipeDist && std::abs(d.x) > std::abs(d.y))
                engine::logInfo(d.x > 0 ? "Right" : "Left");
        }
    }
}
void SwipeScript::reflect(engine::ClassBuilder<SwipeScript>& c) {
    ENGINE_FIELDS(c, fingerStartTime, fingerStartPos, isSwipe, minSwipeDist, maxSwipeTime, animationHolder);
}

void seeDoors::fixedUpdate() {
    // Without a myTransform the ray starts from the component's own object.
    const engine::GameObject* from = myTransform.get() ? myTransform.get() : &gameObject();
    engine::RaycastHit hit;
    // Tested in each physics step, so the message repeats for as long as something stays in the
    // way.
    if (engine::physics(world()).raycast(from->position(), from->forward(), hit, 3) && hit.gameObject &&
        hit.gameObject->tag() != "innerdoorclosed")
        engine::logInfo("There is something in front of the object!");
}
void seeDoors::reflect(engine::ClassBuilder<seeDoors>& c) { ENGINE_FIELDS(c, myTransform, seeRange); }

namespace {
bool isPlayer(engine::Collider& other) { return other.gameObject().tag() == "Player"; }
} // namespace
void turnOffGeyes::onTriggerEnter(engine::Collider& other) {
    if (isPlayer(other)) Onvinden = true;
}
// Sets the flag again after an exit: when one of two colliders tagged "Player" leaves, the exit
// clears it, and the next stay call for the other restores it.
void turnOffGeyes::onTriggerStay(engine::Collider& other) {
    if (isPlayer(other)) Onvinden = true;
}
void turnOffGeyes::onTriggerExit(engine::Collider& other) {
    if (isPlayer(other)) Onvinden = false;
}
void turnOffGeyes::reflect(engine::ClassBuilder<turnOffGeyes>& c) { ENGINE_FIELDS(c, Onvinden); }

void particleCollider::onParticleCollision(engine::GameObject& other) {
    if (other.tag() == "vas") engine::logInfo("particleCollider: a particle hit ", other.name());
}
void particleCollider::reflect(engine::ClassBuilder<particleCollider>&) {}

void OrbGizmo::start() { engine::logInfo("Orb count: ", gameObject().childCount()); }
void OrbGizmo::reflect(engine::ClassBuilder<OrbGizmo>&) {}

void CalculatePathTest::reflect(engine::ClassBuilder<CalculatePathTest>& c) { ENGINE_FIELDS(c, target); }

// Each byte is XORed in before the multiplication, and unsigned arithmetic wraps at 32 bits; both
// are needed to match FNV-1a. Reading the bytes as unsigned char keeps values above 127 from being
// sign-extended. The result is often negative: "a" hashes to 0xE40C292C, returned as -468965076.
int32_t HashIDs::hash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (unsigned char ch : name) h = (h ^ ch) * 16777619u;
    return int32_t(h);
}
// The hash covers the exact bytes, so case and the layer prefix before the dot count:
// "Shouting.Shout" and "Shouting" are separate names with separate values.
void HashIDs::onCreate() {
    dyingState = hash("Base Layer.Dying");
    locomotionState = hash("Base Layer.Locomotion");
    shoutState = hash("Shouting.Shout");
    deadBool = hash("Dead");
    speedFloat = hash("Speed");
    sneakingBool = hash("Sneaking");
    shoutingTrigger = hash("Shouting");
    playerInSightBool = hash("PlayerInSight");
    shotFloat = hash("Shot");
    aimWeightFloat = hash("AimWeight");
    angularSpeedFloat = hash("AngularSpeed");
    openBool = hash("Open");
}
void HashIDs::reflect(engine::ClassBuilder<HashIDs>& c) {
    ENGINE_FIELDS(c, dyingState, locomotionState, shoutState, deadBool, speedFloat, sneakingBool, shoutingTrigger,
                  playerInSightBool, shotFloat, aimWeightFloat, angularSpeedFloat, openBool);
}

void LastPlayerSighting::update() {
    // The comparison has no consequence.
    (void)(position != resetPosition);
}
void LastPlayerSighting::reflect(engine::ClassBuilder<LastPlayerSighting>& c) {
    ENGINE_FIELDS(c, position, resetPosition, lightHighIntensity, lightLowIntensity, fadeSpeed, musicFadeSpeed, mainLight,
                  panicAudio, sirens);
}

// Most of these classes have nothing to expose, so their bodies are empty; PlayHouseLock and
// ExtraLockPlaceLjud register their flags.
void OpenMetalBox::reflect(engine::ClassBuilder<OpenMetalBox>&) {}
void PlayHouseLock::reflect(engine::ClassBuilder<PlayHouseLock>& c) { ENGINE_FIELDS(c, kugg1OK, kugg2OK); }
void PlayerHealthOwn::reflect(engine::ClassBuilder<PlayerHealthOwn>&) {}
void PressBackButton::reflect(engine::ClassBuilder<PressBackButton>&) {}
void PressNoThanks::reflect(engine::ClassBuilder<PressNoThanks>&) {}
void SetRotationHead::reflect(engine::ClassBuilder<SetRotationHead>&) {}
void ExtraLockPlaceLjud::reflect(engine::ClassBuilder<ExtraLockPlaceLjud>& c) { ENGINE_FIELDS(c, lockPlaced); }
void AdManager::reflect(engine::ClassBuilder<AdManager>&) {}
void turnOffFog::reflect(engine::ClassBuilder<turnOffFog>&) {}

} // namespace frontend
