#pragma once
#include "engine/math/Vec3.h"

namespace zb {

class Collider;

/// One point of a contact, in world space.
struct ContactPoint {
    Vec3 point{};
    Vec3 normal{};            ///< points from the other collider toward this one
    float separation = 0.0f;  ///< negative while penetrating, m
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

}  // namespace zb
