#pragma once
// Private to engine/physics: the angular drive of ConfigurableJoint as solver rows.
#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>
#include <LinearMath/btQuaternion.h>

#include "engine/physics/JointDrive.h"

namespace zb::detail {

/// Three angular rows that pull body B's rotation relative to A toward a goal, as an implicit
/// spring-damper solved together with gravity, contacts and the other joints (so a limb holds
/// its pose against its own weight instead of sagging, and any spring is stable at 50 Hz).
/// Per row: target velocity θ·kp/(kp·dt + kd), softness 1/(dt·(kp·dt + kd)) and an impulse cap
/// of maximumForce·dt.
class DriveConstraint : public btTypedConstraint {
public:
    DriveConstraint(btRigidBody& a, btRigidBody& b, const JointDrive& drive);

    /// Goal rotation of B relative to A (A's frame; world when A is the fixed body).
    void SetGoal(const btQuaternion& relative) { _goal = relative; }
    void SetDrive(const JointDrive& drive) { _drive = drive; }

    void buildJacobian() override {}
    void getInfo1(btConstraintInfo1* info) override;
    void getInfo2(btConstraintInfo2* info) override;
    void setParam(int, btScalar, int) override {}
    btScalar getParam(int, int) const override { return 0; }

private:
    JointDrive _drive;
    btQuaternion _goal = btQuaternion::getIdentity();
};

}  // namespace zb::detail
