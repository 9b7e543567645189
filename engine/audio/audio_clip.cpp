/*
 * Loads sound files into shared 16-bit clips and caches them by path for the whole process.
 * loadAudioClip turns a name into candidate paths, tries the cache, then reads the file, decodes
 * it by extension and builds the clip through AudioClip::fromSamples. A failure is logged and
 * gives a reference that keeps the requested name but holds no clip, so saving still writes that
 * name. The cache mutex guards only the map; reading and decoding run outside it.
 */
#include "engine/audio/audio_clip.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include "engine/core/content.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

namespace {

// 64 MiB. The limit also keeps file sizes within int, which decodeOgg relies on when it passes the
// length to stb_vorbis.
constexpr size_t kMaxSoundFileBytes = size_t(64) << 20;
constexpr int kMaxSampleRate = 384000;

// Builds the value byte by byte, so neither host byte order nor alignment matters: bytes 0x44 0xAC
// give 0xAC44, which is 44100.
uint16_t le16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
// The casts come before the shifts because a uint8_t promotes to int, where a top byte of 128 or
// more shifted by 24 would not fit.
uint32_t le32(const uint8_t* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24); }

struct WavFormat {
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
    int blockAlign = 0;
};

// The caller must already have checked that size bytes are readable at p. On failure f may be
// partly filled, so it is usable only after a true result.
bool readFormat(const uint8_t* p, uint32_t size, WavFormat& f, std::string& error) {
    if (size < 16) {
        error = "fmt chunk of " + std::to_string(size) + " bytes (needs 16)";
        return false;
    }
    uint16_t format = le16(p);
    f.channels = le16(p + 2);
    const uint32_t rate = le32(p + 4);
    f.blockAlign = le16(p + 12);
    f.bits = le16(p + 14);
    if (format == 0xFFFE) { // extensible: the real format is the first two bytes of the subformat GUID
        if (size < 40) {
            error = "extensible fmt chunk of " + std::to_string(size) + " bytes (needs 40)";
            return false;
        }
        format = le16(p + 24);
    }
    if (format != 1) {
        error = "not PCM (format " + std::to_string(format) + ")";
        return false;
    }
    if (f.channels < 1 || f.channels > 2) {
        error = std::to_string(f.channels) + " channels (1 or 2 supported)";
        return false;
    }
    if (f.bits != 8 && f.bits != 16) {
        error = std::to_string(f.bits) + "-bit samples (8 or 16 supported)";
        return false;
    }
    // Compared while still unsigned, so a rate beyond the int range is rejected here instead of
    // turning negative in the cast below.
    if (rate < 1 || rate > uint32_t(kMaxSampleRate)) {
        error = "sample rate " + std::to_string(rate);
        return false;
    }
    f.sampleRate = int(rate);
    // Stereo at 16 bits must give 2 * 16 / 8 = 4. Passing this check also means blockAlign is at
    // least 1, and decodeWav divides by it.
    if (f.blockAlign != f.channels * f.bits / 8) {
        error = "block align " + std::to_string(f.blockAlign) + " does not match " + std::to_string(f.channels) +
                " channels of " + std::to_string(f.bits) + " bits";
        return false;
    }
    return true;
}

bool endsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// Clip names come from scene data: keep them inside the sounds folder.
bool validName(std::string_view name) { return isSafeContentName(name); }

// Missing lets the loader try its next candidate, while Failed means the file exists but cannot be
// used and ends the search.
enum class ReadResult { Ok, Missing, Failed };

ReadResult readFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
    // Opened at the end so that tellg gives the size; seekg then rewinds before the read.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return ReadResult::Missing;
    const std::streamoff size = in.tellg();
    if (size < 0 || size_t(size) > kMaxSoundFileBytes) {
        error = "file too large";
        return ReadResult::Failed;
    }
    bytes.resize(size_t(size));
    in.seekg(0);
    // An empty file skips the read and counts as Ok; the decoders then reject it for its length.
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) {
        error = "read failed";
        return ReadResult::Failed;
    }
    return ReadResult::Ok;
}

struct ClipCache {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> byPath;
};

ClipCache& cache() {
    // Constructed on first use, which C++ makes thread-safe, so loading does not depend on static
    // initialisation order.
    static ClipCache c;
    return c;
}

} // namespace

