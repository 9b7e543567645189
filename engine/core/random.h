// The engine's one random generator; seeded by the runner so a run repeats bit for bit.
#pragma once
#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 1) { setSeed(seed); }
    void setSeed(uint64_t seed);
    /// Integer in [lo, hi); returns lo when hi <= lo.
    int rangeInt(int lo, int hi);
    /// Float in [lo, hi] (both ends included).
    float rangeFloat(float lo, float hi);
    /// Float in [0, 1].
    float value();
    uint64_t nextU64();
    /// Generator state, for the state hash.
    uint64_t stateHash() const { return s_[0] ^ (s_[1] * 31) ^ (s_[2] * 131) ^ (s_[3] * 1031); }

private:
    uint64_t s_[4]{};
};

} // namespace engine
