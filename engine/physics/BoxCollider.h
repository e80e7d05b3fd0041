#pragma once
#include "engine/physics/Collider.h"

namespace zb {

/// An axis-aligned box in the object's local space.
class BoxCollider : public Collider {
public:
    explicit BoxCollider(Vec3 size = {1, 1, 1}, ColliderSettings settings = {});

    const Vec3& size() const { return _size; }
    /// Full extents, m.
    void SetSize(const Vec3& size);
    ColliderShape shape() const override;

private:
    Vec3 _size;
};

}  // namespace zb
