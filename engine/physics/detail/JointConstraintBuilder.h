#pragma once
// Private to engine/physics: the Bullet constraint that holds a ConfigurableJoint's axes.
#include <memory>

#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>

#include "engine/math/Vec3.h"

namespace zb {
class ConfigurableJoint;
}

namespace zb::detail {

/// Linear locks and angular limits of `joint` between A (connected body, or Bullet's fixed body)
/// and B, from the frames it measured at set-up; `comA`/`comB` are the bodies' centre-of-mass
/// offsets. Fully free joints need no constraint (nullptr); locked-linear, free-angular joints
/// are a point-to-point; anything else is a 6-DoF constraint with per-axis limits.
std::unique_ptr<btTypedConstraint> MakeJointConstraint(const ConfigurableJoint& joint, btRigidBody& rbA,
                                                       btRigidBody& rbB, const Vec3& comA, const Vec3& comB);

}  // namespace zb::detail
