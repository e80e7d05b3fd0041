#include "engine/physics/detail/JointConstraintBuilder.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/detail/BulletMath.h"

namespace zb::detail {
namespace {
// Bullet's default 0.2 lets a swinging limb drift ~7 cm off its socket at 50 Hz; 0.8 keeps it
// within ~2 cm. Contacts keep the world default.
constexpr float kJointErp = 0.8f;
}  // namespace

std::unique_ptr<btTypedConstraint> MakeJointConstraint(const ConfigurableJoint& jc, btRigidBody& rbA,
                                                       btRigidBody& rbB, const Vec3& comA, const Vec3& comB) {
    const JointSettings& s = jc.settings();

    bool linearLocked = s.xMotion == JointMotion::Locked && s.yMotion == JointMotion::Locked &&
                        s.zMotion == JointMotion::Locked;
    bool linearFree = s.xMotion == JointMotion::Free && s.yMotion == JointMotion::Free && s.zMotion == JointMotion::Free;
    bool angularFree = s.angularXMotion == JointMotion::Free && s.angularYMotion == JointMotion::Free &&
                       s.angularZMotion == JointMotion::Free;
    const btVector3 pivotB = ToBt(jc.anchorInBody() - comB);
    const btVector3 pivotA = ToBt(jc.anchorInConnected() - comA);

    std::unique_ptr<btTypedConstraint> out;
    if (linearFree && angularFree) {
        // Drive only: no solver rows at all.
    } else if (linearLocked && angularFree) {
        out = std::make_unique<btPoint2PointConstraint>(rbB, rbA, pivotB, pivotA);
        out->setParam(BT_CONSTRAINT_ERP, kJointErp);
    } else {
        btTransform frameA(ToBt(jc.frameInConnected()), pivotA);
        btTransform frameB(ToBt(jc.frameInBody()), pivotB);
        auto c = std::make_unique<btGeneric6DofSpring2Constraint>(rbA, rbB, frameA, frameB, RO_XYZ);
        auto linear = [&](JointMotion m, int axis) {
            if (m == JointMotion::Locked) c->setLimit(axis, 0, 0);
            else if (m == JointMotion::Limited) c->setLimit(axis, -s.linearLimit, s.linearLimit);
            else c->setLimit(axis, 1, -1);
        };
        linear(s.xMotion, 0);
        linear(s.yMotion, 1);
        linear(s.zMotion, 2);
        constexpr float kDeg = 0.017453292519943295f;
        constexpr float kMiddleMax = 1.4f;  // Euler decomposition breaks down near ±90° on Y
        auto angular = [&](JointMotion m, int axis, float lo, float hi) {
            if (m == JointMotion::Locked) c->setLimit(axis, 0, 0);
            else if (m == JointMotion::Limited) c->setLimit(axis, lo, hi);
            else c->setLimit(axis, 1, -1);
        };
        for (int axis = 0; axis < 6; ++axis) c->setParam(BT_CONSTRAINT_STOP_ERP, kJointErp, axis);
        float y = std::min(std::fabs(s.angularYLimit) * kDeg, kMiddleMax);
        float z = std::fabs(s.angularZLimit) * kDeg;
        // Bullet measures the twist of B against A with the opposite sign to ours.
        angular(s.angularXMotion, 3, -std::max(s.lowAngularXLimit, s.highAngularXLimit) * kDeg,
                -std::min(s.lowAngularXLimit, s.highAngularXLimit) * kDeg);
        angular(s.angularYMotion, 4, -y, y);
        angular(s.angularZMotion, 5, -z, z);
        out = std::move(c);
    }
    return out;
}

}  // namespace zb::detail
