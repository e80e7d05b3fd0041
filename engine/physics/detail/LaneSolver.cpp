#include "engine/physics/detail/LaneSolver.h"

#include <cstring>
#include <type_traits>

namespace zb::detail {
namespace {

using Lanes = LaneSolver::Lanes;
using Velocities = LaneSolver::Velocities;
using Factors = LaneSolver::Factors;

// GCC and Clang lower the lane types to SSE on x86 and NEON on ARM.
Lanes Load(const btVector3& v) {
    Lanes r;
    std::memcpy(&r, v.m_floats, sizeof r);
    return r;
}

// Bullet's scalar code never writes a vector's fourth lane, so neither do we.
void Store3(btVector3& v, Lanes r) {
    std::memcpy(v.m_floats, &r, 3 * sizeof(float));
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

// btSolverBody::internalApplyImpulse.
inline void Apply(Velocities& v, const Factors& f, const btVector3& normal, const btVector3& angular,
                  float impulse) {
    if (!f.moves) return;
    v.linear += Load(normal) * f.invMass * impulse * f.linear;
    v.angular += Load(angular) * (impulse * f.angular);
}

template <bool kUpper>
inline btScalar SolveRow(Velocities& a, const Factors& fa, Velocities& b, const Factors& fb,
                         const btSolverConstraint& c) {
    float impulse = c.m_rhs - float(c.m_appliedImpulse) * c.m_cfm;
    const Lanes d = Dot3x4(Load(c.m_contactNormal1) * a.linear, Load(c.m_relpos1CrossNormal) * a.angular,
                           Load(c.m_contactNormal2) * b.linear, Load(c.m_relpos2CrossNormal) * b.angular);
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
    Apply(a, fa, c.m_contactNormal1, c.m_angularComponentA, impulse);
    Apply(b, fb, c.m_contactNormal2, c.m_angularComponentB, impulse);
    return static_cast<btScalar>(impulse * (1. / c.m_jacDiagABInv));  // Bullet's double division
}

Velocities VelocitiesOf(const btSolverBody& b) {
    return {Load(b.m_deltaLinearVelocity), Load(b.m_deltaAngularVelocity)};
}

Factors FactorsOf(const btSolverBody& b) {
    Factors f;
    f.invMass = Load(b.m_invMass);
    f.linear = Load(b.m_linearFactor);
    f.angular = Load(b.m_angularFactor);
    f.moves = b.m_originalBody != nullptr;
    return f;
}

template <bool kUpper>
btScalar SolveOnBodies(btSolverBody& a, btSolverBody& b, const btSolverConstraint& c) {
    Velocities va = VelocitiesOf(a), vb = VelocitiesOf(b);
    const btScalar r = SolveRow<kUpper>(va, FactorsOf(a), vb, FactorsOf(b), c);
    Store3(a.m_deltaLinearVelocity, va.linear);
    Store3(a.m_deltaAngularVelocity, va.angular);
    Store3(b.m_deltaLinearVelocity, vb.linear);
    Store3(b.m_deltaAngularVelocity, vb.angular);
    return r;
}

}  // namespace

btScalar LaneSolver::SolveRowGeneric(btSolverBody& a, btSolverBody& b, const btSolverConstraint& c) {
    return SolveOnBodies<true>(a, b, c);
}

btScalar LaneSolver::SolveRowLowerLimit(btSolverBody& a, btSolverBody& b, const btSolverConstraint& c) {
    return SolveOnBodies<false>(a, b, c);
}

void LaneSolver::Gather(int from) {
    const int n = m_tmpSolverBodyPool.size();
    _velocities.resize(n);
    _factors.resize(n);
    for (int i = from; i < n; ++i) {
        _velocities[i] = VelocitiesOf(m_tmpSolverBodyPool[i]);
        _factors[i] = FactorsOf(m_tmpSolverBodyPool[i]);
    }
}

void LaneSolver::Scatter() {
    for (int i = 0, n = m_tmpSolverBodyPool.size(); i < n; ++i) {
        btSolverBody& b = m_tmpSolverBodyPool[i];
        if (!_factors[i].moves) continue;  // nothing changed it
        Store3(b.m_deltaLinearVelocity, _velocities[i].linear);
        Store3(b.m_deltaAngularVelocity, _velocities[i].angular);
    }
}

btScalar LaneSolver::solveGroupCacheFriendlyIterations(btCollisionObject** bodies, int numBodies,
                                                       btPersistentManifold** manifolds, int numManifolds,
                                                       btTypedConstraint** constraints, int numConstraints,
                                                       const btContactSolverInfo& info,
                                                       btIDebugDraw* debugDrawer) {
    // Randomised and interleaved orders keep Bullet's own iteration, on its own bodies.
    _compact =
        !(info.m_solverMode & (SOLVER_RANDMIZE_ORDER | SOLVER_INTERLEAVE_CONTACT_AND_FRICTION_CONSTRAINTS));
    if (_compact) Gather(0);
    // The base runs the split-impulse passes (which use other fields) and then our iterations.
    const btScalar result = btSequentialImpulseConstraintSolver::solveGroupCacheFriendlyIterations(
        bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info, debugDrawer);
    if (_compact) Scatter();
    _compact = false;
    return result;
}

btScalar LaneSolver::solveSingleIteration(int iteration, btCollisionObject** bodies, int numBodies,
                                          btPersistentManifold** manifolds, int numManifolds,
                                          btTypedConstraint** constraints, int numConstraints,
                                          const btContactSolverInfo& info, btIDebugDraw* debugDrawer) {
    if (!_compact)
        return btSequentialImpulseConstraintSolver::solveSingleIteration(iteration, bodies, numBodies,
                                                                         manifolds, numManifolds, constraints,
                                                                         numConstraints, info, debugDrawer);
    float residual = 0;
    auto solve = [this, &residual](auto upper, const btSolverConstraint& c) {
        const int a = c.m_solverBodyIdA, b = c.m_solverBodyIdB;
        float r =
            SolveRow<decltype(upper)::value>(_velocities[a], _factors[a], _velocities[b], _factors[b], c);
        r *= r;
        residual = residual > r ? residual : r;  // btMax
    };
    constexpr std::true_type kTwoSided;
    constexpr std::false_type kOneSided;
    for (int j = 0, n = m_tmpSolverNonContactConstraintPool.size(); j < n; ++j) {
        const btSolverConstraint& c = m_tmpSolverNonContactConstraintPool[m_orderNonContactConstraintPool[j]];
        if (iteration < c.m_overrideNumSolverIterations) solve(kTwoSided, c);
    }
    if (iteration >= info.m_numIterations) return residual;
    // Bullet looks every enabled constraint's bodies up here in every iteration, adding any that
    // are missing; after the first, all are there and the look-ups change nothing, so they are
    // done once (they touch three cold objects per constraint).
    if (iteration == 0) {
        for (int j = 0; j < numConstraints; ++j) {
            btTypedConstraint* t = constraints[j];
            if (!t->isEnabled()) continue;
            getOrInitSolverBody(t->getRigidBodyA(), info.m_timeStep);
            getOrInitSolverBody(t->getRigidBodyB(), info.m_timeStep);
        }
        if (m_tmpSolverBodyPool.size() != static_cast<int>(_velocities.size()))
            Gather(static_cast<int>(_velocities.size()));
    }
    for (int j = 0, n = m_tmpSolverContactConstraintPool.size(); j < n; ++j)
        solve(kOneSided, m_tmpSolverContactConstraintPool[m_orderTmpConstraintPool[j]]);
    for (int j = 0, n = m_tmpSolverContactFrictionConstraintPool.size(); j < n; ++j) {
        btSolverConstraint& c = m_tmpSolverContactFrictionConstraintPool[m_orderFrictionConstraintPool[j]];
        const float total = m_tmpSolverContactConstraintPool[c.m_frictionIndex].m_appliedImpulse;
        if (total > 0) {
            c.m_lowerLimit = -(c.m_friction * total);
            c.m_upperLimit = c.m_friction * total;
            solve(kTwoSided, c);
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
            solve(kTwoSided, c);
        }
    }
    return residual;
}

}  // namespace zb::detail
