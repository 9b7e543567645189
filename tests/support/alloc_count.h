// Counts every operator new of the test program that links alloc_count.cpp, so a test can
// check that a step of the game allocates nothing once its storage is kept.
#pragma once
#include <cstdint>

namespace support {
/// operator new calls so far.
uint64_t allocations();
/// False under the address sanitizer, where the engine keeps no storage (it must see every
/// block's lifetime) and counts of zero cannot hold.
bool keptStorage();
} // namespace support
