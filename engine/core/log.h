// Engine log: plain and error level. Debug output only; it never carries behaviour.
#pragma once
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Error };

/// Receives every line; the default sink writes to stderr. Tests swap it to capture lines.
using LogSink = std::function<void(LogLevel, std::string_view)>;
void setLogSink(LogSink sink);
void resetLogSink();
void writeLog(LogLevel level, std::string_view line);

template <class... Args> std::string concat(const Args&... args) {
    std::ostringstream s;
    (s << ... << args);
    return s.str();
}

template <class... Args> void logInfo(const Args&... args) { writeLog(LogLevel::Info, concat(args...)); }
template <class... Args> void logError(const Args&... args) { writeLog(LogLevel::Error, concat(args...)); }

/// Logs an error once per distinct text, so a stale reference polled every frame
/// gives one line, not sixty a second.
template <class... Args> void logErrorOnce(const Args&... args);
void logErrorOnceText(const std::string& text);
template <class... Args> void logErrorOnce(const Args&... args) { logErrorOnceText(concat(args...)); }

} // namespace engine
