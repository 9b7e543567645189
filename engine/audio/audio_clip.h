// Sound assets: decoded PCM clips loaded from content/sounds/<name>.wav or .ogg, shared by name.
//
//   AudioClipRef door = loadAudioClip(world, "doorOpen");   // logs once when missing
//   source->playOneShot(door);
//
// In scene data a clip field is the clip's name as a string, or null.
#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/reflection.h"

namespace engine {

class World;

/// Decoded sound: 16-bit signed samples, interleaved by channel. Immutable once made.
class AudioClip {
public:
    /// A clip from samples already decoded. Null (logged) when channels is not 1 or 2 or the
    /// rate is outside 1..384000 Hz.
    static std::shared_ptr<const AudioClip> fromSamples(std::string name, int channels, int sampleRate,
                                                        std::vector<int16_t> samples);

    const std::string& name() const { return name_; }
    /// 1 (mono) or 2 (stereo).
    int channels() const { return channels_; }
    /// Frames per second, Hz.
    int sampleRate() const { return sampleRate_; }
    /// Sample frames (one sample per channel each).
    size_t frames() const { return samples_.size() / size_t(channels_); }
    /// Seconds at pitch 1.
    float length() const { return float(double(frames()) / sampleRate_); }
    const std::vector<int16_t>& samples() const { return samples_; }

private:
    AudioClip() = default;
    std::string name_;
    int channels_ = 1;
    int sampleRate_ = 44100;
    std::vector<int16_t> samples_;
};

/// What a decoder gives back.
struct DecodedAudio {
    int channels = 0;
    int sampleRate = 0;
    std::vector<int16_t> samples; ///< interleaved
};

/// RIFF/WAVE with PCM 8 or 16 bit, mono or stereo (plain or extensible format chunk).
/// False with a reason on anything else; never reads outside `bytes`.
bool decodeWav(std::span<const uint8_t> bytes, DecodedAudio& out, std::string& error);
/// Ogg Vorbis, mono or stereo.
bool decodeOgg(std::span<const uint8_t> bytes, DecodedAudio& out, std::string& error);

/// A shared handle to a clip, remembering the name it was asked for even when the clip is missing.
class AudioClipRef {
public:
    AudioClipRef() = default;
    AudioClipRef(std::shared_ptr<const AudioClip> clip);
    /// A name with no clip behind it (missing file): plays nothing.
    static AudioClipRef missing(std::string name);

    const AudioClip* get() const { return clip_.get(); }
    const std::shared_ptr<const AudioClip>& shared() const { return clip_; }
    const AudioClip* operator->() const { return clip_.get(); }
    explicit operator bool() const { return clip_ != nullptr; }
    /// The name asked for; empty for no clip at all.
    const std::string& name() const { return name_; }
    /// Clip length in seconds, 0 without a clip.
    float length() const { return clip_ ? clip_->length() : 0.0f; }
    bool operator==(const AudioClipRef& o) const { return name_ == o.name_ && clip_ == o.clip_; }

private:
    std::string name_;
    std::shared_ptr<const AudioClip> clip_;
};

/// The clip `name` from <contentDir>/sounds: "<name>.wav", else "<name>.ogg" (or the name as
/// given when it already ends in one of those). Decoded once per file and cached for the
/// process. A missing or broken file logs once and gives a ref that plays nothing.
AudioClipRef loadAudioClip(const std::string& contentDir, std::string_view name);
AudioClipRef loadAudioClip(const World& world, std::string_view name);
/// Drops the cache (tests that rewrite a file under the same name).
void clearAudioClipCache();
/// The names of every clip decoded so far.
std::vector<std::string> cachedAudioClipNames();

/// Scene data: the clip's name, or null / "" for none.
template <> struct FieldCodec<AudioClipRef> {
    static bool read(const Json& j, AudioClipRef& v, LoadContext& ctx, std::string& err);
    static Json write(const AudioClipRef& v, const SaveContext&);
};

} // namespace engine
