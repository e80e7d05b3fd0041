#pragma once
#include "engine/math/Vec3.h"
#include "engine/physics/LayerMatrix.h"

namespace zb {

/// World-wide physics set-up.
struct PhysicsSettings {
    Vec3 gravity{0.0f, -9.81f, 0.0f};  ///< m/s²
    int solverIterations = 10;         ///< constraint solver passes per step
    LayerMatrix layers{};              ///< which layers collide
};

}  // namespace zb
