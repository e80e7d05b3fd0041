#pragma once
// Private to engine/physics: the angular drive of ConfigurableJoint as solver rows, and the ball
// lock of a joint whose linear axes are all locked.
#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>
#include <LinearMath/btQuaternion.h>

#include "engine/physics/JointDrive.h"

namespace zb::detail {

/// Three angular rows that pull body B's rotation relative to A toward a goal, as an implicit
/// spring-damper solved together with gravity, contacts and the other joints (so a limb holds
/// its pose against its own weight instead of sagging, and any spring is stable at 50 Hz).
/// Per row: target velocity θ·kp/(kp·dt + kd), softness 1/(dt·(kp·dt + kd)) and an impulse cap
/// of maximumForce·dt.
/// With LockPivots it also holds the two pivots together (three point-to-point rows), so a limb
/// costs the solver one constraint instead of a drive and a joint.
class DriveConstraint : public btTypedConstraint {
public:
    DriveConstraint(btRigidBody& a, btRigidBody& b, const JointDrive& drive);

    /// Goal rotation of B relative to A (A's frame; world when A is the fixed body).
    void SetGoal(const btQuaternion& relative) { _goal = relative; }
    void SetDrive(const JointDrive& drive) { _drive = drive; }
    /// Pivots in each body's centre-of-mass frame; `erp` is the share of drift corrected a step.
    void LockPivots(const btVector3& pivotInA, const btVector3& pivotInB, float erp);

    void buildJacobian() override {}
    void getInfo1(btConstraintInfo1* info) override;
    void getInfo2(btConstraintInfo2* info) override;
    void setParam(int, btScalar, int) override {}
    btScalar getParam(int, int) const override { return 0; }

private:
    bool driving() const;
    void LockRows(btConstraintInfo2* info) const;
    void DriveRows(btConstraintInfo2* info, int first) const;

    JointDrive _drive;
    btQuaternion _goal = btQuaternion::getIdentity();
    bool _locked = false;
    btVector3 _pivotInA{0, 0, 0};
    btVector3 _pivotInB{0, 0, 0};
    float _erp = 0.2f;
};

}  // namespace zb::detail
