#include "engine/physics/detail/DriveConstraint.h"

#include <cmath>

#include <BulletDynamics/Dynamics/btRigidBody.h>

namespace zb::detail {

DriveConstraint::DriveConstraint(btRigidBody& a, btRigidBody& b, const JointDrive& drive)
    : btTypedConstraint(D6_CONSTRAINT_TYPE, a, b), _drive(drive) {}

void DriveConstraint::getInfo1(btConstraintInfo1* info) {
    bool active = (_drive.spring > 0 || _drive.damper > 0) && !m_rbB.isStaticOrKinematicObject();
    info->m_numConstraintRows = active ? 3 : 0;
    info->nub = active ? 3 : 6;
}

void DriveConstraint::getInfo2(btConstraintInfo2* info) {
    const float dt = 1.0f / info->fps;
    const float kp = _drive.spring;
    const float kd = _drive.damper;
    const float c = kp * dt + kd;

    btQuaternion goal = m_rbA.getOrientation() * _goal;
    btQuaternion err = goal * m_rbB.getOrientation().inverse();
    if (err.w() < 0) err = -err;  // shortest way round
    btVector3 v(err.x(), err.y(), err.z());
    float s = v.length();
    btVector3 theta = s > 1e-6f ? v * (2.0f * std::atan2(s, err.w()) / s) : v * 2.0f;

    const bool aMoves = !m_rbA.isStaticOrKinematicObject();
    const btMatrix3x3& invA = m_rbA.getInvInertiaTensorWorld();
    const btMatrix3x3& invB = m_rbB.getInvInertiaTensorWorld();
    const float cap = std::isfinite(_drive.maximumForce) ? _drive.maximumForce * dt : SIMD_INFINITY;
    const int skip = info->rowskip;
    for (int i = 0; i < 3; ++i) {
        btVector3 axis(0, 0, 0);
        axis[i] = 1;
        const int r = i * skip;
        for (int k = 0; k < 3; ++k) {
            info->m_J1linearAxis[r + k] = 0;
            info->m_J1angularAxis[r + k] = -axis[k];
            info->m_J2angularAxis[r + k] = axis[k];
            if (info->m_J2linearAxis) info->m_J2linearAxis[r + k] = 0;
        }
        // The solver's CFM is relative to the row's effective mass, so divide by it.
        float w = axis.dot(invB * axis) + (aMoves ? axis.dot(invA * axis) : 0.0f);
        info->m_constraintError[r] = c > 0 ? theta[i] * kp / c : 0.0f;
        info->cfm[r] = (c > 0 && w > 1e-12f) ? 1.0f / (dt * c * w) : 0.0f;
        info->m_lowerLimit[r] = -cap;
        info->m_upperLimit[r] = cap;
    }
}

}  // namespace zb::detail
