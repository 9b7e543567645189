// Engine log: plain and error level. Debug output only; it never carries behaviour.
#pragma once
#include <charconv>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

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

namespace detail {
/// Appends one argument as `<<` would write it; text and numbers without a stream.
template <class T> void appendArg(std::string& out, const T& v) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        out += std::string_view(v);
    } else if constexpr (std::is_same_v<T, char>) {
        out += v;
    } else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, signed char> &&
                         !std::is_same_v<T, unsigned char>) {
        char b[24];
        out.append(b, size_t(std::to_chars(b, b + sizeof b, v).ptr - b));
    } else {
        std::ostringstream s;
        s << v;
        out += s.view();
    }
}
/// The calling thread's line buffer for logErrorOnce: a repeated line builds without allocating.
std::string& onceBuffer();
} // namespace detail

/// Makes the calling thread's line buffer and the record of lines seen ready (at a load), so
/// the first of an error line mid-game allocates nothing either.
void keepLogRoom();

/// Logs an error once per distinct text, so a stale reference polled every frame
/// gives one line, not sixty a second (and costs no allocation after the first).
void logErrorOnceText(std::string_view text);
template <class... Args> void logErrorOnce(const Args&... args) {
    std::string& line = detail::onceBuffer();
    line.clear();
    (detail::appendArg(line, args), ...);
    logErrorOnceText(line);
}

} // namespace engine
