#pragma once
#include "engine/math/Vec3.h"

namespace zb {

/// The shape of a view's shake at gain 1: peak offsets per axis and how fast they wander.
struct NoiseProfile {
    Vec3 positionAmplitude{0.0f, 0.0f, 0.0f};  ///< metres, camera-local axes
    Vec3 rotationAmplitude{1.5f, 1.5f, 0.6f};  ///< degrees about the camera's X, Y and Z
    float frequency = 2.5f;                    ///< wanders per second at frequency gain 1
};

}  // namespace zb
