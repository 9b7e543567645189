#include "engine/core/kept_blocks.h"

#include <array>

#include "engine/core/sanitizer.h"

namespace engine::kept {

namespace {
constexpr std::size_t kGrain = 64;        // blocks are kept by size in steps of this many bytes...
constexpr std::size_t kClasses = 48;      // ...up to about 3 KB
constexpr std::size_t kKeptPerClass = 128; // at most this many of each size wait for reuse
constexpr std::size_t kSpareAfterLoad = 16; // free blocks of each size in use, once a scene has loaded
struct Kept {
    struct Node {
        Node* next;
    };
    std::array<Node*, kClasses> head{};
    std::array<std::size_t, kClasses> count{};
    std::array<bool, kClasses> used{}; ///< a block of this size was ever taken
};
// Trivially destructible: blocks still kept when a thread ends are left to the system.
thread_local Kept tKept;

std::size_t sizeClass(std::size_t size) { return size <= kGrain ? 1 : (size + kGrain - 1) / kGrain; }
} // namespace

void* take(std::size_t size) {
    const std::size_t c = sizeClass(size);
    if (!kKeepsStorage || c >= kClasses) return ::operator new(size);
    tKept.used[c] = true;
    if (Kept::Node* b = tKept.head[c]) {
        tKept.head[c] = b->next;
        --tKept.count[c];
        return b;
    }
    return ::operator new(c * kGrain);
}

void give(void* block, std::size_t size) noexcept {
    if (!block) return;
    const std::size_t c = sizeClass(size);
    if (!kKeepsStorage || c >= kClasses || tKept.count[c] >= kKeptPerClass) {
        ::operator delete(block);
        return;
    }
    auto* b = static_cast<Kept::Node*>(block);
    b->next = tKept.head[c];
    tKept.head[c] = b;
    ++tKept.count[c];
}

void keepSpare() {
    if (!kKeepsStorage) return;
    for (std::size_t c = 1; c < kClasses; ++c)
        while (tKept.used[c] && tKept.count[c] < kSpareAfterLoad) {
            auto* b = static_cast<Kept::Node*>(::operator new(c * kGrain));
            b->next = tKept.head[c];
            tKept.head[c] = b;
            ++tKept.count[c];
        }
}

} // namespace engine::kept
