#include "engine/physics/detail/AngularLimitGate.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>

namespace zb::detail {
namespace {
// Radians kept as a cushion beyond what the relative spin covers in kLookAheadSteps steps.
constexpr float kCushion = 0.1f;
constexpr float kLookAheadSteps = 2.0f;
}  // namespace

AngularLimitGate::AngularLimitGate(btGeneric6DofSpring2Constraint& joint) : _joint(joint) {
    btVector3 lo, hi;
    joint.getAngularLowerLimit(lo);
    joint.getAngularUpperLimit(hi);
    for (int i = 0; i < 3; ++i)
        if (lo[i] < hi[i]) _axes[_count++] = {i, lo[i], hi[i], true};
}

void AngularLimitGate::Update(float dt) {
    if (_count == 0) return;
    _joint.calculateTransforms();
    const btVector3 spin = _joint.getRigidBodyB().getAngularVelocity() - _joint.getRigidBodyA().getAngularVelocity();
    const float margin = kCushion + spin.length() * dt * kLookAheadSteps;
    for (int k = 0; k < _count; ++k) {
        Axis& a = _axes[k];
        const float angle = _joint.getAngle(a.index);
        const bool near = angle < a.lo + margin || angle > a.hi - margin;
        if (near == a.armed) continue;
        a.armed = near;
        if (near)
            _joint.setLimit(3 + a.index, a.lo, a.hi);
        else
            _joint.setLimit(3 + a.index, 1, -1);  // lower above upper: free, no rows
    }
}

}  // namespace zb::detail
