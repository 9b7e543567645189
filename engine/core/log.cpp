#include "engine/core/log.h"

#include <cstdio>
#include <mutex>
#include <unordered_set>

namespace engine {
namespace {
void stderrSink(LogLevel level, std::string_view line) {
    std::fprintf(stderr, "%s%.*s\n", level == LogLevel::Error ? "error: " : "", int(line.size()), line.data());
}
LogSink& sink() {
    static LogSink s = stderrSink;
    return s;
}
std::mutex& onceMutex() {
    static std::mutex m;
    return m;
}
// Looked up by view, so a line already seen is found without a copy.
struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
std::unordered_set<std::string, TextHash, std::equal_to<>>& onceSeen() {
    static std::unordered_set<std::string, TextHash, std::equal_to<>> seen;
    return seen;
}
} // namespace

void setLogSink(LogSink s) { sink() = std::move(s); }
void resetLogSink() { sink() = stderrSink; }
void writeLog(LogLevel level, std::string_view line) { sink()(level, line); }

std::string& detail::onceBuffer() {
    thread_local std::string line;
    return line;
}

void logErrorOnceText(std::string_view text) {
    {
        std::lock_guard lock(onceMutex());
        auto& seen = onceSeen();
        if (seen.find(text) != seen.end()) return;
        if (seen.size() > 4096) seen.clear(); // bounded: a flood of distinct texts must not grow memory
        seen.emplace(text);
    }
    writeLog(LogLevel::Error, text);
}

} // namespace engine
