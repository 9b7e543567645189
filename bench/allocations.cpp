/*
 * Replaces the global operator new and delete so that heap use can be counted across all threads
 * and, on request, traced to stderr. Callers read the running total before and after a piece of
 * work and subtract.
 */
#include "bench/allocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include <execinfo.h>
#include <unistd.h>

#include "engine/navigation/nav_alloc.h"

static std::atomic<uint64_t> gAllocations{0};

static std::atomic<bool> gTrace{false};
static thread_local bool gInTrace = false;

void* operator new(std::size_t n) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    // The per-thread flag stops endless recursion: an allocation made while tracing is still
    // counted but not traced.
    if (gTrace.load(std::memory_order_relaxed) && !gInTrace) { // backtrace() may allocate itself
        gInTrace = true;
        void* frames[32];
        const int k = backtrace(frames, 32);
        static const char mark[] = "==ALLOC\n";
        if (write(2, mark, sizeof mark - 1) < 0) {}
        backtrace_symbols_fd(frames, k, 2);
        gInTrace = false;
    }
    // malloc(0) may return null, which would look like a failure here, so an empty request asks
    // for one byte.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// Forwards to the single form, so an array counts once.
void* operator new[](std::size_t n) { return operator new(n); }
// The replaced new uses malloc, so free is the matching release.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace bench {
uint64_t allocations() { return gAllocations.load(std::memory_order_relaxed); }
void traceAllocations(bool on) { gTrace.store(on, std::memory_order_relaxed); }
uint64_t libraryAllocations() { return engine::navdetail::libraryMallocs(); }
} // namespace bench
