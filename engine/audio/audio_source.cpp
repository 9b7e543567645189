/*
 * Components that turn game calls and scene switches into requests to the world's AudioService,
 * which owns the actual voices. A source remembers only the id of the voice its play() started;
 * one-shots are started and then left to the service, which finds them by source when stopping or
 * pausing. An id may outlive its voice, so queries ask the service whether it still exists.
 * Listener pause and volume are forwarded to the service, not stored in the component.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_service.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"

namespace engine {

void AudioSource::reflect(ClassBuilder<AudioSource>& c) {
    ENGINE_FIELDS(c, clip);
    // Registered under the public name but bound to the private member, so loading bypasses
    // setVolume().
    c.field("volume", &AudioSource::volume_);
    ENGINE_FIELDS(c, pitch, loop, playOnAwake, spatialBlend, minDistance, maxDistance, mute);
    ENGINE_OPS(c, play, stop, pause, unPause);
}

namespace {
float clampUnit(float v) {
    if (!(v == v)) return 0; // NaN
    return std::clamp(v, 0.0f, 1.0f);
}

void logMissingClip(const GameObject& o, const AudioClipRef& clip) {
    if (clip.name().empty()) logErrorOnce("AudioSource on ", o.path(), ": no clip to play");
    else logErrorOnce("AudioSource on ", o.path(), ": clip \"", clip.name(), "\" is missing; nothing plays");
}
} // namespace

// ---------------------------------------------------------------- AudioSource
AudioService* AudioSource::service(const char* what) const {
    // Logs the absence for calls meant to make sound. stop(), pause() and the queries look the
    // service up themselves and stay quiet without one.
    AudioService* s = world().service<AudioService>();
    if (!s) logErrorOnce("AudioSource.", what, ": the world has no audio service");
    return s;
}

void AudioSource::setVolume(float v) { volume_ = clampUnit(v); }

void AudioSource::play() {
    AudioService* s = service("play");
    if (!s) return;
    // The old sound ends before the checks below, so play() on a switched-off source or with a
    // missing clip still silences what was playing.
    if (voice_) s->stopVoice(voice_);
    voice_ = 0;
    if (!isActiveAndEnabled()) {
        logErrorOnce("AudioSource on ", gameObject().path(), ": play() while switched off does nothing");
        return;
    }
    if (!clip) {
        logMissingClip(gameObject(), clip);
        return;
    }
    voice_ = s->startVoice(*this, clip.shared(), false, 1, startOffset_);
    // Used up only by a successful start. After an early return above, the offset still waits for
    // the next play().
    startOffset_ = 0;
}

void AudioSource::playOneShot(const AudioClipRef& oneShot, float volumeScale) {
    AudioService* s = service("playOneShot");
    if (!s) return;
    if (!isActiveAndEnabled()) {
        logErrorOnce("AudioSource on ", gameObject().path(), ": playOneShot() while switched off does nothing");
        return;
    }
    if (!oneShot) {
        logMissingClip(gameObject(), oneShot);
        return;
    }
    // The voice id is dropped on purpose: isPlaying(), time() and setTime() concern only the sound
    // from play().
    s->startVoice(*this, oneShot.shared(), true, volumeScale, 0);
}

void AudioSource::stop() {
    if (AudioService* s = world().service<AudioService>()) s->stopSource(*this);
    // Cleared even when the world has no service, so isPlaying() and time() report nothing
    // playing.
    voice_ = 0;
}

void AudioSource::pause() {
    if (AudioService* s = world().service<AudioService>()) s->pauseSource(*this, true);
}

void AudioSource::unPause() {
    if (AudioService* s = world().service<AudioService>()) s->pauseSource(*this, false);
}

bool AudioSource::isPlaying() const {
    if (!voice_) return false;
    const AudioService* s = world().service<AudioService>();
    // Once the clip has ended voice_ still holds its id, but the service no longer finds that
    // voice and answers false.
    return s && s->voicePlaying(voice_);
}

float AudioSource::time() const {
    const AudioService* s = world().service<AudioService>();
    return voice_ && s ? float(s->voiceTime(voice_)) : 0.0f;
}

void AudioSource::setTime(float seconds) {
    // NaN and negative times become 0; the upper limit is applied by the service, which knows the
    // clip's length.
    const double t = seconds == seconds ? std::max(0.0, double(seconds)) : 0.0;
    AudioService* s = world().service<AudioService>();
    // seekVoice() returns false for a voice that has ended, so the time is then kept for the next
    // play() just as if nothing had been started.
    if (!voice_ || !s || !s->seekVoice(voice_, t)) startOffset_ = t;
}

void AudioSource::playClipAtPoint(World& world, const AudioClipRef& clip, Vec3 position, float volume) {
    if (!world.service<AudioService>()) {
        logErrorOnce("AudioSource.playClipAtPoint: the world has no audio service");
        return;
    }
    if (!clip) {
        if (clip.name().empty()) logErrorOnce("AudioSource.playClipAtPoint: no clip to play");
        else logErrorOnce("AudioSource.playClipAtPoint: clip \"", clip.name(), "\" is missing; nothing plays");
        return;
    }
    GameObject& o = world.createObject(kTemporaryName);
    o.setPosition(position);
    AudioSource* src = o.addComponent<AudioSource>();
    // play() is called explicitly below, so switching on must not start the clip as well.
    src->playOnAwake = false;
    // Has to be set before play(): startVoice() copies it into the play record, and present() uses
    // it to decide which objects to destroy at the clip's end.
    src->temporary_ = true;
    src->clip = clip;
    src->spatialBlend = 1;
    src->setVolume(volume);
    src->play();
    // present() removes a temporary object only after a voice of its own has finished, so one that
    // never got a voice must be destroyed here.
    if (!src->voice_) world.destroy(o);
}

void AudioSource::onCreate() { volume_ = clampUnit(volume_); } // scene data writes the field directly

void AudioSource::onEnable() {
    // A clip that is missing is skipped quietly here, whereas an explicit play() logs it.
    if (playOnAwake && clip) play();
}

// Switching off ends the sounds rather than holding them, so switching on again with playOnAwake
// starts the clip anew.
void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() { stop(); }

// ---------------------------------------------------------------- AudioListener
namespace {
AudioService* listenerService(const World& world, const char* what) {
    AudioService* s = world.service<AudioService>();
    if (!s) logErrorOnce("AudioListener.", what, ": the world has no audio service");
    return s;
}
} // namespace

void AudioListener::setPaused(World& world, bool paused) {
    if (AudioService* s = listenerService(world, "setPaused")) s->setListenerPaused(paused);
}

// Without a service this reports not paused, and volume() below reports 1, both without logging.
bool AudioListener::paused(const World& world) {
    const AudioService* s = world.service<AudioService>();
    return s && s->listenerPaused();
}

void AudioListener::setVolume(World& world, float volume) {
    if (AudioService* s = listenerService(world, "setVolume")) s->setListenerVolume(volume);
}

float AudioListener::volume(const World& world) {
    const AudioService* s = world.service<AudioService>();
    return s ? s->listenerVolume() : 1.0f;
}

// Enabling twice is harmless, since the service ignores a listener it already holds.
void AudioListener::onEnable() {
    if (AudioService* s = world().service<AudioService>()) s->addListener(*this);
}

void AudioListener::onDisable() {
    if (AudioService* s = world().service<AudioService>()) s->removeListener(*this);
}

} // namespace engine
