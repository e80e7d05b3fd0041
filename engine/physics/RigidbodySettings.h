#pragma once
#include "engine/physics/CollisionDetectionMode.h"
#include "engine/physics/RigidbodyConstraints.h"

namespace zb {

/// Set-up of a Rigidbody; every field can also be changed later through the component.
struct RigidbodySettings {
    float mass = 1.0f;         ///< kg, > 0
    bool isKinematic = false;  ///< moved by its Transform, pushes dynamic bodies, ignores forces
    bool useGravity = true;
    float drag = 0.0f;          ///< linear damping, 1/s
    float angularDrag = 0.05f;  ///< angular damping, 1/s
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    CollisionDetectionMode collisionDetection = CollisionDetectionMode::Discrete;
    /// Characters keep this off: a sleeping limb ignores new drive targets.
    bool sleepingAllowed = true;
    /// Bodies sharing a non-zero group never collide with each other (one character's limbs).
    int collisionGroup = 0;
};

}  // namespace zb
