#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/detail/AngularLimitGate.h"

namespace zb::detail {
namespace {

// The gate decides on its own reading of the joint's angles; it must be the joint's reading, bit
// for bit, or a limb right at a gate edge would arm differently from before.
TEST(AngularLimitGateTest, ReadsTheAnglesTheJointItselfComputes) {
    btSphereShape shape(0.1f);
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &shape, btVector3(0.01f, 0.01f, 0.01f));
    btRigidBody a(info), b(info);
    const btTransform frameA(btQuaternion(btVector3(0, 0, 1), 0.7f), btVector3(0.1f, 0.2f, 0));
    const btTransform frameB(btQuaternion(btVector3(1, 1, 0).normalized(), -0.4f), btVector3(0, -0.2f, 0));
    btGeneric6DofSpring2Constraint joint(a, b, frameA, frameB, RO_XYZ);
    const AngularLimitGate gate(joint);
    uint32_t seed = 12345;
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
    };
    for (int i = 0; i < 200; ++i) {
        auto pose = [&] {
            btVector3 axis(next(), next(), next());
            if (axis.length2() < 1e-4f) axis = btVector3(0, 1, 0);
            return btTransform(btQuaternion(axis.normalized(), next() * 3.1f),
                               btVector3(next(), next(), next()));
        };
        a.setCenterOfMassTransform(pose());
        b.setCenterOfMassTransform(pose());
        const btVector3 ours = gate.Angles();
        joint.calculateTransforms();
        for (int k = 0; k < 3; ++k) ASSERT_EQ(ours[k], joint.getAngle(k)) << "pose " << i << " axis " << k;
    }
}

// A joint whose only rows are gated limits (its pivot lock lives in the drive constraint) is
// switched off while the limb is mid-range and back on as it nears an end.
TEST(AngularLimitGateTest, SwitchesALimitsOnlyJointOffMidRangeAndOnNearAnEnd) {
    btSphereShape shape(0.1f);
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &shape, btVector3(0.01f, 0.01f, 0.01f));
    btRigidBody a(info), b(info);
    btGeneric6DofSpring2Constraint joint(a, b, btTransform::getIdentity(), btTransform::getIdentity(),
                                         RO_XYZ);
    for (int axis = 0; axis < 3; ++axis) joint.setLimit(axis, 1, -1);  // linear free
    joint.setLimit(3, -0.5f, 0.5f);
    joint.setLimit(4, -0.3f, 0.3f);
    joint.setLimit(5, -0.3f, 0.3f);
    AngularLimitGate gate(joint);
    ASSERT_TRUE(gate.any());
    gate.Update(0.02f);
    EXPECT_FALSE(joint.isEnabled()) << "at rest, far from every end";
    b.setCenterOfMassTransform(btTransform(btQuaternion(btVector3(1, 0, 0), 0.45f)));
    gate.Update(0.02f);
    EXPECT_TRUE(joint.isEnabled()) << "near the end of its twist";
    b.setCenterOfMassTransform(btTransform::getIdentity());
    b.setAngularVelocity(btVector3(0, 0, 30));  // spinning fast: near enough to arm already
    gate.Update(0.02f);
    EXPECT_TRUE(joint.isEnabled());
    b.setAngularVelocity(btVector3(0, 0, 0));
    gate.Update(0.02f);
    EXPECT_FALSE(joint.isEnabled());

    btGeneric6DofSpring2Constraint withLock(a, b, btTransform::getIdentity(), btTransform::getIdentity(),
                                            RO_XYZ);
    for (int axis = 0; axis < 3; ++axis) withLock.setLimit(axis, 1, -1);
    withLock.setLimit(3, -0.5f, 0.5f);
    withLock.setLimit(4, 0, 0);  // a locked axis has its row whatever the angles
    withLock.setLimit(5, 1, -1);
    AngularLimitGate locked(withLock);
    locked.Update(0.02f);
    EXPECT_TRUE(withLock.isEnabled());
}

}  // namespace
}  // namespace zb::detail