// ---------------------------------------------------------------- AudioClip
std::shared_ptr<const AudioClip> AudioClip::fromSamples(std::string name, int channels, int sampleRate,
                                                        std::vector<int16_t> samples) {
    if (channels < 1 || channels > 2 || sampleRate < 1 || sampleRate > kMaxSampleRate) {
        logError("audio clip ", name, ": ", channels, " channels at ", sampleRate, " Hz is not playable");
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->channels_ = channels;
    clip->sampleRate_ = sampleRate;
    // Seven stereo samples become six. The channel check above rules out a modulo by zero.
    samples.resize(samples.size() - samples.size() % size_t(channels)); // whole frames only
    clip->samples_ = std::move(samples);
    return clip;
}

// ---------------------------------------------------------------- decoders
bool decodeWav(std::span<const uint8_t> bytes, DecodedAudio& out, std::string& error) {
    // Walks the chunks from offset 12, just past the RIFF header, and skips ids it does not know.
    // The fmt chunk has to come before data because it gives the sample layout, and the first data
    // chunk ends the walk.
    const size_t size = bytes.size();
    const uint8_t* b = bytes.data();
    if (size < 12) {
        error = "too short for a RIFF header (" + std::to_string(size) + " bytes)";
        return false;
    }
    if (std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    WavFormat fmt;
    bool haveFmt = false;
    size_t pos = 12;
    // pos never passes size, so this unsigned subtraction cannot wrap. Fewer than 8 leftover bytes
    // cannot hold a chunk header and end the loop.
    while (size - pos >= 8) {
        const char* id = reinterpret_cast<const char*>(b + pos);
        const uint32_t chunkSize = le32(b + pos + 4);
        const size_t body = pos + 8;
        // Compared with the bytes left rather than by adding chunkSize to body, a sum that could
        // wrap where size_t is 32 bits.
        if (chunkSize > size - body) {
            error = "chunk '" + std::string(id, 4) + "' claims " + std::to_string(chunkSize) + " bytes, " +
                    std::to_string(size - body) + " left";
            return false;
        }
        if (std::memcmp(id, "fmt ", 4) == 0) {
            if (!readFormat(b + body, chunkSize, fmt, error)) return false;
            haveFmt = true;
        } else if (std::memcmp(id, "data", 4) == 0) {
            if (!haveFmt) {
                error = "data chunk before the fmt chunk";
                return false;
            }
            // With 4-byte stereo frames, a 10-byte chunk gives 2 frames and 4 samples.
            const size_t frames = chunkSize / size_t(fmt.blockAlign); // a trailing partial frame is dropped
            const size_t count = frames * size_t(fmt.channels);
            const uint8_t* s = b + body;
            out.channels = fmt.channels;
            out.sampleRate = fmt.sampleRate;
            out.samples.resize(count);
            // 8-bit WAV samples are unsigned around 128, so 0 maps to -32768, 128 to 0 and 255 to
            // 32512. 16-bit samples are already signed and are only reassembled.
            if (fmt.bits == 8)
                for (size_t i = 0; i < count; ++i) out.samples[i] = int16_t((int(s[i]) - 128) * 256);
            else
                for (size_t i = 0; i < count; ++i) out.samples[i] = int16_t(le16(s + 2 * i));
            return true;
        }
        pos = body + chunkSize;
        // A 5-byte chunk takes up 6 bytes. If the file ends without the pad byte, the walk stops
        // here, which keeps pos within size.
        if (chunkSize & 1) { // chunks are padded to even sizes
            if (pos == size) break;
            ++pos;
        }
    }
    error = haveFmt ? "no data chunk" : "no fmt chunk";
    return false;
}

bool decodeOgg(std::span<const uint8_t> bytes, DecodedAudio& out, std::string& error) {
    if (bytes.size() > size_t(kMaxSoundFileBytes) || bytes.size() < 4) {
        error = "not an Ogg Vorbis file";
        return false;
    }
    int channels = 0, rate = 0;
    short* data = nullptr;
    // The result counts samples per channel, negative on error. The decoder allocates data with
    // malloc and the caller owns it, so each path below frees it.
    const int frames = stb_vorbis_decode_memory(bytes.data(), int(bytes.size()), &channels, &rate, &data);
    if (frames < 0 || !data) {
        std::free(data);
        error = "not a decodable Ogg Vorbis file";
        return false;
    }
    if (channels < 1 || channels > 2 || rate < 1 || rate > kMaxSampleRate) {
        std::free(data);
        error = std::to_string(channels) + " channels at " + std::to_string(rate) + " Hz (mono or stereo supported)";
        return false;
    }
    out.channels = channels;
    out.sampleRate = rate;
    // Samples are interleaved: 1000 stereo frames are 2000 values.
    out.samples.assign(data, data + size_t(frames) * size_t(channels));
    std::free(data);
    return true;
}

// ---------------------------------------------------------------- refs and loading
AudioClipRef::AudioClipRef(std::shared_ptr<const AudioClip> clip) : clip_(std::move(clip)) {
    // A null clip leaves the name empty, and the codec then writes the reference as null.
    if (clip_) name_ = clip_->name();
}

AudioClipRef AudioClipRef::missing(std::string name) {
    AudioClipRef r;
    r.name_ = std::move(name);
    return r;
}

AudioClipRef loadAudioClip(const std::string& contentDir, std::string_view name) {
    if (name.empty()) return {};
    if (!validName(name)) {
        logErrorOnce("audio: clip name \"", name, "\" is not a plain name under sounds/");
        return AudioClipRef::missing(std::string(name));
    }
    std::string base(name);
    std::vector<std::string> candidates;
    // An explicit extension gives a single candidate; otherwise .wav is tried before .ogg. The
    // extension is cut from base, so "door.wav" and "door" both produce a clip named "door".
    if (endsWith(name, ".wav") || endsWith(name, ".ogg")) {
        candidates.push_back(contentDir + "/sounds/" + base);
        base.resize(base.size() - 4);
    } else {
        candidates.push_back(contentDir + "/sounds/" + base + ".wav");
        candidates.push_back(contentDir + "/sounds/" + base + ".ogg");
    }

    ClipCache& c = cache();
    {
        // All candidates are looked up before the disk is touched, so a repeat request for a sound
        // that exists only as .ogg does not probe for the .wav again.
        std::lock_guard lock(c.mutex);
        for (auto& path : candidates)
            if (auto it = c.byPath.find(path); it != c.byPath.end()) return AudioClipRef(it->second);
    }
    for (auto& path : candidates) {
        std::vector<uint8_t> bytes;
        std::string error;
        const ReadResult r = readFile(path, bytes, error);
        if (r == ReadResult::Missing) continue;
        DecodedAudio decoded;
        if (r == ReadResult::Ok) {
            const bool ok = endsWith(path, ".ogg") ? decodeOgg(bytes, decoded, error) : decodeWav(bytes, decoded, error);
            if (ok) {
                auto clip = AudioClip::fromSamples(base, decoded.channels, decoded.sampleRate, std::move(decoded.samples));
                if (clip) {
                    std::lock_guard lock(c.mutex);
                    // Two threads may miss together and both decode the file. The later one
                    // replaces the entry, and the earlier clip lives on through the references
                    // that hold it.
                    c.byPath[path] = clip;
                    return AudioClipRef(clip);
                }
                error = "unplayable format";
            }
        }
        // A file that exists but cannot be used ends the search, so a broken .wav is reported
        // rather than hidden by an .ogg beside it. Failures are not cached, and a later request
        // reads the file again.
        logErrorOnce("audio: ", path, ": ", error, "; the clip plays nothing");
        return AudioClipRef::missing(std::string(name));
    }
    logErrorOnce("audio: no clip \"", name, "\" (", candidates.front(), candidates.size() > 1 ? " or .ogg" : "",
                 "); it plays nothing");
    return AudioClipRef::missing(std::string(name));
}

AudioClipRef loadAudioClip(const World& world, std::string_view name) {
    return loadAudioClip(world.content().dir(), name);
}

std::vector<std::string> cachedAudioClipNames() {
    std::lock_guard lock(cache().mutex);
    std::vector<std::string> names;
    names.reserve(cache().byPath.size());
    // Names come from the clips, not the paths, so a cached door.wav and door.ogg list "door"
    // twice.
    for (const auto& [path, clip] : cache().byPath)
        if (clip) names.push_back(clip->name());
    return names;
}

void clearAudioClipCache() {
    std::lock_guard lock(cache().mutex);
    // Drops only the cache's own references: clips still held elsewhere stay valid, and the next
    // load of a name reads its file again.
    cache().byPath.clear();
}

bool FieldCodec<AudioClipRef>::read(const Json& j, AudioClipRef& v, LoadContext& ctx, std::string& err) {
    if (j.is_null()) {
        v = {};
        return true;
    }
    if (!j.is_string()) {
        err = "expected a clip name or null";
        return false;
    }
    const std::string name = j.get<std::string>();
    // A sound that cannot be loaded is not a field error: the reference keeps its name and the
    // read succeeds. Without a world there is no content folder to search, so only the name is
    // stored.
    if (name.empty()) v = {};
    else if (ctx.world) v = loadAudioClip(*ctx.world, name);
    else v = AudioClipRef::missing(name);
    return true;
}

Json FieldCodec<AudioClipRef>::write(const AudioClipRef& v, const SaveContext&) {
    if (v.name().empty()) return nullptr;
    return v.name();
}

} // namespace engine
