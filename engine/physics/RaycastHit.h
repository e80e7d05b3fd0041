#pragma once
#include "engine/math/Vec3.h"

namespace zb {

class Collider;
class Rigidbody;

/// One ray hit, in world space.
struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  ///< nullptr for static colliders
    Vec3 point{};
    Vec3 normal{};
    float distance = 0.0f;  ///< from the ray origin, m
};

}  // namespace zb
