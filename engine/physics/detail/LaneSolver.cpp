/*
 * Runs Bullet's sequential impulse solver with its vector arithmetic four lanes wide, in Bullet's
 * order of operations. convertJoints builds the joint rows; solveGroupCacheFriendlyIterations then
 * copies the body velocities into compact arrays (Gather), lines up joint, contact and friction
 * rows in one list (Schedule), lets the base class drive the passes through solveSingleIteration,
 * and writes the velocities back (Scatter). Between Gather and Scatter the compact arrays hold the
 * current velocity changes and the solver bodies' own copies are stale. The hot loops are compiled
 * twice, and `_wide` picks the baseline or the AVX2 copy.
 */
#include "engine/physics/detail/LaneSolver.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>

// The AVX2 copies of the hot loops: the same operations in the three-operand encoding.
#if defined(__x86_64__) || defined(__i386__)
#define ZB_AVX2 __attribute__((target("avx2")))
#else
#define ZB_AVX2
#endif

namespace zb::detail {
namespace {

using Lanes = LaneSolver::Lanes;
using Velocities = LaneSolver::Velocities;
using Factors = LaneSolver::Factors;

// GCC and Clang lower the lane types to SSE on x86 and NEON on ARM.
[[gnu::always_inline]] inline Lanes Load(const btVector3& v) {
    // Copies all sixteen bytes, so the fourth lane holds whatever the vector had there; code using
    // the result must not depend on it.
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
[[gnu::always_inline]] inline Lanes Dot3x4(Lanes p0, Lanes p1, Lanes p2, Lanes p3) {
    // A transpose in two stages. Indices 0 to 3 pick from the first operand and 4 to 7 from the
    // second, so xy01 is {p0.x, p1.x, p0.y, p1.y}, and x ends up as {p0.x, p1.x, p2.x, p3.x}. Lane
    // i of the sum is then the dot product of pi.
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
[[gnu::always_inline]] inline void Apply(Velocities& v, const Factors& f, const btVector3& normal,
                                         const btVector3& angular, float impulse) {
    // A body without a rigid body behind it must keep its velocity, and Scatter relies on that
    // when it skips such bodies. Below, the grouping of the products matters, since float
    // multiplication rounds differently in another order.
    if (!f.moves) return;
    v.linear += Load(normal) * f.invMass * impulse * f.linear;
    v.angular += Load(angular) * (impulse * f.angular);
}

// Solves one row against both bodies and returns the velocity change it made, which callers use as
// the residual. `kUpper` false leaves out the upper-limit test for rows bounded only from below.
// The row is const, yet its accumulated impulse is updated, as Bullet declares that field mutable.
template <bool kUpper>
[[gnu::always_inline]] inline btScalar SolveRow(Velocities& a, const Factors& fa, Velocities& b,
                                                const Factors& fb, const btSolverConstraint& c) {
    // The softness term grows with the impulse gathered so far, so a soft row settles where spring
    // and load balance instead of pushing on until the error is gone.
    float impulse = c.m_rhs - float(c.m_appliedImpulse) * c.m_cfm;
    const Lanes d = Dot3x4(Load(c.m_contactNormal1) * a.linear, Load(c.m_relpos1CrossNormal) * a.angular,
                           Load(c.m_contactNormal2) * b.linear, Load(c.m_relpos2CrossNormal) * b.angular);
    const float va = d[0] + d[1];
    const float vb = d[2] + d[3];
    impulse -= va * c.m_jacDiagABInv;
    impulse -= vb * c.m_jacDiagABInv;
    const float sum = float(c.m_appliedImpulse) + impulse;
    // The limits apply to the accumulated impulse, not to this increment, so a later pass may take
    // back what an earlier one gave. With a lower limit of 0, 2 already applied and an increment
    // of -5, the sum is -3; the increment becomes -2 and the total 0.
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

// btMatrix3x3 * btVector3: each row's dot product, in btVector3::dot's order.
[[gnu::always_inline]] inline Lanes Rotate(const btMatrix3x3& m, Lanes v) {
    // The fourth product only fills the slot: lane 3 of the result is the sum of v's components
    // and means nothing. Store3 drops it and Dot3x4 does not read it.
    return Dot3x4(Load(m[0]) * v, Load(m[1]) * v, Load(m[2]) * v, v);
}

Velocities VelocitiesOf(const btSolverBody& b) {
    // These are the changes made during this solve, not the bodies' full velocities; the starting
    // velocities are already accounted for in each row's right-hand side.
    return {Load(b.m_deltaLinearVelocity), Load(b.m_deltaAngularVelocity)};
}

Factors FactorsOf(const btSolverBody& b) {
    Factors f;
    f.invMass = Load(b.m_invMass);
    f.linear = Load(b.m_linearFactor);
    f.angular = Load(b.m_angularFactor);
    // Bullet leaves this pointer null on the solver body it uses for fixed objects.
    f.moves = b.m_originalBody != nullptr;
    return f;
}

template <bool kUpper>
btScalar SolveOnBodies(btSolverBody& a, btSolverBody& b, const btSolverConstraint& c) {
    // Works on copies of both bodies' velocities and stores them back afterwards, for callers that
    // solve on Bullet's solver bodies rather than on the compact arrays.
    Velocities va = VelocitiesOf(a), vb = VelocitiesOf(b);
    const btScalar r = SolveRow<kUpper>(va, FactorsOf(a), vb, FactorsOf(b), c);
    Store3(a.m_deltaLinearVelocity, va.linear);
    Store3(a.m_deltaAngularVelocity, va.angular);
    Store3(b.m_deltaLinearVelocity, vb.linear);
    Store3(b.m_deltaAngularVelocity, vb.angular);
    return r;
}

// The rows' effective masses, angular impulses and right-hand sides, four lanes wide in
// convertJoint's order.
[[gnu::always_inline]] inline void FinishRowsBody(btSolverConstraint* rows, int n,
                                                  btTypedConstraint& constraint, const btSolverBody& sa,
                                                  const btSolverBody& sb, float damping) {
    const btRigidBody& rbA = constraint.getRigidBodyA();
    const btRigidBody& rbB = constraint.getRigidBodyB();
    const float breaking = constraint.getBreakingImpulseThreshold();
    const Lanes zero{0, 0, 0, 0};
    const Lanes angularFactorA = Load(rbA.getAngularFactor()), angularFactorB = Load(rbB.getAngularFactor());
    const float invMassA = rbA.getInvMass(), invMassB = rbB.getInvMass();
    // The velocities the rows start from, with this step's external impulses on real bodies.
    const Lanes linearA =
        Load(rbA.getLinearVelocity()) + (sa.m_originalBody ? Load(sa.m_externalForceImpulse) : zero);
    const Lanes angularA =
        Load(rbA.getAngularVelocity()) + (sa.m_originalBody ? Load(sa.m_externalTorqueImpulse) : zero);
    const Lanes linearB =
        Load(rbB.getLinearVelocity()) + (sb.m_originalBody ? Load(sb.m_externalForceImpulse) : zero);
    const Lanes angularB =
        Load(rbB.getAngularVelocity()) + (sb.m_originalBody ? Load(sb.m_externalTorqueImpulse) : zero);
    for (int j = 0; j < n; ++j) {
        btSolverConstraint& r = rows[j];
        // A row may not push harder than the constraint's breaking threshold, whatever limits
        // getInfo2 asked for.
        if (r.m_upperLimit >= breaking) r.m_upperLimit = breaking;
        if (r.m_lowerLimit <= -breaking) r.m_lowerLimit = -breaking;
        // Bullet's finishing step finds the constraint through this pointer when it hands the
        // row's applied impulse back.
        r.m_originalContactPoint = &constraint;
        const Lanes n1 = Load(r.m_contactNormal1), r1 = Load(r.m_relpos1CrossNormal);
        const Lanes n2 = Load(r.m_contactNormal2), r2 = Load(r.m_relpos2CrossNormal);
        const Lanes turnA = Rotate(rbA.getInvInertiaTensorWorld(), r1);
        const Lanes turnB = Rotate(rbB.getInvInertiaTensorWorld(), r2);
        Store3(r.m_angularComponentA, turnA * angularFactorA);
        Store3(r.m_angularComponentB, turnB * angularFactorB);
        // The velocity change a unit impulse causes along the row: linear and angular parts for A,
        // then for B. Two 2 kg bodies on a purely linear row with unit normals give 0.5 + 0 + 0.5
        // + 0 = 1.
        const Lanes d = Dot3x4(n1 * invMassA * n1, turnA * r1, n2 * invMassB * n2, turnB * r2);
        // Added one after the other, whereas the relative velocity below is summed per body first.
        // The two groupings round differently, so they are not interchangeable.
        float sum = d[0];
        sum += d[1];
        sum += d[2];
        sum += d[3];
        // A row that can move neither body gets 0 here, which makes its right-hand side 0 as well
        // instead of dividing by nothing.
        r.m_jacDiagABInv = std::fabs(sum) > SIMD_EPSILON ? 1.f / sum : 0.f;
        const Lanes v = Dot3x4(n1 * linearA, r1 * angularA, n2 * linearB, r2 * angularB);
        const float relativeVelocity = (v[0] + v[1]) + (v[2] + v[3]);
        const float velocityError = 0.f - relativeVelocity * damping;
        // Until now m_rhs held the target velocity written by getInfo2; from here on it is an
        // impulse. With a target of 0.4, a relative velocity of 0.1, damping 1 and an inverse of
        // 2, it becomes 0.8 - 0.2 = 0.6.
        const float penetrationImpulse = r.m_rhs * r.m_jacDiagABInv;
        const float velocityImpulse = velocityError * r.m_jacDiagABInv;
        r.m_rhs = penetrationImpulse + velocityImpulse;
        r.m_appliedImpulse = 0.f;
    }
}

void FinishRows(btSolverConstraint* rows, int n, btTypedConstraint& constraint, const btSolverBody& sa,
                const btSolverBody& sb, float damping) {
    FinishRowsBody(rows, n, constraint, sa, sb, damping);
}

// The shared body is force-inlined so that it is compiled again here with AVX2 enabled. Calling
// this on an x86 processor without AVX2 would hit an illegal instruction.
ZB_AVX2 void FinishRowsWide(btSolverConstraint* rows, int n, btTypedConstraint& constraint,
                            const btSolverBody& sa, const btSolverBody& sb, float damping) {
    FinishRowsBody(rows, n, constraint, sa, sb, damping);
}

}  // namespace

btScalar LaneSolver::SolveRowGeneric(btSolverBody& a, btSolverBody& b, const btSolverConstraint& c) {
    return SolveOnBodies<true>(a, b, c);
}

btScalar LaneSolver::SolveRowLowerLimit(btSolverBody& a, btSolverBody& b, const btSolverConstraint& c) {
    return SolveOnBodies<false>(a, b, c);
}

void LaneSolver::convertJoints(btTypedConstraint** constraints, int numConstraints,
                               const btContactSolverInfo& info) {
    // Joints are set up in passes: reset all, count all rows, then fill them. Counting first lets
    // the row pool be sized once, so the row pointers given to ConvertJoint stay valid while it
    // works.
    for (int j = 0; j < numConstraints; ++j) {
        constraints[j]->buildJacobian();
        constraints[j]->internalSetAppliedImpulse(0.0f);
    }
    int totalRows = 0;
    m_tmpConstraintSizesPool.resizeNoInitialize(numConstraints);
    for (int i = 0; i < numConstraints; ++i) {
        btTypedConstraint::btConstraintInfo1& info1 = m_tmpConstraintSizesPool[i];
        // Bullet adds to the feedback when the solve finishes, so it has to start each solve at
        // zero.
        if (btJointFeedback* fb = constraints[i]->getJointFeedback()) {
            fb->m_appliedForceBodyA.setZero();
            fb->m_appliedTorqueBodyA.setZero();
            fb->m_appliedForceBodyB.setZero();
            fb->m_appliedTorqueBodyB.setZero();
        }
        if (constraints[i]->isEnabled()) {
            constraints[i]->getInfo1(&info1);
        } else {
            // The size pool is resized without initialising, so a disabled joint needs its zero
            // written; the fill loop below reads it.
            info1.m_numConstraintRows = 0;
            info1.nub = 0;
        }
        totalRows += info1.m_numConstraintRows;
    }
    m_tmpSolverNonContactConstraintPool.resizeNoInitialize(totalRows);
    int row = 0;
    for (int i = 0; i < numConstraints; ++i) {
        const btTypedConstraint::btConstraintInfo1& info1 = m_tmpConstraintSizesPool[i];
        if (info1.m_numConstraintRows) {
            btTypedConstraint& c = *constraints[i];
            // Registering a body can grow the body pool and move its contents, so both bodies are
            // looked up first and passed on as indices. ConvertJoint takes references only after
            // that.
            const int a = getOrInitSolverBody(c.getRigidBodyA(), info.m_timeStep);
            const int b = getOrInitSolverBody(c.getRigidBodyB(), info.m_timeStep);
            ConvertJoint(&m_tmpSolverNonContactConstraintPool[row], c, info1, a, b, info);
        }
        row += info1.m_numConstraintRows;
    }
}

// Bullet's convertJoint, its per-row vector arithmetic four lanes wide in the same order.
void LaneSolver::ConvertJoint(btSolverConstraint* rows, btTypedConstraint& constraint,
                              const btTypedConstraint::btConstraintInfo1& info1, int bodyA, int bodyB,
                              const btContactSolverInfo& info) {
    const btSolverBody& sa = m_tmpSolverBodyPool[bodyA];
    const btSolverBody& sb = m_tmpSolverBodyPool[bodyB];
    const int iterations = constraint.getOverrideNumSolverIterations() > 0
                               ? constraint.getOverrideNumSolverIterations()
                               : info.m_numIterations;
    // The base class runs as many passes as the largest count seen here, which is why IterateBody
    // checks each joint row against its own count.
    if (iterations > m_maxOverrideNumSolverIterations) m_maxOverrideNumSolverIterations = iterations;
    const int n = info1.m_numConstraintRows;
    for (int j = 0; j < n; ++j) {
        btSolverConstraint& r = rows[j];
        // The pool memory is uninitialised, and a constraint may write only its nonzero entries:
        // DriveConstraint's lock rows, for one, set just the diagonal of their linear part.
        // Without the clear, old values would remain in the others.
        std::memset(static_cast<void*>(&r), 0, sizeof r);
        // Unbounded unless getInfo2 narrows it.
        r.m_lowerLimit = -SIMD_INFINITY;
        r.m_upperLimit = SIMD_INFINITY;
        r.m_solverBodyIdA = bodyA;
        r.m_solverBodyIdB = bodyB;
        r.m_overrideNumSolverIterations = iterations;
    }
    btTypedConstraint::btConstraintInfo2 info2;
    info2.fps = 1.f / info.m_timeStep;
    info2.erp = info.m_erp;
    info2.m_J1linearAxis = rows->m_contactNormal1;
    info2.m_J1angularAxis = rows->m_relpos1CrossNormal;
    info2.m_J2linearAxis = rows->m_contactNormal2;
    info2.m_J2angularAxis = rows->m_relpos2CrossNormal;
    // The distance between neighbouring rows, counted in scalars, lets getInfo2 write straight
    // into the row structs. At 160 bytes a row and 4-byte scalars it is 40, so the third row's
    // error lies 80 scalars after the first's.
    info2.rowskip = sizeof(btSolverConstraint) / sizeof(btScalar);
    info2.m_constraintError = &rows->m_rhs;
    rows->m_cfm = info.m_globalCfm;
    info2.m_damping = info.m_damping;
    info2.cfm = &rows->m_cfm;
    info2.m_lowerLimit = &rows->m_lowerLimit;
    info2.m_upperLimit = &rows->m_upperLimit;
    info2.m_numIterations = info.m_numIterations;
    // Has to run before the rows are finished, which reads the axes, targets and limits it writes.
    constraint.getInfo2(&info2);

    if (_wide)
        FinishRowsWide(rows, n, constraint, sa, sb, info2.m_damping);
    else
        FinishRows(rows, n, constraint, sa, sb, info2.m_damping);
}

void LaneSolver::Gather() {
    const int n = m_tmpSolverBodyPool.size();
    // Twice the bodies of this step once short: a fight that grows does not allocate step after step.
    if (_velocities.capacity() < static_cast<size_t>(n)) {
        // The five arrays are reserved together, so testing the capacity of one stands for all of
        // them.
        const size_t ahead = 2 * static_cast<size_t>(n);
        _velocities.reserve(ahead);
        _factors.reserve(ahead);
        _moves.reserve(ahead);
        _bodyLevel.reserve(ahead);
        _bodyWindow.reserve(ahead);
    }
    _velocities.resize(n);
    _factors.resize(n);
    _moves.resize(n);
    // Entry i belongs to solver body i, so the body ids stored in the rows index these arrays
    // directly.
    for (int i = 0; i < n; ++i) {
        _velocities[i] = VelocitiesOf(m_tmpSolverBodyPool[i]);
        _factors[i] = FactorsOf(m_tmpSolverBodyPool[i]);
        _moves[i] = _factors[i].moves;
    }
}

void LaneSolver::Scatter() {
    for (int i = 0, n = m_tmpSolverBodyPool.size(); i < n; ++i) {
        btSolverBody& b = m_tmpSolverBodyPool[i];
        // Only the linear and angular changes are written back; the solver body's other fields,
        // such as the split-impulse ones, stay as the base class left them.
        if (!_factors[i].moves) continue;  // nothing changed it
        Store3(b.m_deltaLinearVelocity, _velocities[i].linear);
        Store3(b.m_deltaAngularVelocity, _velocities[i].angular);
    }
}

// Rows reordered together: enough to overlap rows of different limbs and characters, few enough
// (160 bytes each) to stay in cache while they are visited out of order.
constexpr size_t kWindow = 256;
constexpr size_t kPrefetchAhead = 4;

// Orders the rows so that neighbours in the list seldom wait for each other's result. Two rows of
// a window that share a moving body get rising levels and so keep their relative order, while rows
// of one level share no moving body and can change places without changing the outcome. It needs
// Gather's `_moves` and array sizes, and the pointers it stores hold only until Bullet's row pools
// are resized.
void LaneSolver::Schedule() {
    const size_t rows = static_cast<size_t>(m_tmpSolverNonContactConstraintPool.size() +
                                            m_tmpSolverContactConstraintPool.size() +
                                            m_tmpSolverContactFrictionConstraintPool.size() +
                                            m_tmpSolverContactRollingFrictionConstraintPool.size());
    if (_rows.capacity() < rows) {  // ahead of need, as for the bodies
        _rows.reserve(2 * rows);
        _schedule.reserve(2 * rows);
    }
    _levelStart.reserve(kWindow + 2);  // a window's levels: at most one per row
    // Written in place (a push per row was a tenth of the schedule's time), and never shrunk, so
    // a larger island does not clear the tables again.
    if (_rows.size() < rows) {
        _rows.resize(rows);
        _schedule.resize(rows);
    }
    // The tables may be longer than this solve needs, with entries of an earlier solve at the end,
    // so loops must stop at this count and not at the vectors' size.
    _scheduled = rows;
    ScheduledRow* next = _rows.data();
    auto add = [&next](btSolverConstraint& row, RowKind kind, const btSolverConstraint* contact) {
        *next++ = {&row, contact, kind, 0};
    };
    for (int j = 0, n = m_tmpSolverNonContactConstraintPool.size(); j < n; ++j)
        add(m_tmpSolverNonContactConstraintPool[m_orderNonContactConstraintPool[j]], RowKind::Joint, nullptr);
    for (int j = 0, n = m_tmpSolverContactConstraintPool.size(); j < n; ++j)
        add(m_tmpSolverContactConstraintPool[m_orderTmpConstraintPool[j]], RowKind::Contact, nullptr);
    // A friction row is bounded by its contact's impulse of the same iteration; it acts on the
    // contact's bodies, so it always comes after the contact.
    for (int j = 0, n = m_tmpSolverContactFrictionConstraintPool.size(); j < n; ++j) {
        btSolverConstraint& row = m_tmpSolverContactFrictionConstraintPool[m_orderFrictionConstraintPool[j]];
        add(row, RowKind::Friction, &m_tmpSolverContactConstraintPool[row.m_frictionIndex]);
    }
    for (int j = 0, n = m_tmpSolverContactRollingFrictionConstraintPool.size(); j < n; ++j) {
        btSolverConstraint& row = m_tmpSolverContactRollingFrictionConstraintPool[j];
        add(row, RowKind::RollingFriction, &m_tmpSolverContactConstraintPool[row.m_frictionIndex]);
    }
    // Windows keep Bullet's order between them, so a row's level counts only the earlier rows of
    // its own window that move one of its bodies; rows of a level are then sorted together
    // (counting sort, Bullet's order within a level).
    _bodyLevel.assign(_velocities.size(), 0);
    // No window is numbered -1, so every body starts without a level. Stamping bodies with the
    // window number also makes levels from earlier windows lapse without clearing the table each
    // time.
    _bodyWindow.assign(_velocities.size(), -1);
    int window = 0;
    for (size_t w = 0; w < rows; w += kWindow, ++window) {
        const size_t end = std::min(rows, w + kWindow);
        int top = 0;
        for (size_t i = w; i < end; ++i) {
            const int a = _rows[i].row->m_solverBodyIdA, b = _rows[i].row->m_solverBodyIdB;
            // The level is one above the latest earlier row of this window that moves either body.
            // If all bodies move, rows on (1,2), (3,4) and (2,3) get levels 0, 0 and 1. A fixed
            // body ties no rows together, so objects resting separately on the ground can share a
            // level.
            int level = 0;
            if (_moves[a] && _bodyWindow[a] == window) level = _bodyLevel[a];
            if (_moves[b] && _bodyWindow[b] == window) level = std::max(level, _bodyLevel[b]);
            for (int body : {a, b})
                if (_moves[body]) {
                    _bodyLevel[body] = level + 1;
                    _bodyWindow[body] = window;
                }
            _rows[i].level = level;
            top = std::max(top, level);
        }
        // Rows of level l are counted in slot l + 1, so the running sum leaves each level's first
        // position in slot l. Levels 0, 0, 1, 0 count as {0, 3, 1} and sum to {0, 3, 4}; the four
        // rows then go to positions 0, 1, 3 and 2.
        _levelStart.assign(static_cast<size_t>(top) + 2, 0);
        for (size_t i = w; i < end; ++i) ++_levelStart[static_cast<size_t>(_rows[i].level) + 1];
        for (size_t l = 1; l < _levelStart.size(); ++l) _levelStart[l] += _levelStart[l - 1];
        for (size_t i = w; i < end; ++i)
            _schedule[w + static_cast<size_t>(_levelStart[static_cast<size_t>(_rows[i].level)]++)] = _rows[i];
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
    if (_compact) {
        // Bullet looks every enabled constraint's bodies up in every iteration, adding any that
        // are missing (rows only refer to those set-up added); once is enough.
        if (info.m_numIterations > 0)
            for (int j = 0; j < numConstraints; ++j) {
                btTypedConstraint* t = constraints[j];
                if (!t->isEnabled()) continue;
                getOrInitSolverBody(t->getRigidBodyA(), info.m_timeStep);
                getOrInitSolverBody(t->getRigidBodyB(), info.m_timeStep);
            }
        // Gather comes after the lookups above, which may still add bodies, and before Schedule,
        // which reads the arrays it fills.
        Gather();
        Schedule();
    }
    // The base runs the split-impulse passes (which use other fields) and then our iterations.
    const btScalar result = btSequentialImpulseConstraintSolver::solveGroupCacheFriendlyIterations(
        bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info, debugDrawer);
    // Bullet's finishing step reads the velocity changes from the solver bodies, so they have to
    // be back there before this returns.
    if (_compact) Scatter();
    _compact = false;
    return result;
}

// One pass over the scheduled rows; inlined into the baseline and the AVX2 copies.
[[gnu::always_inline]] inline float LaneSolver::IterateBody(const ScheduledRow* schedule, size_t count,
                                                            Velocities* velocities, const Factors* factors,
                                                            int iteration, bool contacts) {
    // The largest squared velocity change of the pass. The base class compares it with its
    // threshold to decide whether to stop early.
    float residual = 0;
    for (size_t k = 0; k < count; ++k) {
        const ScheduledRow& s = schedule[k];
        // Rows are visited out of memory order within a window: fetch a few ahead by hand.
        if (k + kPrefetchAhead < count) {
            const char* ahead = reinterpret_cast<const char*>(schedule[k + kPrefetchAhead].row);
            // Three 64-byte cache lines, enough for a 160-byte row that starts on a line boundary.
            __builtin_prefetch(ahead);
            __builtin_prefetch(ahead + 64);
            __builtin_prefetch(ahead + 128);
        }
        btSolverConstraint& c = *s.row;
        // References, not copies: each row must see the velocities left by the rows before it.
        Velocities& va = velocities[c.m_solverBodyIdA];
        Velocities& vb = velocities[c.m_solverBodyIdB];
        const Factors& fa = factors[c.m_solverBodyIdA];
        const Factors& fb = factors[c.m_solverBodyIdB];
        float r;
        if (s.kind == RowKind::Joint) {
            // A joint can ask for more or fewer passes than the rest, so its rows drop out once
            // their own count is reached.
            if (iteration >= c.m_overrideNumSolverIterations) continue;
            r = SolveRow<true>(va, fa, vb, fb, c);
        } else if (!contacts) {
            continue;
        } else if (s.kind == RowKind::Contact) {
            r = SolveRow<false>(va, fa, vb, fb, c);
        } else {
            // The contact's impulse as it stands in this pass. A contact that is not pressing
            // gives no grip, so its friction row is passed over.
            const float total = s.contact->m_appliedImpulse;
            if (total <= 0) continue;
            // With a coefficient of 0.5 and a contact impulse of 4, friction may reach 2 either
            // way. Rolling friction is also capped at the coefficient itself, so 0.1 with the same
            // contact gives 0.1, not 0.4.
            float bound = c.m_friction * total;
            if (s.kind == RowKind::RollingFriction && bound > c.m_friction) bound = c.m_friction;
            c.m_lowerLimit = -bound;
            c.m_upperLimit = bound;
            r = SolveRow<true>(va, fa, vb, fb, c);
        }
        r *= r;
        residual = residual > r ? residual : r;  // btMax
    }
    return residual;
}

float LaneSolver::Iterate(const ScheduledRow* schedule, size_t count, Velocities* velocities,
                          const Factors* factors, int iteration, bool contacts) {
    return IterateBody(schedule, count, velocities, factors, iteration, contacts);
}

ZB_AVX2 float LaneSolver::IterateWide(const ScheduledRow* schedule, size_t count, Velocities* velocities,
                                      const Factors* factors, int iteration, bool contacts) {
    return IterateBody(schedule, count, velocities, factors, iteration, contacts);
}

btScalar LaneSolver::solveSingleIteration(int iteration, btCollisionObject** bodies, int numBodies,
                                          btPersistentManifold** manifolds, int numManifolds,
                                          btTypedConstraint** constraints, int numConstraints,
                                          const btContactSolverInfo& info, btIDebugDraw* debugDrawer) {
    // Without Gather the compact arrays are out of date, so Bullet's own pass has to run on the
    // solver bodies.
    if (!_compact)
        return btSequentialImpulseConstraintSolver::solveSingleIteration(iteration, bodies, numBodies,
                                                                         manifolds, numManifolds, constraints,
                                                                         numConstraints, info, debugDrawer);
    // Contacts and friction take part in the first m_numIterations only.
    const bool contacts = iteration < info.m_numIterations;
    return _wide ? IterateWide(_schedule.data(), _scheduled, _velocities.data(), _factors.data(), iteration,
                               contacts)
                 : Iterate(_schedule.data(), _scheduled, _velocities.data(), _factors.data(), iteration,
                           contacts);
}

bool LaneSolver::WideVectorsAvailable() {
#if defined(__x86_64__) || defined(__i386__)
    // The processor is asked once, on the first call; later calls return the stored answer.
    static const bool available = __builtin_cpu_supports("avx2");
    return available;
#else
    return false;
#endif
}

}  // namespace zb::detail
