#pragma once
#include <cstdint>

#include "src/core/StringHash.h"

namespace zb {

/// Ids of the animation states and triggers the interface plays.
class AnimIds {
public:
    static constexpr int32_t SHOW = StringToHash("Show");
    static constexpr int32_t HIDE = StringToHash("Hide");
    static constexpr int32_t HIT = StringToHash("Hit");
    static constexpr int32_t TRIGGER = StringToHash("Trigger");
    static constexpr int32_t JUMP_DOWN = StringToHash("JumpDown");
};

}  // namespace zb
