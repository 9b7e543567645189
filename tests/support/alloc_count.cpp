/*
 * Replaces the global allocation operators with versions on malloc and free that count each call
 * to new, and lets tests read the count.
 */
#include "tests/support/alloc_count.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/sanitizer.h"

static std::atomic<uint64_t> gAllocations{0};

void* operator new(std::size_t n) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure, so an empty request asks for one
    // byte.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// Forwards to the single form, so an array is counted once.
void* operator new[](std::size_t n) { return operator new(n); }
// The replaced new uses malloc, so free is the matching release.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace support {
uint64_t allocations() { return gAllocations.load(std::memory_order_relaxed); }
bool keptStorage() { return engine::kKeepsStorage; }
} // namespace support
