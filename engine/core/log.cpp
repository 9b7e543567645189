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
std::unordered_set<std::string>& onceSeen() {
    static std::unordered_set<std::string> seen;
    return seen;
}
} // namespace

void setLogSink(LogSink s) { sink() = std::move(s); }
void resetLogSink() { sink() = stderrSink; }
void writeLog(LogLevel level, std::string_view line) { sink()(level, line); }

void logErrorOnceText(const std::string& text) {
    {
        std::lock_guard lock(onceMutex());
        auto& seen = onceSeen();
        if (seen.size() > 4096) seen.clear(); // bounded: a flood of distinct texts must not grow memory
        if (!seen.insert(text).second) return;
    }
    writeLog(LogLevel::Error, text);
}

} // namespace engine
