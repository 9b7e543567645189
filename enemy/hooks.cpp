/*
 * Plays the enemy's animation states, laughs and footsteps, times an on-screen message and fades a
 * music source in and out. playAnimation, startHagwenSound and step act at once: they look up the
 * component they need on their own object at each call, and log an error when it is missing. The
 * message and the music are driven by flags instead: update reads textOnOff or momHunt each frame
 * and carries the change out over many frames.
 */
#include "enemy/hooks.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "core/checked.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"
#include "engine/screen/screen.h"
#include "house/fadeMusic.h"

namespace enemy {

namespace {

engine::AudioSource* ownSource(engine::Component& c) {
    auto* s = c.gameObject().getComponent<engine::AudioSource>();
    if (!s) engine::logErrorOnce(c.className(), " on ", c.gameObject().path(), ": no AudioSource");
    return s;
}

/// A random element, or null for an empty list.
const engine::AudioClipRef* pick(engine::World& w, const std::vector<engine::AudioClipRef>& clips) {
    // An empty list has no valid index, so it is answered before the draw. With three clips the
    // call is rangeInt(0, 3) and the index must be 0 to 2, so this relies on an exclusive upper
    // bound. The result points into the caller's vector and is valid only while that vector is
    // unchanged.
    if (clips.empty()) return nullptr;
    return &clips[size_t(w.random.rangeInt(0, int(clips.size())))];
}

} // namespace

// ---------------------------------------------------------------- HagwenModelScript

HagwenModelScript* HagwenModelScript::instance = nullptr;

void HagwenModelScript::start() { instance = this; }

void HagwenModelScript::onDestroy() {
    // If a second instance has started meanwhile, `instance` already points to it, and destroying
    // the older one must not clear it.
    if (instance == this) instance = nullptr;
}

void HagwenModelScript::playAnimation(const std::string& animationName) {
    if (auto* a = gameObject().getComponent<engine::Animator>()) a->play(animationName);
    else engine::logErrorOnce(className(), " on ", gameObject().path(), ": no Animator");
}

// ---------------------------------------------------------------- HagwenSounds

void HagwenSounds::reflect(engine::ClassBuilder<HagwenSounds>& c) {
    ENGINE_FIELDS(c, Glaugh, skratt);
    ENGINE_OPS(c, startHagwenSound, hagwenSkrattar);
}

void HagwenSounds::startHagwenSound() {
    auto* s = ownSource(*this);
    const engine::AudioClipRef* clip = pick(world(), Glaugh);
    if (!s) return;
    if (!clip) {
        engine::logErrorOnce(className(), " on ", gameObject().path(), ": ", engine::fieldName(*this, &Glaugh), " is empty");
        return;
    }
    s->clip = *clip;
    s->play();
}

void HagwenSounds::hagwenSkrattar() {
    engine::AudioSource::playClipAtPoint(world(), skratt, gameObject().position());
}

// ---------------------------------------------------------------- HagwenFootstep

void HagwenFootstep::reflect(engine::ClassBuilder<HagwenFootstep>& c) {
    ENGINE_FIELDS(c, footstepHagwen, footstepGrusHagwen, walkGrus);
    ENGINE_OPS(c, step);
}

void HagwenFootstep::step() {
    const auto& set = walkGrus ? footstepGrusHagwen : footstepHagwen;
    const engine::AudioClipRef* clip = pick(world(), set);
    // An empty set makes the step silent and logs nothing, unlike an empty Glaugh in
    // startHagwenSound.
    if (!clip) return;
    if (auto* s = ownSource(*this)) s->playOneShot(*clip);
}

// ---------------------------------------------------------------- HagwenGoneText

void HagwenGoneText::reflect(engine::ClassBuilder<HagwenGoneText>& c) { ENGINE_FIELDS(c, textOnOff, timer, text); }

void HagwenGoneText::update() {
    if (!textOnOff) return;
    engine::ScreenElement* t = core::need(*this, text);
    if (t) t->setEnabled(true);
    // The count runs even when the text reference is null, so textOnOff still clears after 5 s.
    // Setting textOnOff again while the message is up does not restart the count.
    timer += world().time.deltaTime;
    if (timer > 5) {
        textOnOff = false;
        timer = 0;
        if (t) t->setEnabled(false);
    }
}

// ---------------------------------------------------------------- FadeHuntMusic

void FadeHuntMusic::reflect(engine::ClassBuilder<FadeHuntMusic>& c) {
    ENGINE_FIELDS(c, huntingMusic, fightVorthaineMusic, headHuntMusic, bookMusic, playMusic, musicOn, momHunt,
                  stopFade, musicHolder, volume, fading);
    ENGINE_OPS(c, fightVorthaine, NotfightVorthaine, headHuntStarts, bookMusicStarts);
}

engine::AudioSource* FadeHuntMusic::source() { return ownSource(*this); }

void FadeHuntMusic::load(const engine::AudioClipRef& clip) {
    // Only the clip is exchanged here; playback starts in update, when playMusic goes from false
    // to true.
    if (auto* s = source()) s->clip = clip;
}

void FadeHuntMusic::start() { load(huntingMusic); }
void FadeHuntMusic::fightVorthaine() { load(fightVorthaineMusic); }
void FadeHuntMusic::NotfightVorthaine() { load(huntingMusic); }
void FadeHuntMusic::headHuntStarts() { load(headHuntMusic); }
void FadeHuntMusic::bookMusicStarts() {
    load(bookMusic);
    if (auto* s = source()) s->loop = false;
}

void FadeHuntMusic::update() {
    engine::AudioSource* s = source();
    if (!s) return;
    // musicOn remembers what was last done to the source, so play and stop are called once per
    // change of playMusic and not every frame. The fade below runs after this check, so a
    // playMusic it changes takes effect on the next frame.
    if (playMusic && !musicOn) {
        musicOn = true;
        s->play();
    } else if (!playMusic && musicOn) {
        musicOn = false;
        s->stop();
    }
    auto hunting = [&](bool on) {
        if (auto* m = core::need(*this, musicHolder)) m->momHunting = on;
    };
    const float dt = world().time.deltaTime;
    // stopFade records that the fade-in has finished. From silence, 0.3 per second reaches 0.5 in
    // about 1.7 s; the way back at 0.1 per second takes about 5 s.
    if (momHunt && !stopFade) {
        playMusic = true;
        hunting(true);
        s->setVolume(s->volume() + 0.3f * dt);
        if (s->volume() > 0.5f) {
            stopFade = true;
            s->setVolume(0.5f);
        }
    } else if (!momHunt && stopFade) {
        hunting(false);
        s->setVolume(s->volume() - 0.1f * dt);
        if (s->volume() <= 0) {
            stopFade = false;
            s->setVolume(0);
            playMusic = false;
        }
    }
}

} // namespace enemy
