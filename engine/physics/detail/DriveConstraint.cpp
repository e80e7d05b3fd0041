/*
 * Gives Bullet's solver up to six rows for a pair of bodies: three that hold their pivots
 * together, then three that turn B toward a goal orientation relative to A. The solver asks
 * getInfo1 how many rows to set aside and getInfo2 then fills them, so both rest on the same
 * tests, `_locked` and driving(). The drive rows start at row 3 behind a lock and at row 0 without
 * one.
 */
#include "engine/physics/detail/DriveConstraint.h"

#include <cmath>

#include <BulletDynamics/Dynamics/btRigidBody.h>

namespace zb::detail {

DriveConstraint::DriveConstraint(btRigidBody& a, btRigidBody& b, const JointDrive& drive)
    : btTypedConstraint(D6_CONSTRAINT_TYPE, a, b), _drive(drive) {}

void DriveConstraint::LockPivots(const btVector3& pivotInA, const btVector3& pivotInB, float erp) {
    _locked = true;
    _pivotInA = pivotInA;
    _pivotInB = pivotInB;
    _erp = erp;
}

bool DriveConstraint::driving() const {
    return (_drive.spring > 0 || _drive.damper > 0) && !m_rbB.isStaticOrKinematicObject();
}

void DriveConstraint::getInfo1(btConstraintInfo1* info) {
    const bool active = driving();
    // Has to equal the number of rows getInfo2 writes (0, 3 or 6), because the solver sizes its
    // row storage from it.
    info->m_numConstraintRows = (active ? 3 : 0) + (_locked ? 3 : 0);
    info->nub = _locked ? 3 : active ? 3 : 6;
}

void DriveConstraint::getInfo2(btConstraintInfo2* info) {
    int first = 0;
    if (_locked) {
        LockRows(info);
        first = 3;
    }
    if (driving()) DriveRows(info, first);
}

void DriveConstraint::LockRows(btConstraintInfo2* info) const {
    // The point-to-point rows: B's pivot follows A's, drift corrected at `_erp` a step.
    const int skip = info->rowskip;
    const btTransform& ta = m_rbA.getCenterOfMassTransform();
    const btTransform& tb = m_rbB.getCenterOfMassTransform();
    const btVector3 a = ta.getBasis() * _pivotInA;
    const btVector3 b = tb.getBasis() * _pivotInB;
    // Row j starts j * skip floats in, so these three entries are the diagonal of an identity
    // matrix. The row limits are not written here and stay as the solver preset them.
    info->m_J1linearAxis[0] = 1;
    info->m_J1linearAxis[skip + 1] = 1;
    info->m_J1linearAxis[2 * skip + 2] = 1;
    (-a).getSkewSymmetricMatrix(reinterpret_cast<btVector3*>(info->m_J1angularAxis),
                                reinterpret_cast<btVector3*>(info->m_J1angularAxis + skip),
                                reinterpret_cast<btVector3*>(info->m_J1angularAxis + 2 * skip));
    if (info->m_J2linearAxis) {
        info->m_J2linearAxis[0] = -1;
        info->m_J2linearAxis[skip + 1] = -1;
        info->m_J2linearAxis[2 * skip + 2] = -1;
    }
    b.getSkewSymmetricMatrix(reinterpret_cast<btVector3*>(info->m_J2angularAxis),
                             reinterpret_cast<btVector3*>(info->m_J2angularAxis + skip),
                             reinterpret_cast<btVector3*>(info->m_J2angularAxis + 2 * skip));
    // Turns a gap into the velocity that closes its `_erp` share in one step: at 50 Hz with 0.8, k
    // is 40, so a 0.01 m gap asks for 0.4 m/s, which covers 0.008 m in 0.02 s.
    const float k = info->fps * _erp;
    const btVector3 gap = (b + tb.getOrigin()) - (a + ta.getOrigin());
    for (int j = 0; j < 3; ++j) info->m_constraintError[j * skip] = k * gap[j];
}

void DriveConstraint::DriveRows(btConstraintInfo2* info, int first) const {
    const float dt = 1.0f / info->fps;
    const float kp = _drive.spring;
    const float kd = _drive.damper;
    const float c = kp * dt + kd;

    btQuaternion goal = m_rbA.getOrientation() * _goal;
    // The world-space rotation that takes B from where it is to the goal, hence the goal on the
    // left and B's inverse on the right.
    btQuaternion err = goal * m_rbB.getOrientation().inverse();
    if (err.w() < 0) err = -err;  // shortest way round
    btVector3 v(err.x(), err.y(), err.z());
    float s = v.length();
    // Rotation vector: axis times angle. Near zero the angle is about twice the vector part, which
    // avoids dividing by a vanishing length.
    btVector3 theta = s > 1e-6f ? v * (2.0f * std::atan2(s, err.w()) / s) : v * 2.0f;

    const bool aMoves = !m_rbA.isStaticOrKinematicObject();
    const btMatrix3x3& invA = m_rbA.getInvInertiaTensorWorld();
    const btMatrix3x3& invB = m_rbB.getInvInertiaTensorWorld();
    const float cap = std::isfinite(_drive.maximumForce) ? _drive.maximumForce * dt : SIMD_INFINITY;
    const int skip = info->rowskip;
    for (int i = 0; i < 3; ++i) {
        btVector3 axis(0, 0, 0);
        axis[i] = 1;
        const int r = (first + i) * skip;
        for (int k = 0; k < 3; ++k) {
            info->m_J1linearAxis[r + k] = 0;
            info->m_J1angularAxis[r + k] = -axis[k];
            info->m_J2angularAxis[r + k] = axis[k];
            if (info->m_J2linearAxis) info->m_J2linearAxis[r + k] = 0;
        }
        // The solver's CFM is relative to the row's effective mass, so divide by it.
        float w = axis.dot(invB * axis) + (aMoves ? axis.dot(invA * axis) : 0.0f);
        // With spring 100, damper 1 and dt 0.02, c is 3, so an error of 0.3 rad asks for 10 rad/s.
        info->m_constraintError[r] = c > 0 ? theta[i] * kp / c : 0.0f;
        info->cfm[r] = (c > 0 && w > 1e-12f) ? 1.0f / (dt * c * w) : 0.0f;
        info->m_lowerLimit[r] = -cap;
        info->m_upperLimit[r] = cap;
    }
}

}  // namespace zb::detail
