/*
 * Describes a sphere by its unscaled radius, and calls ShapeChanged after storing a new one so
 * that shape() already returns it.
 */
#include "engine/physics/SphereCollider.h"

namespace zb {

SphereCollider::SphereCollider(float radius, ColliderSettings settings)
    : Collider(settings), _radius(radius) {}

void SphereCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.radius = _radius;
    return s;
}

}  // namespace zb
