#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Vec3.h"

namespace zb {

/// Geometry of a collider in its object's local space, before the object's scale.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::Box;
    Vec3 size{1, 1, 1};                              ///< Box: full extents
    float radius = 0.5f;                             ///< Sphere, Capsule
    float height = 2.0f;                             ///< Capsule: end to end, caps included
    int direction = 1;                               ///< Capsule axis: 0 = X, 1 = Y, 2 = Z
    const std::vector<Vec3>* vertices = nullptr;     ///< Mesh (owned by the collider)
    const std::vector<uint32_t>* indices = nullptr;  ///< Mesh: three per triangle
};

}  // namespace zb
