#pragma once
#include "engine/physics/Collider.h"

namespace zb {

/// A capsule along one local axis; `height` runs end to end, caps included.
class CapsuleCollider : public Collider {
public:
    enum Direction { X = 0, Y = 1, Z = 2 };

    explicit CapsuleCollider(float radius = 0.5f, float height = 2.0f, Direction direction = Y,
                             ColliderSettings settings = {});

    float radius() const { return _radius; }
    float height() const { return _height; }
    Direction direction() const { return _direction; }
    void SetDimensions(float radius, float height, Direction direction);
    ColliderShape shape() const override;

private:
    float _radius;
    float _height;
    Direction _direction;
};

}  // namespace zb
