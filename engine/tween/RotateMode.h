#pragma once
#include <cstdint>

namespace zb {

/// How a rotation tween to Euler angles travels.
enum class RotateMode : uint8_t {
    Fast,       ///< shortest arc from the current rotation to the target (never more than 180°)
    Beyond360,  ///< each Euler angle runs linearly from its current value, so 720° spins twice
};

}  // namespace zb
