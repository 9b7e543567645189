/*
 * Draws numbers from four words of state. setSeed fills them through splitmix, nextU64 steps them,
 * and the ranged draws are built on it, so the order of calls decides each result.
 */
#include "engine/core/random.h"

namespace engine {
namespace {
uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}
uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
} // namespace

void Random::setSeed(uint64_t seed) {
    for (auto& s : s_) s = splitmix(seed);
}

// xoshiro256**: the same sequence on every platform, unlike std's distributions.
uint64_t Random::nextU64() {
    const uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

int Random::rangeInt(int lo, int hi) {
    if (hi <= lo) return lo;
    // Widened first: hi - lo can overflow an int.
    const uint64_t span = uint64_t(int64_t(hi) - int64_t(lo));
    return int(int64_t(lo) + int64_t(nextU64() % span));
}

// 24 bits fit a float exactly; dividing by 2^24 - 1 makes 1 reachable.
float Random::value() { return float(nextU64() >> 40) / float((1ull << 24) - 1); }

float Random::rangeFloat(float lo, float hi) { return lo + (hi - lo) * value(); }

} // namespace engine
