#pragma once
#include <cstdint>
#include <string_view>

namespace zb {

/// The animation system's id of a state or trigger name: FNV-1a over the name's bytes, 32 bits,
/// read as a signed integer. Stable across runs and builds, so ids may be stored in data.
constexpr int32_t StringToHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<int32_t>(h);
}

}  // namespace zb
