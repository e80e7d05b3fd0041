#pragma once
// Private to engine/physics: the constraint solver, its innermost step four lanes wide.
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>

namespace zb::detail {

/// Bullet's sequential impulse solver with its row step done four lanes wide. The distributed
/// Bullet libraries are built without their own vector paths on Linux and Android, and the row
/// step is a third of a ragdoll scene's step. The arithmetic is Bullet's scalar reference,
/// operation for operation, so every result is bit-equal to it and the simulation is unchanged.
class LaneSolver : public btSequentialImpulseConstraintSolver {
public:
    /// One row of a two-sided (joint, friction) or one-sided (contact) constraint.
    static btScalar SolveRowGeneric(btSolverBody& a, btSolverBody& b, const btSolverConstraint& c);
    static btScalar SolveRowLowerLimit(btSolverBody& a, btSolverBody& b, const btSolverConstraint& c);

protected:
    // Bullet's own iteration, row for row in the same order, with the rows solved inline.
    btScalar solveSingleIteration(int iteration, btCollisionObject** bodies, int numBodies,
                                  btPersistentManifold** manifolds, int numManifolds,
                                  btTypedConstraint** constraints, int numConstraints,
                                  const btContactSolverInfo& info, btIDebugDraw* debugDrawer) override;
    // The base set-up picks its row functions again whenever the SIMD flag changes.
    btScalar solveGroupCacheFriendlySetup(btCollisionObject** bodies, int numBodies,
                                          btPersistentManifold** manifolds, int numManifolds,
                                          btTypedConstraint** constraints, int numConstraints,
                                          const btContactSolverInfo& info,
                                          btIDebugDraw* debugDrawer) override;
};

}  // namespace zb::detail
