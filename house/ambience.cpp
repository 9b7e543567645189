/*
 * Drives the house's sounds from trigger zones, start-up delays and direct calls. The zones do no
 * fading themselves: they raise flags on a backgroundSound or a FadeNightSound, and for the night
 * air `update` then moves the volume frame by frame. Delayed steps, such as the crickets' rise and
 * the generator's loop, run as sequences on their own component.
 */
#include "house/ambience.h"

#include "core/checked.h"
#include "core/names.h"
#include "engine/audio/audio_source.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "house/backgroundSound.h"
#include "house/play.h"

namespace house {

namespace {
bool isPlayer(const engine::Collider& other) { return other.gameObject().compareTag(core::tags::Player); }
} // namespace

// ---------------------------------------------------------------- the cross-fade zones
void fadeBGsounds::reflect(engine::ClassBuilder<fadeBGsounds>& c) { ENGINE_FIELDS(c, Sound1, Sound2); }

void fadeBGsounds::onTriggerEnter(engine::Collider& other) {
    if (!isPlayer(other)) return;
    if (auto* leaving = core::need(*this, Sound1)) leaving->fadeDown = true;
    if (auto* entering = core::need(*this, Sound2)) entering->fadeUp = true;
}

void fadeBGsoundsBR::reflect(engine::ClassBuilder<fadeBGsoundsBR>& c) {
    auto shared = c.base<fadeBGsounds>();
    fadeBGsounds::reflect(shared);
    ENGINE_FIELDS(c, landSoundTrigger);
}

// The base handler tests the tag itself and returns nothing, so the test is repeated here; without
// it, any object entering would arm the landing zone.
void fadeBGsoundsBR::onTriggerEnter(engine::Collider& other) {
    fadeBGsounds::onTriggerEnter(other);
    if (isPlayer(other)) core::show(*this, landSoundTrigger, true);
}

// ---------------------------------------------------------------- the night air
void FadeNightSound::reflect(engine::ClassBuilder<FadeNightSound>& c) {
    ENGINE_FIELDS(c, nightSound, volume, fading, soundLow, soundHigh, gameStart);
    ENGINE_OPS(c, fadeUp, fadeDown, stopAudio);
}

void FadeNightSound::start() { gameStart = true; }

// The source's volume is the only record of how far a fade has come, so a new request starts from
// the current level. Between 0.15 and 0.4 a fade takes 0.25 / 0.4, about 0.63 s.
void FadeNightSound::update() {
    engine::AudioSource* source = ownSource(*this);
    if (!source) return;
    const float dt = world().time.deltaTime;
    if (soundHigh && source->volume() < kNightHigh) {
        source->setVolume(source->volume() + kNightFadeSpeed * dt);
        if (source->volume() > kNightHigh) {
            soundHigh = false;
            source->setVolume(kNightHigh);
        }
    }
    if (soundLow && source->volume() <= kNightHigh) {
        source->setVolume(source->volume() - kNightFadeSpeed * dt);
        if (source->volume() < kNightLow) {
            soundLow = false;
            source->setVolume(kNightLow);
        }
    }
    // Settles the case where both requests are set, and the low one wins. In that frame the two
    // steps above cancel out, for example +0.008 and -0.008 at a delta of 0.02 s, and from the
    // next frame the volume falls.
    if (soundLow) soundHigh = false;
    else if (soundHigh) soundLow = false;
    // The opening rise adds to whatever a zone fade did in the same frame: together with an upward
    // fade the volume gains 0.45 per second, against a downward one it loses 0.35. It ends once
    // the volume reaches kNightHigh.
    if (gameStart) {
        source->setVolume(source->volume() + kNightStartSpeed * dt);
        if (source->volume() >= kNightHigh) {
            gameStart = false;
            source->setVolume(kNightHigh);
        }
    }
}

void FadeNightSound::stopAudio() {
    if (auto* source = ownSource(*this)) source->stop();
}

void TriggerNightSoundHigh::reflect(engine::ClassBuilder<TriggerNightSoundHigh>& c) {
    ENGINE_FIELDS(c, nightSoundHolder);
}

void TriggerNightSoundHigh::onTriggerEnter(engine::Collider& other) {
    if (!isPlayer(other)) return;
    if (auto* night = core::need(*this, nightSoundHolder)) night->fadeUp();
}

void TriggerNightSoundLow::reflect(engine::ClassBuilder<TriggerNightSoundLow>& c) {
    ENGINE_FIELDS(c, nightSoundHolder);
}

void TriggerNightSoundLow::onTriggerEnter(engine::Collider& other) {
    if (!isPlayer(other)) return;
    if (auto* night = core::need(*this, nightSoundHolder)) night->fadeDown();
}

// ---------------------------------------------------------------- crickets and the forest edge
void fadecrickers::reflect(engine::ClassBuilder<fadecrickers>& c) { ENGINE_FIELDS(c, volume, startFade); }

void fadecrickers::start() { startSequence(beginAfterDelay(), "fadecrickers"); }

engine::Sequence fadecrickers::beginAfterDelay() {
    co_await engine::wait(kCricketsDelay);
    startFade = true;
}

// `startFade` is not cleared again, so the volume is raised every frame from then on. A source
// that begins at 0 reaches 1 after 5 s of rising, 12 s after the object starts.
void fadecrickers::update() {
    if (!startFade) return;
    if (auto* source = ownSource(*this)) source->setVolume(source->volume() + kCricketsSpeed * world().time.deltaTime);
}

void triggerForestSound::reflect(engine::ClassBuilder<triggerForestSound>& c) { ENGINE_FIELDS(c, soundHolder); }

void triggerForestSound::onTriggerEnter(engine::Collider& other) {
    if (!isPlayer(other)) return;
    core::show(*this, soundHolder, true);
    // Entries do not extend each other: with one at 0 s and another at 20 s, the first timer
    // switches the holder off at 30 s, and the second finds it already off at 50 s.
    startSequence(switchOffLater(), "triggerForestSound");
}

engine::Sequence triggerForestSound::switchOffLater() {
    co_await engine::wait(kForestSeconds);
    core::show(*this, soundHolder, false);
}

// ---------------------------------------------------------------- one-off sounds
void generatorSound::reflect(engine::ClassBuilder<generatorSound>& c) {
    ENGINE_FIELDS(c, generatorStart, generatorRun);
    ENGINE_OPS(c, startGen);
}

void generatorSound::startGen() {
    playOnce(*this, generatorStart);
    // The loop follows a fixed wait, not the end of the start clip, so the delay constant has to
    // suit that clip's length.
    startSequence(runAfterStart(), "startGen");
}

engine::Sequence generatorSound::runAfterStart() {
    co_await engine::wait(kGeneratorStartSeconds);
    runGen();
}

void generatorSound::runGen() {
    if (auto* source = ownSource(*this)) source->play();
}

void playSkiva::reflect(engine::ClassBuilder<playSkiva>& c) {
    ENGINE_FIELDS(c, scarySound);
    ENGINE_OPS(c, SkivLjud);
}

void playSkiva::SkivLjud() { playOnce(*this, scarySound); }

} // namespace house
