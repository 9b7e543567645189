#include "engine/core/log.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <vector>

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
// The texts of the lines seen, back to back in one kept buffer, found through a table of
// their hashes (open addressing): a line seen before is found without a copy, and a new one
// goes in without allocating once the room is made.
struct SeenLines {
    static constexpr size_t kMost = 4096;          // bounded: a flood of distinct texts must not grow memory
    static constexpr size_t kSlots = 2 * kMost;    // a power of two
    static constexpr size_t kTextRoom = 256 << 10; // bytes of text before the record starts over
    struct Slot {
        size_t hash = 0;
        uint32_t at = 0, size = 0;
        bool used = false;
    };
    std::vector<Slot> slots;
    std::string texts;
    size_t count = 0;

    void makeRoom() {
        if (slots.size() != kSlots) slots.assign(kSlots, Slot{});
        if (texts.capacity() < kTextRoom) texts.reserve(kTextRoom);
    }
    void clear() {
        std::fill(slots.begin(), slots.end(), Slot{});
        texts.clear();
        count = 0;
    }
    /// True when the text was seen before; otherwise records it.
    bool seenOrAdd(std::string_view text) {
        makeRoom();
        const size_t hash = std::hash<std::string_view>{}(text);
        size_t i = hash & (kSlots - 1);
        for (; slots[i].used; i = (i + 1) & (kSlots - 1))
            if (slots[i].hash == hash && std::string_view(texts).substr(slots[i].at, slots[i].size) == text) return true;
        if (count >= kMost || texts.size() + text.size() > std::max(texts.capacity(), kTextRoom)) {
            clear();
            i = hash & (kSlots - 1);
        }
        slots[i] = Slot{hash, uint32_t(texts.size()), uint32_t(text.size()), true};
        texts.append(text);
        ++count;
        return false;
    }
};
SeenLines& seenLines() {
    static SeenLines seen;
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

void keepLogRoom() {
    constexpr size_t kLineRoom = 512;
    if (std::string& line = detail::onceBuffer(); line.capacity() < kLineRoom) line.reserve(kLineRoom);
    std::lock_guard lock(onceMutex());
    seenLines().makeRoom();
}

void logErrorOnceText(std::string_view text) {
    {
        std::lock_guard lock(onceMutex());
        if (seenLines().seenOrAdd(text)) return;
    }
    writeLog(LogLevel::Error, text);
}

} // namespace engine
