#pragma once
// Private to engine/physics: the constraint solver, its iterations four lanes wide over a compact
// copy of the bodies.
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>

#include <vector>

namespace zb::detail {

/// Bullet's sequential impulse solver with its iterations rewritten for speed. The distributed
/// Bullet libraries are built without their own vector paths on Linux and Android, and the
/// iterations are half of a ragdoll scene's step:
/// - each row is solved four lanes wide, with Bullet's scalar arithmetic operation for operation,
///   so every result is bit-equal to it and the simulation is unchanged;
/// - the iterations read and write a compact copy of what a row needs of its two bodies (32 bytes
///   of velocity change, 64 of factors, instead of Bullet's 248-byte body), so a large island's
///   bodies stay in cache from row to row.
/// Constraints must not use Bullet's obsolete per-iteration solving (no joint of ours does).
class LaneSolver : public btSequentialImpulseConstraintSolver {
public:
    /// One row of a two-sided (joint, friction) or one-sided (contact) constraint, on Bullet's
    /// own bodies.
    static btScalar SolveRowGeneric(btSolverBody& a, btSolverBody& b, const btSolverConstraint& c);
    static btScalar SolveRowLowerLimit(btSolverBody& a, btSolverBody& b, const btSolverConstraint& c);

    typedef float Lanes __attribute__((vector_size(16)));
    struct Velocities {
        Lanes linear, angular;  // the solver body's velocity change so far
    };
    struct alignas(64) Factors {
        Lanes invMass, linear, angular;
        int moves = 0;  // a real body: the fixed body takes no impulse
    };

protected:
    btScalar solveGroupCacheFriendlyIterations(btCollisionObject** bodies, int numBodies,
                                               btPersistentManifold** manifolds, int numManifolds,
                                               btTypedConstraint** constraints, int numConstraints,
                                               const btContactSolverInfo& info,
                                               btIDebugDraw* debugDrawer) override;
    // Bullet's own iteration, row for row in the same order.
    btScalar solveSingleIteration(int iteration, btCollisionObject** bodies, int numBodies,
                                  btPersistentManifold** manifolds, int numManifolds,
                                  btTypedConstraint** constraints, int numConstraints,
                                  const btContactSolverInfo& info, btIDebugDraw* debugDrawer) override;

private:
    void Gather(int from);
    void Scatter();

    bool _compact = false;  // the iterations run on the copy below
    std::vector<Velocities> _velocities;
    std::vector<Factors> _factors;
};

}  // namespace zb::detail
