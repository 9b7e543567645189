// What every test fixture builds on: the frame length, log capture, and stepping a world by
// hand (time is driven by the test, never by the clock).
#pragma once
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace support {

/// One frame at the game's 60 frames a second.
inline constexpr float kFrame = 1.0f / 60.0f;

/// Captures the log while it lives (errors only unless `all`); restores the default sink after.
struct LogCapture {
    std::vector<std::string> lines;
    /// Error lines seen, whatever is captured.
    int errorCount = 0;
    explicit LogCapture(bool all = false) {
        engine::setLogSink([this, all](engine::LogLevel level, std::string_view line) {
            errorCount += level == engine::LogLevel::Error;
            if (all || level == engine::LogLevel::Error) lines.emplace_back(line);
        });
    }
    ~LogCapture() { engine::resetLogSink(); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// How many captured lines contain `part`.
    int count(std::string_view part) const {
        int n = 0;
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) ++n;
        return n;
    }
    bool contains(std::string_view part) const { return count(part) > 0; }
    void clear() { lines.clear(); }
};

/// Steps `frames` frames of `dt` (kFrame unless a test needs another length).
inline void stepFrames(engine::World& world, int64_t frames, float dt = kFrame) {
    for (int64_t f = 0; f < frames; ++f) world.step(dt);
}

/// Steps whole frames for `seconds` of game time; `each` runs after every frame and may end the
/// run early by returning true (the result is then true).
inline bool stepFor(engine::World& world, double seconds, const std::function<bool()>& each = {}) {
    const int64_t frames = int64_t(seconds * 60.0 + 0.5);
    for (int64_t f = 0; f < frames; ++f) {
        world.step(kFrame);
        if (each && each()) return true;
    }
    return false;
}

/// A fresh folder for one test (named after the process and the test), removed with everything
/// in it afterwards.
struct ScratchDir {
    std::filesystem::path path;
    explicit ScratchDir(const std::string& prefix) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path = std::filesystem::temp_directory_path() /
               (prefix + "-" + std::to_string(::getpid()) + "-" + (info ? info->name() : "any"));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::permissions(path, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(path, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    std::filesystem::path operator/(const std::string& name) const { return path / name; }
};

/// `s` written `n` times: the deep and the huge inputs of the hostile-file tests.
inline std::string repeat(std::string_view s, size_t n) {
    std::string out;
    out.reserve(s.size() * n);
    for (size_t i = 0; i < n; ++i) out += s;
    return out;
}

/// A whole file's bytes, or empty when it cannot be read.
inline std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace support
