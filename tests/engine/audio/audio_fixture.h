// Shared by the audio tests: WAV bytes built by hand, a scratch content folder and a log catcher.
#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "tests/support/support.h"

namespace test {

using Bytes = std::vector<uint8_t>;

inline void putLe(Bytes& b, uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b.push_back(uint8_t(v >> (8 * i)));
}

/// One RIFF chunk, padded to an even size; `claimedSize` overrides the size field.
inline Bytes chunk(std::string_view id, const Bytes& body, int64_t claimedSize = -1) {
    Bytes b(id.begin(), id.end());
    putLe(b, claimedSize >= 0 ? uint32_t(claimedSize) : uint32_t(body.size()), 4);
    b.insert(b.end(), body.begin(), body.end());
    if (body.size() & 1) b.push_back(0);
    return b;
}

struct Fmt {
    int format = 1;
    int channels = 1;
    int rate = 8000;
    int bits = 16;
    int blockAlign = -1; ///< -1: channels × bits / 8
};

inline Bytes fmtBody(const Fmt& f) {
    Bytes b;
    const int align = f.blockAlign >= 0 ? f.blockAlign : f.channels * f.bits / 8;
    putLe(b, uint32_t(f.format), 2);
    putLe(b, uint32_t(f.channels), 2);
    putLe(b, uint32_t(f.rate), 4);
    putLe(b, uint32_t(f.rate * align), 4);
    putLe(b, uint32_t(align), 2);
    putLe(b, uint32_t(f.bits), 2);
    return b;
}

inline Bytes riff(const std::vector<Bytes>& chunks) {
    Bytes body{'W', 'A', 'V', 'E'};
    for (auto& c : chunks) body.insert(body.end(), c.begin(), c.end());
    Bytes b{'R', 'I', 'F', 'F'};
    putLe(b, uint32_t(body.size()), 4);
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

inline Bytes pcm16(const std::vector<int16_t>& samples) {
    Bytes b;
    for (int16_t s : samples) putLe(b, uint16_t(s), 2);
    return b;
}

/// A plain 16-bit mono WAV of `frames` silent frames.
inline Bytes silentWav(int frames, int rate = 8000) {
    return riff({chunk("fmt ", fmtBody({.rate = rate})), chunk("data", pcm16(std::vector<int16_t>(size_t(frames), 0)))});
}

/// A scratch content folder (removed at the end) with a build list and a sounds folder.
struct ScratchContent {
    std::filesystem::path dir;
    explicit ScratchContent(std::string_view tag) {
        dir = std::filesystem::temp_directory_path() /
              ("hagwen-audio-" + std::string(tag) + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "sounds");
        std::filesystem::create_directories(dir / "scenes");
        write("build.json", R"({"scenes": ["S"]})");
        engine::clearAudioClipCache();
    }
    ~ScratchContent() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        engine::clearAudioClipCache();
    }
    void write(const std::string& relative, std::string_view text) const {
        std::ofstream(dir / relative, std::ios::binary) << text;
    }
    void write(const std::string& relative, const Bytes& bytes) const {
        std::ofstream(dir / relative, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    std::string str() const { return dir.string(); }
};

} // namespace test
