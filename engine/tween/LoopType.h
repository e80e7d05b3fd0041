#pragma once
#include <cstdint>

namespace zb {

/// How a looping tween starts its next cycle.
enum class LoopType : uint8_t {
    Restart,  ///< jump back to the start value and play forward again
    Yoyo,     ///< play backward to the start value, then forward, ...
};

}  // namespace zb
