#pragma once
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"

namespace zb {

namespace detail {
class PhysicsWorldImpl;
}

/// Adds the same force and torque to the Rigidbody on its object before every physics step,
/// while active and enabled. Relative values are in the body's local axes.
class ConstantForce : public Component {
public:
    explicit ConstantForce(Vec3 force = {}, Vec3 torque = {});
    ~ConstantForce() override;

    Vec3 force{};           ///< N, world axes
    Vec3 relativeForce{};   ///< N, body axes
    Vec3 torque{};          ///< N·m, world axes
    Vec3 relativeTorque{};  ///< N·m, body axes

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class detail::PhysicsWorldImpl;
    detail::PhysicsWorldImpl* _physics = nullptr;
    int _slot = -1;
};

}  // namespace zb
