#pragma once
#include "engine/physics/Collider.h"

namespace zb {

/// A sphere; takes the largest axis of the object's scale.
class SphereCollider : public Collider {
public:
    explicit SphereCollider(float radius = 0.5f, ColliderSettings settings = {});

    float radius() const { return _radius; }
    void SetRadius(float radius);
    ColliderShape shape() const override;

private:
    float _radius;
};

}  // namespace zb
