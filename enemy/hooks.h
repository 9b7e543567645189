// Small components that serve the enemy: a handle to her model's animator, her voice, her
// footsteps, the timed on-screen message, and a hunt-music fader that nothing starts.
#pragma once
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
template <class T> class ClassBuilder;
class AudioSource;
class ScreenElement;
} // namespace engine
namespace house {
class fadeMusic;
}

namespace enemy {

/// On her model, next to the animator.
class HagwenModelScript : public engine::Component {
public:
    /// The one instance, set when its object starts (null before, and once it is destroyed).
    static HagwenModelScript* instance;
    /// Plays the animator state of that name on its own object (the capture plays "Hit").
    void playAnimation(const std::string& animationName);

    void start() override;
    void onDestroy() override;
};

/// Her voice, on the object the brain's `hagwenSounds` names.
class HagwenSounds : public engine::Component {
public:
    /// Her laughs; one is drawn at random.
    std::vector<engine::AudioClipRef> Glaugh;
    /// The laugh played at her position.
    engine::AudioClipRef skratt;

    /// A random laugh of Glaugh on its own sound source (the clip of the source changes).
    void startHagwenSound();
    /// `skratt` once at its own position on a temporary source.
    void hagwenSkrattar();

    static void reflect(engine::ClassBuilder<HagwenSounds>& c);
};

/// Her footsteps, on the brain's `animationHolder`; `step` is bound to events of her walk clip.
class HagwenFootstep : public engine::Component {
public:
    /// Steps on floor; steps on gravel.
    std::vector<engine::AudioClipRef> footstepHagwen, footstepGrusHagwen;
    /// The gravel set is used. Written by her ground ray.
    bool walkGrus = false;

    /// One random step of the current set, once on its own sound source.
    void step();

    static void reflect(engine::ClassBuilder<HagwenFootstep>& c);
};

/// A screen message shown while `textOnOff` is set and hidden 5 s after it was switched on.
class HagwenGoneText : public engine::Component {
public:
    /// Show the message now. Written by the knock-out and by the day cycle's notices.
    bool textOnOff = false;
    /// Seconds shown so far.
    float timer = 0;
    /// The message: a screen texture or a screen text, switched on and off.
    engine::Ref<engine::ScreenElement> text;

    static void reflect(engine::ClassBuilder<HagwenGoneText>& c);
    void update() override;
};

/// A hunt-music fader. Dormant: nothing in the game sets `momHunt`; scene data may bind its
/// clip operations.
class FadeHuntMusic : public engine::Component {
public:
    engine::AudioClipRef huntingMusic, fightVorthaineMusic, headHuntMusic, bookMusic;
    /// Play request; the source is playing.
    bool playMusic = false, musicOn = false;
    /// Fade the hunt music in.
    bool momHunt = false;
    /// The music is up; fade it out when momHunt clears.
    bool stopFade = false;
    /// The background music, faded out while this plays.
    engine::Ref<house::fadeMusic> musicHolder;
    /// Nothing uses these.
    float volume = 0;
    bool fading = false;

    void fightVorthaine();
    void NotfightVorthaine();
    void headHuntStarts();
    void bookMusicStarts();

    static void reflect(engine::ClassBuilder<FadeHuntMusic>& c);
    void start() override;
    void update() override;

private:
    engine::AudioSource* source();
    void load(const engine::AudioClipRef& clip);
};

} // namespace enemy
