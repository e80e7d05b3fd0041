#pragma once
// Private to engine/physics: the Bullet constraint that holds a ConfigurableJoint's axes.
#include <memory>

#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>
#include <LinearMath/btVector3.h>

#include "engine/math/Vec3.h"

namespace zb {
class ConfigurableJoint;
}

namespace zb::detail {

/// Bullet's default 0.2 lets a swinging limb drift ~7 cm off its socket at 50 Hz; 0.8 keeps it
/// within ~2 cm. Contacts keep the world default.
inline constexpr float kJointErp = 0.8f;

/// True when all three linear axes are locked: the joint's DriveConstraint then holds the pivots
/// together (LockPivots) and MakeJointConstraint leaves the linear axes to it.
bool LinearLocked(const ConfigurableJoint& joint);
/// The joint's pivots in A's and B's centre-of-mass frames.
btVector3 PivotInA(const ConfigurableJoint& joint, const Vec3& comA);
btVector3 PivotInB(const ConfigurableJoint& joint, const Vec3& comB);

/// The angular limits of `joint` between A (connected body, or Bullet's fixed body) and B, from
/// the frames it measured at set-up, and its linear limits unless LinearLocked; `comA`/`comB`
/// are the bodies' centre-of-mass offsets. Nothing left to hold (free angular axes on a free or
/// locked-linear joint) gives nullptr; anything else is a 6-DoF constraint with per-axis limits.
std::unique_ptr<btTypedConstraint> MakeJointConstraint(const ConfigurableJoint& joint, btRigidBody& rbA,
                                                       btRigidBody& rbB, const Vec3& comA, const Vec3& comB);

}  // namespace zb::detail
