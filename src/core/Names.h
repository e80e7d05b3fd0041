#pragma once
#include <array>
#include <cstddef>

namespace zb {

class Random;

/// Given names for generated players, English and Japanese, grouped by initial.
class Names {
public:
    static constexpr size_t Count = 152;
    static const std::array<const char*, Count> List;

    /// One name, chosen uniformly with the world's random source.
    static const char* GetRandom(Random& random);
};

}  // namespace zb
