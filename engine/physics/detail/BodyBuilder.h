#pragma once
// Private to engine/physics: turning a Rigidbody's colliders and settings into a btRigidBody.
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/physics/detail/Records.h"

namespace zb::detail {

/// The body's shape from its solid colliders at the pivot pose: the collider's own shape when it
/// is the only one and unrotated (the centre of mass moves to its centre), else a compound with
/// children around their volume-weighted centre; no solids gives `empty` and a small ball's
/// inertia. Sets the body's comOffset, localInertia, compound and each solid's childIndex.
btCollisionShape* BuildBodyShape(BodyRecord& body, btCollisionShape& empty, const Vec3& pivotPos,
                                 const Quat& pivotRot, float mass);

/// Kinematic or dynamic flags and mass, gravity, drag, frozen axes and continuous detection,
/// from the component's settings. The body must be out of the world while this runs.
void ApplyBodySettings(BodyRecord& body, const Vec3& gravity);

}  // namespace zb::detail
