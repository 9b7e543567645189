// Where voices become sound. The service keeps the clock, the bookkeeping and the record of
// what played; a backend only renders, so the game runs the same with or without a sound card.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/math.h"

namespace engine {

class AudioClip;

/// What a voice sounds like this frame, already mixed down by the service.
struct VoiceParams {
    /// Linear gain 0..1: source volume × one-shot scale × distance attenuation (0 when muted).
    float gain = 1;
    /// Playback rate, 1 normal; always positive.
    float pitch = 1;
    bool loop = false;
    /// Position relative to the listener in metres (x right, y up, z forward), used for panning
    /// only; false plays centred (2D).
    bool positional = false;
    Vec3 relativePosition{0};
};

using VoiceId = uint32_t;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    /// Short name for logs and tests ("silent", "openal").
    virtual const char* name() const = 0;
    /// Starts rendering `clip` from `offsetSeconds`, paused when `paused`. A backend may keep
    /// the clip (an uploaded buffer) for as long as it lives.
    virtual void start(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, const VoiceParams& params,
                       double offsetSeconds, bool paused) = 0;
    virtual void update(VoiceId voice, const VoiceParams& params) = 0;
    virtual void setPaused(VoiceId voice, bool paused) = 0;
    virtual void seek(VoiceId voice, double seconds) = 0;
    /// Ends the voice; the id is not used again.
    virtual void stop(VoiceId voice) = 0;
    /// Listener volume 0..1 over everything.
    virtual void setMasterGain(float gain) = 0;
};

/// Renders nothing (headless runs, or no output device).
std::unique_ptr<AudioBackend> makeSilentBackend();
/// OpenAL Soft on the default device; null (after one logged line) when there is no device or
/// the build has no OpenAL.
std::unique_ptr<AudioBackend> makeOpenALBackend();

} // namespace engine
