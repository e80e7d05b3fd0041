/*
 * Keeps a capsule's radius, height and axis and hands them out as a ColliderShape.
 */
#include "engine/physics/CapsuleCollider.h"

namespace zb {

CapsuleCollider::CapsuleCollider(float radius, float height, Direction direction, ColliderSettings settings)
    : Collider(settings), _radius(radius), _height(height), _direction(direction) {}

void CapsuleCollider::SetDimensions(float radius, float height, Direction direction) {
    _radius = radius;
    _height = height;
    _direction = direction;
    // One call after all three fields are set, so no half-changed capsule is announced.
    ShapeChanged();
}

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.radius = _radius;
    s.height = _height;
    // The unscoped enum converts to the int axis index, so Y becomes 1.
    s.direction = _direction;
    return s;
}

}  // namespace zb
