/*
 * Holds a box's full extents, reports them as a ColliderShape on request and announces a new size
 * through ShapeChanged.
 */
#include "engine/physics/BoxCollider.h"

namespace zb {

BoxCollider::BoxCollider(Vec3 size, ColliderSettings settings) : Collider(settings), _size(size) {}

void BoxCollider::SetSize(const Vec3& size) {
    _size = size;
    ShapeChanged();
}

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.size = _size;
    return s;
}

}  // namespace zb
