#pragma once
#include "engine/math/Vec3.h"

namespace zb {

/// What every collider kind shares.
struct ColliderSettings {
    Vec3 center{};            ///< offset of the shape in the object's local space (scaled with it)
    bool isTrigger = false;   ///< overlaps are reported (OnTriggerEnter) but never pushed apart
    float friction = 0.6f;    ///< Coulomb coefficient
    float bounciness = 0.0f;  ///< restitution, 0 = no bounce
};

}  // namespace zb
