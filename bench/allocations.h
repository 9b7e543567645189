// Every heap allocation of the bench program is counted, so a frame can be checked for zero.
#pragma once
#include <cstdint>

namespace bench {
/// Allocations made by the process so far through operator new.
uint64_t allocations();
/// Allocations the navigation libraries made through their own allocators (malloc) so far:
/// tile rebuilds under a door carve.
uint64_t libraryAllocations();
/// While on, every operator new writes its call stack to stderr (addresses; addr2line names them).
void traceAllocations(bool on);
} // namespace bench
