#pragma once
// Private to engine/physics: Bullet shapes for our collider kinds.
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include "engine/physics/detail/Records.h"

namespace zb::detail {

/// (Re)creates the collider's Bullet shape from its geometry and its object's current scale.
/// Thin boxes get a margin they cannot swallow; meshes keep their own scaled copy of the points.
void BuildColliderShape(ColliderRecord& record);

/// Rough volume of a shape's local box, so compound bodies weight their parts.
float ShapeVolume(const btCollisionShape& shape);

}  // namespace zb::detail
