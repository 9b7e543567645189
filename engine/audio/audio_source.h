// Sound components: a source on any object (its 3D position follows the object) and the
// listener on the active camera.
//
//   auto* src = object.getComponent<AudioSource>();
//   src->clip = loadAudioClip(world, "crank");
//   src->play();                                        // restarts from the beginning
//   src->playOneShot(footstep, 0.8f);                   // overlaps, ignores `loop`
//   AudioSource::playClipAtPoint(world, scream, pos);   // temporary source, frees itself
//
// Sound runs on unscaled time: a time scale of 0 does not stop or slow it; pausing the
// listener does.
#pragma once
#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class AudioService;

class AudioSource : public Component {
public:
    static void reflect(ClassBuilder<AudioSource>& c);

    // --- fields (scene data; any code may write them, they apply from the next frame) ---
    /// What play() plays. Changing it does not touch a sound already playing.
    AudioClipRef clip;
    /// Playback rate, 1 normal; used within 0.01..4.
    float pitch = 1;
    /// play() repeats the clip until stopped. One-shots never loop.
    bool loop = false;
    /// Plays `clip` each time the source is switched on (also when its object first appears).
    bool playOnAwake = true;
    /// 0 plain (2D, no distance falloff) .. 1 fully positional (3D).
    float spatialBlend = 0;
    /// Metres within which a 3D sound is at full volume.
    float minDistance = 1;
    /// Metres beyond which a 3D sound gets no quieter (gain minDistance / maxDistance).
    float maxDistance = 500;
    /// Silences the source without stopping it; the clock runs on.
    bool mute = false;

    /// 0..1; the setter clamps (NaN reads as 0).
    float volume() const { return volume_; }
    void setVolume(float v);

    /// Plays `clip` from the start (or from the time set while stopped), ending what play()
    /// started before; one-shots go on. Does nothing while the source is switched off.
    void play();
    /// Plays `clip` once beside anything else on this source, at volume × volumeScale.
    void playOneShot(const AudioClipRef& clip, float volumeScale = 1);
    /// Ends everything this source plays, one-shots included.
    void stop();
    /// Holds everything this source plays at its place; unPause() goes on from there.
    void pause();
    void unPause();
    /// The clip started by play() is sounding (false once a non-looping clip has ended, while
    /// this source is paused, or when only one-shots play). A paused listener does not change it.
    bool isPlaying() const;
    /// Seconds into the clip started by play(); 0 when none.
    float time() const;
    /// Jumps the playing clip to `seconds`, or sets where the next play() starts.
    void setTime(float seconds);

    /// Plays `clip` once at `position` on a new fully 3D source named "OneShotAudio", which is
    /// destroyed when the clip ends. A missing clip logs once and creates nothing.
    static void playClipAtPoint(World& world, const AudioClipRef& clip, Vec3 position, float volume = 1);
    static constexpr const char* kTemporaryName = "OneShotAudio";

    /// Set on the temporary sources of playClipAtPoint.
    bool temporary() const { return temporary_; }

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    AudioService* service(const char* what) const;
    float volume_ = 1;
    VoiceId voice_ = 0;       // what play() started, 0 when none
    double startOffset_ = 0;  // where the next play() starts, seconds
    bool temporary_ = false;
};

/// Hears for the player. Put one on the active camera; the first active one in scene order is used.
/// Pause and volume belong to the world's audio service, so they outlast scene loads.
class AudioListener : public Component {
public:
    /// Holds every sound (their clocks stop) or lets them go on. New sounds wait while paused.
    static void setPaused(World& world, bool paused);
    static bool paused(const World& world);
    /// Volume over everything, 0..1 (clamped).
    static void setVolume(World& world, float volume);
    static float volume(const World& world);

    void onEnable() override;
    void onDisable() override;
};

} // namespace engine
