#include "player/Footsteps.h"

#include "engine/animation/clip_player.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "player/soundEffects.h"
#include "player/util.h"

namespace player {

std::string_view headBobClip(bool day2, bool day3) {
    if (day2) return "HeadBobAnimation2";
    if (day3) return "HeadBobAnimation3";
    return "HeadBobAnimation";
}

namespace {
engine::AudioSource* ownSource(const engine::Component& c, const char* who) {
    auto* s = c.gameObject().getComponent<engine::AudioSource>();
    if (!s) engine::logErrorOnce(who, " on ", c.gameObject().path(), ": the object has no AudioSource");
    return s;
}
} // namespace

// ---------------------------------------------------------------- Footsteps
void Footsteps::step() {
    if (!isWalking) return;
    const auto& set = walkGrus ? footstepGrus : footstepConcrete;
    if (set.empty()) {
        engine::logErrorOnce("Footsteps: ", walkGrus ? "footstepGrus" : "footstepConcrete", " holds no clip");
        return;
    }
    const auto& clip = set[size_t(world().random.rangeInt(0, int(set.size())))];
    if (auto* src = ownSource(*this, "Footsteps")) src->playOneShot(clip);
}

void Footsteps::walk() {
    auto* bob = util::on<engine::ClipPlayer>(headBob, "Footsteps", "headBob", "ClipPlayer");
    if (!bob) return;
    if (bob->isPlaying("playerHurt")) return;
    const std::string_view clip = headBobClip(day2, day3);
    if (isWalking) bob->play(clip);
    else bob->stop(clip);
}

void Footsteps::stopwalk() {
    if (auto* src = ownSource(*this, "Footsteps")) src->stop();
    if (auto* bob = util::on<engine::ClipPlayer>(headBob, "Footsteps", "headBob", "ClipPlayer"))
        bob->stop(headBobClip(day2, day3));
}

void headBobStep::step() {
    if (auto* f = util::on<Footsteps>(footstepScriptHolder, "headBobStep", "footstepScriptHolder", "Footsteps"))
        f->step();
}

// ---------------------------------------------------------------- playerFallingSound
namespace {
constexpr float kWindFadeDown = 2.0f; // volume per second once grounded
constexpr float kWindFadeUp = 2.2f;   // volume per second while falling: full in about 0.45 s
} // namespace

void playerFallingSound::playerFalling() {
    if (soundPlaying) return;
    if (auto* src = ownSource(*this, "playerFallingSound")) {
        src->clip = fallWindSound;
        src->play();
    }
    soundPlaying = true;
    fadingSound = true;
}

void playerFallingSound::playerFallingNot() { soundPlaying = false; }

void playerFallingSound::update() {
    auto* src = ownSource(*this, "playerFallingSound");
    if (!src) return;
    const float dt = world().time.deltaTime;
    if (!soundPlaying) {
        // The source keeps playing at volume 0.
        src->setVolume(src->volume() - kWindFadeDown * dt);
        return;
    }
    if (fadingSound) {
        src->setVolume(src->volume() + kWindFadeUp * dt);
        if (src->volume() >= 1) fadingSound = false;
    }
}

// ---------------------------------------------------------------- playerLandBR
void playerLandBR::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    if (auto* fx = util::on<soundEffects>(soundHolder, "playerLandBR", "soundHolder", "soundEffects"))
        fx->playerLandBRSound();
    gameObject().setActive(false);
}

// ---------------------------------------------------------------- FootstepScript
void FootstepScript::walk() { startWalking = true; }

void FootstepScript::stopwalk() {
    step = false;
    startWalking = false;
    if (auto* src = ownSource(*this, "FootstepScript")) src->stop();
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
        if (!footstepConcrete.empty()) {
            const auto& clip = footstepConcrete[size_t(world().random.rangeInt(0, int(footstepConcrete.size())))];
            if (auto* src = ownSource(*this, "FootstepScript")) src->playOneShot(clip, 1.0f);
        }
        co_await engine::wait(audioStepLengthWalk);
        step = true;
    }
}

} // namespace player
