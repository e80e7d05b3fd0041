#include "engine/physics/detail/LaneSolver.h"

#include <cstring>

namespace zb::detail {
namespace {

// GCC and Clang lower this to SSE on x86 and NEON on ARM.
typedef float Lanes __attribute__((vector_size(16)));

Lanes Load(const btVector3& v) {
    Lanes r;
    std::memcpy(&r, v.m_floats, sizeof r);
    return r;
}

void Store(btVector3& v, Lanes r) {
    std::memcpy(v.m_floats, &r, sizeof r);
}

// Four dot products at once from their lane products, each summed in btVector3::dot's order
// (x + y, then + z) so it rounds the same; the fourth lanes are never read.
Lanes Dot3x4(Lanes p0, Lanes p1, Lanes p2, Lanes p3) {
    const Lanes xy01 = __builtin_shufflevector(p0, p1, 0, 4, 1, 5);
    const Lanes xy23 = __builtin_shufflevector(p2, p3, 0, 4, 1, 5);
    const Lanes zw01 = __builtin_shufflevector(p0, p1, 2, 6, 3, 7);
    const Lanes zw23 = __builtin_shufflevector(p2, p3, 2, 6, 3, 7);
    const Lanes x = __builtin_shufflevector(xy01, xy23, 0, 1, 4, 5);
    const Lanes y = __builtin_shufflevector(xy01, xy23, 2, 3, 6, 7);
    const Lanes z = __builtin_shufflevector(zw01, zw23, 0, 1, 4, 5);
    return x + y + z;
}

inline void Apply(btSolverBody& body, const btVector3& normal, const btVector3& angular, float impulse) {
    if (!body.m_originalBody) return;
    const Lanes lin = Load(normal) * Load(body.internalGetInvMass()) * impulse * Load(body.m_linearFactor);
    const Lanes ang = Load(angular) * (impulse * Load(body.m_angularFactor));
    Store(body.m_deltaLinearVelocity, Load(body.m_deltaLinearVelocity) + lin);
    Store(body.m_deltaAngularVelocity, Load(body.m_deltaAngularVelocity) + ang);
}

template <bool kUpper>
inline btScalar SolveRow(btSolverBody& a, btSolverBody& b, const btSolverConstraint& c) {
    float impulse = c.m_rhs - float(c.m_appliedImpulse) * c.m_cfm;
    const Lanes d = Dot3x4(Load(c.m_contactNormal1) * Load(a.m_deltaLinearVelocity),
                           Load(c.m_relpos1CrossNormal) * Load(a.m_deltaAngularVelocity),
                           Load(c.m_contactNormal2) * Load(b.m_deltaLinearVelocity),
                           Load(c.m_relpos2CrossNormal) * Load(b.m_deltaAngularVelocity));
    const float va = d[0] + d[1];
    const float vb = d[2] + d[3];
    impulse -= va * c.m_jacDiagABInv;
    impulse -= vb * c.m_jacDiagABInv;
    const float sum = float(c.m_appliedImpulse) + impulse;
    if (sum < c.m_lowerLimit) {
        impulse = c.m_lowerLimit - c.m_appliedImpulse;
        c.m_appliedImpulse = c.m_lowerLimit;
    } else if (kUpper && sum > c.m_upperLimit) {
        impulse = c.m_upperLimit - c.m_appliedImpulse;
        c.m_appliedImpulse = c.m_upperLimit;
    } else {
        c.m_appliedImpulse = sum;
    }
    Apply(a, c.m_contactNormal1, c.m_angularComponentA, impulse);
    Apply(b, c.m_contactNormal2, c.m_angularComponentB, impulse);
    return static_cast<btScalar>(impulse * (1. / c.m_jacDiagABInv));  // Bullet's double division
}

}  // namespace

btScalar LaneSolver::SolveRowGeneric(btSolverBody& a, btSolverBody& b, const btSolverConstraint& c) {
    return SolveRow<true>(a, b, c);
}

btScalar LaneSolver::SolveRowLowerLimit(btSolverBody& a, btSolverBody& b, const btSolverConstraint& c) {
    return SolveRow<false>(a, b, c);
}

btScalar LaneSolver::solveSingleIteration(int iteration, btCollisionObject** bodies, int numBodies,
                                          btPersistentManifold** manifolds, int numManifolds,
                                          btTypedConstraint** constraints, int numConstraints,
                                          const btContactSolverInfo& info, btIDebugDraw* debugDrawer) {
    if (info.m_solverMode & (SOLVER_RANDMIZE_ORDER | SOLVER_INTERLEAVE_CONTACT_AND_FRICTION_CONSTRAINTS))
        return btSequentialImpulseConstraintSolver::solveSingleIteration(iteration, bodies, numBodies,
                                                                         manifolds, numManifolds, constraints,
                                                                         numConstraints, info, debugDrawer);
    float residual = 0;
    auto keep = [&residual](float r) {
        r *= r;
        residual = residual > r ? residual : r;  // btMax
    };
    auto bodyPool = [this] { return m_tmpSolverBodyPool.size() > 0 ? &m_tmpSolverBodyPool[0] : nullptr; };
    btSolverBody* pool = bodyPool();
    for (int j = 0, n = m_tmpSolverNonContactConstraintPool.size(); j < n; ++j) {
        const btSolverConstraint& c = m_tmpSolverNonContactConstraintPool[m_orderNonContactConstraintPool[j]];
        if (iteration < c.m_overrideNumSolverIterations)
            keep(SolveRow<true>(pool[c.m_solverBodyIdA], pool[c.m_solverBodyIdB], c));
    }
    if (iteration >= info.m_numIterations) return residual;
    for (int j = 0; j < numConstraints; ++j) {
        btTypedConstraint* t = constraints[j];
        if (!t->isEnabled()) continue;
        const int a = getOrInitSolverBody(t->getRigidBodyA(), info.m_timeStep);
        const int b = getOrInitSolverBody(t->getRigidBodyB(), info.m_timeStep);
        t->solveConstraintObsolete(m_tmpSolverBodyPool[a], m_tmpSolverBodyPool[b], info.m_timeStep);
    }
    pool = bodyPool();  // the look-ups above may have grown it
    for (int j = 0, n = m_tmpSolverContactConstraintPool.size(); j < n; ++j) {
        const btSolverConstraint& c = m_tmpSolverContactConstraintPool[m_orderTmpConstraintPool[j]];
        keep(SolveRow<false>(pool[c.m_solverBodyIdA], pool[c.m_solverBodyIdB], c));
    }
    for (int j = 0, n = m_tmpSolverContactFrictionConstraintPool.size(); j < n; ++j) {
        btSolverConstraint& c = m_tmpSolverContactFrictionConstraintPool[m_orderFrictionConstraintPool[j]];
        const float total = m_tmpSolverContactConstraintPool[c.m_frictionIndex].m_appliedImpulse;
        if (total > 0) {
            c.m_lowerLimit = -(c.m_friction * total);
            c.m_upperLimit = c.m_friction * total;
            keep(SolveRow<true>(pool[c.m_solverBodyIdA], pool[c.m_solverBodyIdB], c));
        }
    }
    for (int j = 0, n = m_tmpSolverContactRollingFrictionConstraintPool.size(); j < n; ++j) {
        btSolverConstraint& c = m_tmpSolverContactRollingFrictionConstraintPool[j];
        const float total = m_tmpSolverContactConstraintPool[c.m_frictionIndex].m_appliedImpulse;
        if (total > 0) {
            float magnitude = c.m_friction * total;
            if (magnitude > c.m_friction) magnitude = c.m_friction;
            c.m_lowerLimit = -magnitude;
            c.m_upperLimit = magnitude;
            keep(SolveRow<true>(pool[c.m_solverBodyIdA], pool[c.m_solverBodyIdB], c));
        }
    }
    return residual;
}

btScalar LaneSolver::solveGroupCacheFriendlySetup(btCollisionObject** bodies, int numBodies,
                                                  btPersistentManifold** manifolds, int numManifolds,
                                                  btTypedConstraint** constraints, int numConstraints,
                                                  const btContactSolverInfo& info,
                                                  btIDebugDraw* debugDrawer) {
    const btScalar result = btSequentialImpulseConstraintSolver::solveGroupCacheFriendlySetup(
        bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info, debugDrawer);
    setConstraintRowSolverGeneric(&SolveRowGeneric);
    setConstraintRowSolverLowerLimit(&SolveRowLowerLimit);
    return result;
}

}  // namespace zb::detail
