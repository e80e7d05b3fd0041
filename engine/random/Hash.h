#pragma once
#include <cstdint>

namespace zb {

/// A cheap integer mix: the same input always gives the same well-spread output, for seeded
/// procedural patterns and noise.
constexpr uint32_t HashU32(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

}  // namespace zb
