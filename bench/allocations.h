// Every heap allocation of the bench program is counted, so a frame can be checked for zero.
#pragma once
#include <cstdint>

namespace bench {
/// Allocations made by the process so far.
uint64_t allocations();
} // namespace bench
