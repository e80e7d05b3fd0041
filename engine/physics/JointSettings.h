#pragma once
#include "engine/math/Vec3.h"
#include "engine/physics/JointDrive.h"
#include "engine/physics/JointMotion.h"

namespace zb {

/// Set-up of a ConfigurableJoint. Axes and anchor are in the jointed body's local space; limits
/// are measured from the relative pose the bodies had when the joint was created.
struct JointSettings {
    Vec3 anchor{};                ///< pivot, local to the jointed body's object
    Vec3 axis{1, 0, 0};           ///< primary (twist) axis: angular X
    Vec3 secondaryAxis{0, 1, 0};  ///< angular Y; angular Z is their cross product
    JointMotion xMotion = JointMotion::Locked;
    JointMotion yMotion = JointMotion::Locked;
    JointMotion zMotion = JointMotion::Locked;
    JointMotion angularXMotion = JointMotion::Free;
    JointMotion angularYMotion = JointMotion::Free;
    JointMotion angularZMotion = JointMotion::Free;
    float linearLimit = 0.0f;         ///< m, for Limited linear axes (symmetric)
    float lowAngularXLimit = -45.0f;  ///< degrees
    float highAngularXLimit = 45.0f;  ///< degrees
    float angularYLimit = 45.0f;      ///< degrees, symmetric; kept under 80
    float angularZLimit = 45.0f;      ///< degrees, symmetric
    JointDrive drive{};               ///< angular drive toward targetRotation
    bool enableCollision = false;     ///< let the two jointed bodies collide with each other
};

}  // namespace zb
