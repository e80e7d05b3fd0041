/*
 * Turns a joint's angular limits on near the ends of their range and off elsewhere, and disables
 * the whole joint when nothing is left for it to solve. The constructor copies limits, frames and
 * the enabled state once, so later changes made directly on the joint go unnoticed. Update must
 * run before the step it is meant to affect.
 */
#include "engine/physics/detail/AngularLimitGate.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>

namespace zb::detail {
namespace {
// Radians kept as a cushion beyond what the relative spin covers in kLookAheadSteps steps.
constexpr float kCushion = 0.1f;
constexpr float kLookAheadSteps = 2.0f;
}  // namespace

AngularLimitGate::AngularLimitGate(btGeneric6DofSpring2Constraint& joint)
    : _joint(joint),
      _a(joint.getRigidBodyA()),
      _b(joint.getRigidBodyB()),
      _frameA(joint.getFrameOffsetA().getBasis()),
      _frameB(joint.getFrameOffsetB().getBasis()),
      _xyz(joint.getRotationOrder() == RO_XYZ),
      _enabled(joint.isEnabled()) {
    btVector3 lo, hi;
    joint.getAngularLowerLimit(lo);
    joint.getAngularUpperLimit(hi);
    for (int i = 0; i < 3; ++i) {
        // Equal ends are a lock and lower above upper is a free axis, so neither is gated. The
        // list is packed, which is why each entry keeps its axis index.
        if (lo[i] < hi[i]) _axes[_count++] = {i, lo[i], hi[i], true};
        _alwaysOn |= lo[i] == hi[i];
    }
    btVector3 linearLo, linearHi;
    joint.getLinearLowerLimit(linearLo);
    joint.getLinearUpperLimit(linearHi);
    for (int i = 0; i < 3; ++i) _alwaysOn |= linearLo[i] <= linearHi[i];
}

btVector3 AngularLimitGate::Angles() const {
    // For other rotation orders the angles come from Bullet itself, at the cost of its full
    // transform pass.
    if (!_xyz) {
        _joint.calculateTransforms();
        return btVector3(_joint.getAngle(0), _joint.getAngle(1), _joint.getAngle(2));
    }
    // The same products and decomposition as the joint's own angle pass.
    const btMatrix3x3 a = _a.getCenterOfMassTransform().getBasis() * _frameA;
    const btMatrix3x3 b = _b.getCenterOfMassTransform().getBasis() * _frameB;
    btVector3 angles;
    btGeneric6DofSpring2Constraint::matrixToEulerXYZ(a.inverse() * b, angles);
    return angles;
}

void AngularLimitGate::Update(float dt) {
    if (_count == 0) return;
    const btVector3 angles = Angles();
    const btVector3 spin = _b.getAngularVelocity() - _a.getAngularVelocity();
    // A relative spin of 6 rad/s at dt 0.02 gives 0.1 + 6 * 0.02 * 2 = 0.34 rad, so a range of -1
    // to 1 is armed below -0.66 and above 0.66.
    const float margin = kCushion + spin.length() * dt * kLookAheadSteps;
    bool anyArmed = false;
    for (int k = 0; k < _count; ++k) {
        Axis& a = _axes[k];
        const float angle = angles[a.index];
        const bool near = angle < a.lo + margin || angle > a.hi - margin;
        anyArmed |= near;
        // Bullet numbers the linear axes 0 to 2 and the angular ones 3 to 5, hence the 3 added to
        // the index below.
        if (near == a.armed) continue;
        a.armed = near;
        if (near)
            _joint.setLimit(3 + a.index, a.lo, a.hi);
        else
            _joint.setLimit(3 + a.index, 1, -1);  // lower above upper: free, no rows
    }
    const bool enabled = _alwaysOn || anyArmed;
    if (enabled == _enabled) return;
    _enabled = enabled;
    _joint.setEnabled(enabled);
}

}  // namespace zb::detail
