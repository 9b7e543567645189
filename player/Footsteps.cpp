/*
 * Plays the player's step, fall and landing sounds and runs the head bob. Step calls reach
 * Footsteps::step(), directly or through headBobStep, and it picks a random clip from the current
 * ground set; walk() and stopwalk() start and stop the bob. The falling wind splits its work:
 * playerFalling() starts the clip and sets flags, playerFallingNot() clears one, and update()
 * turns them into a volume fade.
 */
#include "player/Footsteps.h"

#include "core/checked.h"
#include "core/names.h"
#include "engine/animation/clip_player.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "engine/screen/screen_elements.h"
#include "player/soundEffects.h"

namespace player {

// day2 wins when both flags are set. Footsteps and FPSControllerNEW each pass their own copies of
// the flags, so the two must agree or the speed is set on one clip while another plays.
std::string_view headBobClip(bool day2, bool day3) {
    if (day2) return "HeadBobAnimation2";
    if (day3) return "HeadBobAnimation3";
    return "HeadBobAnimation";
}

namespace {
engine::AudioSource* ownSource(const engine::Component& c) {
    auto* s = c.gameObject().getComponent<engine::AudioSource>();
    if (!s) engine::logErrorOnce(c.className(), " on ", c.gameObject().path(), ": the object has no AudioSource");
    return s;
}
} // namespace

void Footsteps::reflect(engine::ClassBuilder<Footsteps>& c) {
    ENGINE_FIELDS(c, footstepConcrete, footstepGrus, isWalking, walkGrus, headBob, day2, day3);
    ENGINE_OPS(c, step, walk, stopwalk);
}
void headBobStep::reflect(engine::ClassBuilder<headBobStep>& c) {
    ENGINE_FIELDS(c, footstepScriptHolder);
    ENGINE_OPS(c, step);
}
void playerFallingSound::reflect(engine::ClassBuilder<playerFallingSound>& c) {
    ENGINE_FIELDS(c, fallWindSound, soundPlaying, fadingSound);
    ENGINE_OPS(c, playerFalling, playerFallingNot);
}
void playerLandBR::reflect(engine::ClassBuilder<playerLandBR>& c) { ENGINE_FIELDS(c, soundHolder); }
void FootstepScript::reflect(engine::ClassBuilder<FootstepScript>& c) {
    ENGINE_FIELDS(c, footstepConcrete, step, startWalking, audioStepLengthWalk);
    ENGINE_OPS(c, walk, stopwalk);
}
void HealthBarStretch::reflect(engine::ClassBuilder<HealthBarStretch>& c) {
    ENGINE_FIELDS(c, scaledWidth, scaledHeight, defaultRect, gui);
}

// ---------------------------------------------------------------- Footsteps
void Footsteps::step() {
    if (!isWalking) return;
    // A reference, not a copy: fieldName() below gets its address to tell which member is empty.
    const auto& set = walkGrus ? footstepGrus : footstepConcrete;
    if (set.empty()) {
        engine::logErrorOnce("Footsteps on ", gameObject().path(), ": ", engine::fieldName(*this, &set),
                             " holds no clip");
        return;
    }
    // The upper bound passed is the clip count, so the index relies on rangeInt leaving it out: 4
    // clips give 0 to 3. The empty check must come first, as there would be nothing to pick.
    const auto& clip = set[size_t(world().random.rangeInt(0, int(set.size())))];
    if (auto* src = ownSource(*this)) src->playOneShot(clip);
}

void Footsteps::walk() {
    engine::ClipPlayer* bob = core::need(*this, headBob);
    if (!bob) return;
    // While the hurt clip runs on the same clip player, the bob is neither started nor stopped
    // here.
    if (bob->isPlaying(core::clips::PlayerHurt)) return;
    const std::string_view clip = headBobClip(day2, day3);
    if (isWalking) bob->play(clip);
    else bob->stop(clip);
}

void Footsteps::stopwalk() {
    if (auto* src = ownSource(*this)) src->stop();
    if (auto* bob = core::need(*this, headBob)) bob->stop(headBobClip(day2, day3));
}

void headBobStep::step() {
    if (auto* f = core::need(*this, footstepScriptHolder)) f->step();
}

// ---------------------------------------------------------------- playerFallingSound
namespace {
constexpr float kWindFadeDown = 2.0f; // volume per second once grounded
constexpr float kWindFadeUp = 2.2f;   // volume per second while falling: full in about 0.45 s
} // namespace

void playerFallingSound::playerFalling() {
    // The controller calls this on each armed airborne step; the test keeps the wind from starting
    // over every time.
    if (soundPlaying) return;
    if (auto* src = ownSource(*this)) {
        src->clip = fallWindSound;
        src->play();
    }
    soundPlaying = true;
    fadingSound = true;
}

void playerFallingSound::playerFallingNot() { soundPlaying = false; }

void playerFallingSound::update() {
    auto* src = ownSource(*this);
    if (!src) return;
    const float dt = world().time.deltaTime;
    if (!soundPlaying) {
        // The source keeps playing at volume 0.
        src->setVolume(src->volume() - kWindFadeDown * dt);
        return;
    }
    // playerFalling() doesn't reset the volume, so a fall that begins during a fade-down rises
    // from what is left: from 0.5 it takes about 0.23 s to reach 1.
    if (fadingSound) {
        src->setVolume(src->volume() + kWindFadeUp * dt);
        if (src->volume() >= 1) fadingSound = false;
    }
}

// ---------------------------------------------------------------- playerLandBR
void playerLandBR::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag(core::tags::Player)) return;
    if (auto* fx = core::need(*this, soundHolder)) fx->playerLandBRSound();
    // Switching off its own object keeps the sound to one landing until something turns the object
    // on again. This happens even when soundHolder is missing.
    gameObject().setActive(false);
}

// ---------------------------------------------------------------- FootstepScript
void FootstepScript::walk() { startWalking = true; }

// Clearing startWalking keeps update() from starting a new step, and stopping the source cuts off
// a clip still sounding.
void FootstepScript::stopwalk() {
    step = false;
    startWalking = false;
    if (auto* src = ownSource(*this)) src->stop();
}

void FootstepScript::update() {
    if (startWalking && !step) {
        step = true;
        startSequence(stepOnce(), "FootstepScript.step");
    }
}

engine::Sequence FootstepScript::stepOnce() {
    if (step) {
        step = false;
        // With no clips the step is silent, but the wait below still runs.
        if (!footstepConcrete.empty()) {
            const auto& clip = footstepConcrete[size_t(world().random.rangeInt(0, int(footstepConcrete.size())))];
            if (auto* src = ownSource(*this)) src->playOneShot(clip, 1.0f);
        }
        co_await engine::wait(audioStepLengthWalk);
        step = true;
    }
}

} // namespace player
