#pragma once
#include <cstdint>

namespace zb {

/// Seeded pseudo-random source (PCG32), so a headless run replays bit for bit.
class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }

    void Seed(uint64_t seed);
    uint32_t NextU32();
    /// Uniform in [0, 1).
    float value();
    /// Uniform integer in [minInclusive, maxExclusive); returns min when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    /// Uniform float in [min, max].
    float Range(float min, float max);

private:
    uint64_t _state = 0;
    uint64_t _inc = 0;
};

}  // namespace zb
