#pragma once
#include "engine/camera/LensSettings.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace zb {

/// Where a view puts the camera and with which lens; what the brain blends between.
struct CameraState {
    Vec3 position{};
    Quat rotation{};
    LensSettings lens{};

    /// Interpolates position, rotation (slerp) and lens by `t` in [0, 1] (no easing).
    static CameraState Lerp(const CameraState& a, const CameraState& b, float t);
};

/// Smooth ease in-out of `t` in [0, 1] (zero slope at both ends), used for camera blends.
float EaseInOut(float t);

}  // namespace zb
