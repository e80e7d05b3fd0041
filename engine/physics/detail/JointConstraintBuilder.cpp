/*
 * Turns a joint's motion settings into a six-axis Bullet constraint, axes 0 to 2 linear and 3 to 5
 * angular, or into nullptr when no axis needs a row here. It relies on Bullet's limit convention:
 * equal bounds lock an axis, and a lower bound above the upper one frees it.
 */
#include "engine/physics/detail/JointConstraintBuilder.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/detail/BulletMath.h"

namespace zb::detail {

bool LinearLocked(const ConfigurableJoint& jc) {
    const JointSettings& s = jc.settings();
    return s.xMotion == JointMotion::Locked && s.yMotion == JointMotion::Locked &&
           s.zMotion == JointMotion::Locked;
}

btVector3 PivotInA(const ConfigurableJoint& jc, const Vec3& comA) {
    // Bullet places a body's origin at its centre of mass, so the offset comes off the anchor: an
    // anchor at y = 1 with the centre at y = 0.4 gives 0.6.
    return ToBt(jc.anchorInConnected() - comA);
}
btVector3 PivotInB(const ConfigurableJoint& jc, const Vec3& comB) {
    return ToBt(jc.anchorInBody() - comB);
}

std::unique_ptr<btTypedConstraint> MakeJointConstraint(const ConfigurableJoint& jc, btRigidBody& rbA,
                                                       btRigidBody& rbB, const Vec3& comA, const Vec3& comB) {
    const JointSettings& s = jc.settings();
    const bool linearLocked = LinearLocked(jc);
    const bool angularFree = s.angularXMotion == JointMotion::Free && s.angularYMotion == JointMotion::Free &&
                             s.angularZMotion == JointMotion::Free;
    const bool linearFree =
        s.xMotion == JointMotion::Free && s.yMotion == JointMotion::Free && s.zMotion == JointMotion::Free;
    // Drive only, or a ball joint whose lock the drive constraint carries: no rows here.
    if (angularFree && (linearFree || linearLocked)) return nullptr;

    btTransform frameA(ToBt(jc.frameInConnected()), PivotInA(jc, comA));
    btTransform frameB(ToBt(jc.frameInBody()), PivotInB(jc, comB));
    auto c = std::make_unique<btGeneric6DofSpring2Constraint>(rbA, rbB, frameA, frameB, RO_XYZ);
    // With all three axes locked, each one falls through to the last branch and is left free, so
    // the pivots are not held by two constraints at once.
    auto linear = [&](JointMotion m, int axis) {
        if (m == JointMotion::Locked && !linearLocked)
            c->setLimit(axis, 0, 0);
        else if (m == JointMotion::Limited)
            c->setLimit(axis, -s.linearLimit, s.linearLimit);
        else
            c->setLimit(axis, 1, -1);
    };
    linear(s.xMotion, 0);
    linear(s.yMotion, 1);
    linear(s.zMotion, 2);
    constexpr float kDeg = 0.017453292519943295f;
    constexpr float kMiddleMax = 1.4f;  // Euler decomposition breaks down near ±90° on Y
    // `lo` must not exceed `hi`, or the axis would come out free. The twist call below therefore
    // swaps the bounds as it negates them: limits of -20° and 70° become -70° and 20°.
    auto angular = [&](JointMotion m, int axis, float lo, float hi) {
        if (m == JointMotion::Locked)
            c->setLimit(axis, 0, 0);
        else if (m == JointMotion::Limited)
            c->setLimit(axis, lo, hi);
        else
            c->setLimit(axis, 1, -1);
    };
    for (int axis = 0; axis < 6; ++axis) c->setParam(BT_CONSTRAINT_STOP_ERP, kJointErp, axis);
    // A negative setting counts by its size, and a 90° limit is cut to 1.4 rad, about 80°.
    float y = std::min(std::fabs(s.angularYLimit) * kDeg, kMiddleMax);
    float z = std::fabs(s.angularZLimit) * kDeg;
    // Bullet measures the twist of B against A with the opposite sign to ours.
    angular(s.angularXMotion, 3, -std::max(s.lowAngularXLimit, s.highAngularXLimit) * kDeg,
            -std::min(s.lowAngularXLimit, s.highAngularXLimit) * kDeg);
    angular(s.angularYMotion, 4, -y, y);
    angular(s.angularZMotion, 5, -z, z);
    return c;
}

}  // namespace zb::detail
