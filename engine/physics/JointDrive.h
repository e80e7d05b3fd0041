#pragma once
#include <limits>

namespace zb {

/// Angular drive of a joint: a spring toward the target rotation with a damper on the relative
/// angular velocity, its torque capped at maximumForce.
struct JointDrive {
    float spring = 0.0f;  ///< N·m per radian of error
    float damper = 0.0f;  ///< N·m per rad/s of relative angular velocity
    float maximumForce = std::numeric_limits<float>::infinity();  ///< N·m
};

}  // namespace zb
