// Every heap allocation of the bench program is counted, so a frame can be checked for zero.
#pragma once
#include <cstdint>

namespace bench {
/// Allocations made by the process so far through operator new.
uint64_t allocations();
/// Times the navigation libraries' allocators went to malloc so far (a door-carve rebuild
/// should take its memory from kept storage instead).
uint64_t libraryAllocations();
/// While on, every operator new writes its call stack to stderr (addresses; addr2line names them).
void traceAllocations(bool on);
} // namespace bench
