// The house's sound bed beyond the single ambience source (backgroundSound.h): the zones that
// cross-fade two beds as the player walks between areas, the night air with its own levels,
// the crickets, the forest edge, the generator and the record player.
//
// Every zone here reacts to the player rig only (tagged "Player") and needs a trigger volume on
// its own object; every sound component plays on the AudioSource of its own object.
#pragma once
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Collider;
template <class T> class ClassBuilder;
} // namespace engine

namespace house {

class backgroundSound;

/// Levels and speeds of the night air (volume, volume per second).
inline constexpr float kNightHigh = 0.4f;
inline constexpr float kNightLow = 0.15f;
inline constexpr float kNightFadeSpeed = 0.4f;
inline constexpr float kNightStartSpeed = 0.05f;
/// Seconds before the crickets start to rise, and how fast they rise (volume per second).
inline constexpr float kCricketsDelay = 7.0f;
inline constexpr float kCricketsSpeed = 0.2f;
/// Seconds the forest edge sounds after each entry into its zone.
inline constexpr float kForestSeconds = 30.0f;
/// Seconds from the generator's start sound to its running loop.
inline constexpr float kGeneratorStartSeconds = 2.0f;

/// A zone between two areas: walking in fades `Sound1` down and `Sound2` up.
class fadeBGsounds : public engine::Component {
public:
    /// The bed of the area being left, and of the one being entered.
    engine::Ref<backgroundSound> Sound1;
    engine::Ref<backgroundSound> Sound2;

    static void reflect(engine::ClassBuilder<fadeBGsounds>& c);
    void onTriggerEnter(engine::Collider& other) override;
};

/// The same, and it arms the one-shot landing zone (playerLandBR) that the fall ends in.
class fadeBGsoundsBR : public fadeBGsounds {
public:
    /// Switched on after the fades.
    engine::Ref<engine::GameObject> landSoundTrigger;

    static void reflect(engine::ClassBuilder<fadeBGsoundsBR>& c);
    void onTriggerEnter(engine::Collider& other) override;
};

/// The night air: rises to kNightHigh over the first 8 s of the scene, then moves between
/// kNightLow (indoors) and kNightHigh (outdoors) as the zones below ask.
class FadeNightSound : public engine::Component {
public:
    /// Nothing reads these three.
    engine::AudioClipRef nightSound;
    float volume = 0;
    bool fading = false;
    /// Fade down to kNightLow / up to kNightHigh; each is cleared when its fade arrives. A high
    /// request at kNightHigh already stays set until the next low one clears it.
    bool soundLow = false;
    bool soundHigh = false;
    /// The slow rise after the scene starts; set when the object starts.
    bool gameStart = false;

    static void reflect(engine::ClassBuilder<FadeNightSound>& c);
    void start() override;
    void update() override;
    void fadeUp() { soundHigh = true; }
    void fadeDown() { soundLow = true; }
    /// Stops the source. No caller in the game's code.
    void stopAudio();
};

/// Zones that send the night air up (outdoors) or down (indoors) when the player walks in.
class TriggerNightSoundHigh : public engine::Component {
public:
    engine::Ref<FadeNightSound> nightSoundHolder;

    static void reflect(engine::ClassBuilder<TriggerNightSoundHigh>& c);
    void onTriggerEnter(engine::Collider& other) override;
};
class TriggerNightSoundLow : public engine::Component {
public:
    engine::Ref<FadeNightSound> nightSoundHolder;

    static void reflect(engine::ClassBuilder<TriggerNightSoundLow>& c);
    void onTriggerEnter(engine::Collider& other) override;
};

/// The crickets: silent for kCricketsDelay after the object starts, then rising for good (the
/// source's clamp holds them at full volume).
class fadecrickers : public engine::Component {
public:
    /// Nothing reads it.
    float volume = 0;
    /// The rise has begun.
    bool startFade = false;

    static void reflect(engine::ClassBuilder<fadecrickers>& c);
    void start() override;
    void update() override;

private:
    engine::Sequence beginAfterDelay();
};

/// The forest edge: each time the player walks in, `soundHolder` is switched on for
/// kForestSeconds (each entry runs its own timer; the first to end switches it off).
class triggerForestSound : public engine::Component {
public:
    engine::Ref<engine::GameObject> soundHolder;

    static void reflect(engine::ClassBuilder<triggerForestSound>& c);
    void onTriggerEnter(engine::Collider& other) override;

private:
    engine::Sequence switchOffLater();
};

/// The generator: startGen() plays its start sound, then its own looping clip runs.
class generatorSound : public engine::Component {
public:
    engine::AudioClipRef generatorStart;
    /// Nothing reads it: the loop is the source's own clip.
    engine::AudioClipRef generatorRun;

    static void reflect(engine::ClassBuilder<generatorSound>& c);
    /// No caller in the game's code; the scene may bind it.
    void startGen();

private:
    engine::Sequence runAfterStart();
    void runGen();
};

/// The record player.
class playSkiva : public engine::Component {
public:
    engine::AudioClipRef scarySound;

    static void reflect(engine::ClassBuilder<playSkiva>& c);
    /// Plays `scarySound` once. No caller in the game's code; the scene may bind it.
    void SkivLjud();
};

} // namespace house
