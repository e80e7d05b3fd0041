#pragma once
// Private to engine/physics: keeping Bullet bodies and scene Transforms in step.
#include <vector>

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/physics/detail/Records.h"

namespace zb::detail {

/// True when a pose moved by more than rounding (1e-5 m, or a hair of rotation).
bool PoseChanged(const Vec3& p, const Quat& q, const Vec3& lastP, const Quat& lastQ);

/// World pose of a body's Transform. A limb hanging straight under its parent limb is computed
/// from the parent's pose of this pass instead of walking the whole chain again.
void ReadPose(const BodyRecord& body, Vec3& p, Quat& q);
/// Sets the Transform to a world pose (same shortcut) and remembers it as the body's last pose.
void WritePose(BodyRecord& body, const Vec3& p, const Quat& q);

/// Before a step, parents first: kinematic bodies take their Transform (or move target) as the
/// pose to reach; a dynamic body whose Transform was moved is teleported; bodies dragged by a
/// parent that moved through physics are put back; layer changes refresh the broadphase. A limb
/// whose Transform still holds what the last write-back put there is left alone unread.
void SyncBodiesFromTransforms(const std::vector<BodyRecord*>& ordered, btDiscreteDynamicsWorld& world,
                              const LayerMatrix& layers);
/// After a step, parents first: awake dynamic bodies write their pose to their Transforms.
void WriteBackPoses(const std::vector<BodyRecord*>& ordered);
/// A static collider or trigger follows its Transform; `refreshAabb` also re-boxes it at once
/// (riding triggers are otherwise re-boxed by the step).
void SyncColliderPose(ColliderRecord& collider, bool refreshAabb, btDiscreteDynamicsWorld& world,
                      const LayerMatrix& layers);

}  // namespace zb::detail
