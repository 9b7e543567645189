/*
 * Routes the allocator hooks of Recast and Detour, set during static initialization, to two
 * stores. Recast blocks are cut from a thread-local arena while an ArenaScope is open, without a
 * lock; Detour blocks come from global free lists under a mutex. Requests that neither store can
 * serve go to malloc and raise a shared counter. A header in front of each block tells the free
 * functions which route it took.
 */
#include "engine/navigation/nav_alloc.h"

#include <atomic>
#include <cstdlib>
#include <mutex>

#include <DetourAlloc.h>
#include <RecastAlloc.h>

#include "engine/core/sanitizer.h"

namespace engine::navdetail {
namespace {

constexpr bool kKeep = kKeepsStorage;

// Every block carries a header saying where it came from, so one free function serves all.
enum Kind : uint32_t { Heap = 0x48454150u, InArena = 0x4152454eu, Kept = 0x4b455054u };
struct Header {
    uint32_t kind;
    uint32_t sizeClass;
    uint64_t size;
};
// Keeps the caller's pointer 16-byte aligned whenever the raw block is.
constexpr size_t kHeader = 16;
static_assert(sizeof(Header) <= kHeader);

std::atomic<uint64_t> gMallocs{0};

void* withHeader(void* raw, Kind kind, uint32_t sizeClass, size_t n) {
    auto* h = static_cast<Header*>(raw);
    h->kind = kind;
    h->sizeClass = sizeClass;
    h->size = n;
    return static_cast<char*>(raw) + kHeader;
}
Header* headerOf(void* p) { return reinterpret_cast<Header*>(static_cast<char*>(p) - kHeader); }

void* heapBlock(size_t n) {
    gMallocs.fetch_add(1, std::memory_order_relaxed);
    void* raw = std::malloc(n + kHeader);
    return raw ? withHeader(raw, Heap, 0, n) : nullptr;
}

// --- Recast: a bump arena per thread, emptied when the outermost scope ends ---
// A 64-cell tile's working buffers take well under a megabyte.
constexpr size_t kArenaBytes = size_t(8) << 20;
struct Arena {
    char* base = nullptr;
    size_t used = 0;
    int depth = 0;
    ~Arena() { std::free(base); }
};
thread_local Arena tArena;

void* recastAlloc(size_t n, rcAllocHint) {
    Arena& a = tArena;
    if (a.depth > 0 && a.base) {
        // Rounding up to 16 keeps the next block aligned: n = 100 gives 131, masked to 128.
        const size_t need = (n + kHeader + 15) & ~size_t(15);
        // `used` never exceeds kArenaBytes, so the subtraction cannot wrap.
        if (need <= kArenaBytes - a.used) {
            char* raw = a.base + a.used;
            a.used += need;
            return withHeader(raw, InArena, 0, n);
        }
    }
    return heapBlock(n);
}

void recastFree(void* p) {
    if (!p) return;
    Header* h = headerOf(p);
    if (h->kind == InArena) return; // goes with the arena
    std::free(h);
}

// --- Detour: blocks by power-of-two size, kept on free lists when released ---
constexpr size_t kSmallest = 64;
constexpr uint32_t kClasses = 16; // 64 B .. 2 MB
constexpr int kKeptPerClass = 64;
struct FreeBlock {
    FreeBlock* next;
};
struct KeptBlocks {
    std::mutex m; // rebuild workers make tile data side by side
    FreeBlock* head[kClasses] = {};
    int count[kClasses] = {};
};
KeptBlocks gKept;

// Smallest class whose block holds `total`, header included: 64 gives 0, 65 gives 1. Above 2 MB it
// returns kClasses, which has no list, so callers must check for it.
uint32_t classOf(size_t total) {
    uint32_t c = 0;
    for (size_t s = kSmallest; s < total && c < kClasses; s <<= 1) ++c;
    return c;
}

void* detourAlloc(size_t n, dtAllocHint) {
    const uint32_t c = classOf(n + kHeader);
    if (!kKeep || c >= kClasses) return heapBlock(n);
    {
        std::lock_guard lock(gKept.m);
        // The link lies over the old header, so `next` is read before withHeader overwrites it.
        if (FreeBlock* f = gKept.head[c]) {
            gKept.head[c] = f->next;
            --gKept.count[c];
            return withHeader(f, Kept, c, n);
        }
    }
    gMallocs.fetch_add(1, std::memory_order_relaxed);
    // Takes the full class size, not n, because the block may later serve any request of this
    // class.
    void* raw = std::malloc(kSmallest << c);
    return raw ? withHeader(raw, Kept, c, n) : nullptr;
}

void detourFree(void* p) {
    if (!p) return;
    Header* h = headerOf(p);
    if (h->kind == Kept) {
        // Copied out first: writing `f->next` below overwrites the header's first bytes.
        const uint32_t c = h->sizeClass;
        std::lock_guard lock(gKept.m);
        if (gKept.count[c] < kKeptPerClass) {
            auto* f = reinterpret_cast<FreeBlock*>(h);
            f->next = gKept.head[c];
            gKept.head[c] = f;
            ++gKept.count[c];
            return;
        }
    }
    // Reached by Heap blocks and by Kept ones whose list is full; both headers sit at the start of
    // a malloc block.
    std::free(h);
}

// Before main, so no block made by the libraries' defaults is ever freed here.
const bool gInstalled = [] {
    rcAllocSetCustom(recastAlloc, recastFree);
    dtAllocSetCustom(detourAlloc, detourFree);
    return true;
}();

} // namespace

ArenaScope::ArenaScope() {
    Arena& a = tArena;
    if (kKeep && !a.base) warmArena();
    // A nested scope rewinds only to its own mark, so the outer scope's blocks survive it.
    mark_ = a.used;
    ++a.depth;
}

ArenaScope::~ArenaScope() {
    Arena& a = tArena;
    --a.depth;
    a.used = mark_;
}

void warmArena() {
    Arena& a = tArena;
    if (!kKeep || a.base) return;
    gMallocs.fetch_add(1, std::memory_order_relaxed);
    a.base = static_cast<char*>(std::malloc(kArenaBytes));
}

void warmDetourBlocks(size_t largest, int perClass) {
    if (!kKeep) return;
    const uint32_t top = classOf(largest + kHeader);
    std::lock_guard lock(gKept.m);
    // Counts blocks already listed, so a repeated call only tops up, and never past kKeptPerClass.
    for (uint32_t c = 0; c <= top && c < kClasses; ++c)
        while (gKept.count[c] < perClass && gKept.count[c] < kKeptPerClass) {
            gMallocs.fetch_add(1, std::memory_order_relaxed);
            auto* f = static_cast<FreeBlock*>(std::malloc(kSmallest << c));
            if (!f) return;
            f->next = gKept.head[c];
            gKept.head[c] = f;
            ++gKept.count[c];
        }
}

bool keepsStorage() { return kKeep; }

uint64_t libraryMallocs() { return gInstalled ? gMallocs.load(std::memory_order_relaxed) : 0; }

} // namespace engine::navdetail
