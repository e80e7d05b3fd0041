/*
 * Advances a 64-bit linear congruential state and scrambles it into 32-bit outputs. An integer or
 * float draw takes one step, or none when its range is empty, so the order of calls decides later
 * results.
 */
#include "engine/random/Random.h"

namespace zb {

void Random::Seed(uint64_t seed) {
    _state = 0;
    // The increment must be odd for the generator to reach its full period.
    _inc = (seed << 1u) | 1u;
    NextU32();
    _state += 0x853c49e6748fea9bULL ^ seed;
    NextU32();
}

uint32_t Random::NextU32() {
    uint64_t old = _state;
    _state = old * 6364136223846793005ULL + _inc;
    auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31));
}

float Random::value() {
    return static_cast<float>(NextU32() >> 8) * (1.0f / 16777216.0f);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    auto span = static_cast<uint32_t>(maxExclusive - minInclusive);
    return minInclusive + static_cast<int>(NextU32() % span);
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    return min + (max - min) * (static_cast<float>(NextU32() >> 8) * (1.0f / 16777215.0f));
}

}  // namespace zb
