#pragma once
#include <cstdint>

namespace zb {

/// Which part of an enemy a limb is; picks the limb's health and whether breaking it starts the
/// slow-motion zoom (the head).
enum class BodyPartType : int32_t {
    Head = 0,
    Body = 1,
    LeftArm = 2,
    RightArm = 3,
    LeftLeg = 4,
    RightLeg = 5
};

}  // namespace zb
