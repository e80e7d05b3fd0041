#pragma once
// Private to engine/physics: the constraint solver, its iterations rewritten for speed.
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>

#include <cstdint>
#include <vector>

namespace zb::detail {

/// Bullet's sequential impulse solver with its iterations rewritten for speed. The distributed
/// Bullet libraries are built without their own vector paths on Linux and Android, and the
/// iterations are half of a ragdoll scene's step:
/// - each row is solved four lanes wide, with Bullet's scalar arithmetic operation for operation,
///   so every result is bit-equal to it and the simulation is unchanged;
/// - the iterations read and write a compact copy of what a row needs of its two bodies (32 bytes
///   of velocity change, 64 of factors, instead of Bullet's 248-byte body), so a large island's
///   bodies stay in cache from row to row;
/// - joints are turned into rows four lanes wide too (the same arithmetic as Bullet's);
/// - the rows are solved in an order of levels within windows of rows: a row's level is one past
///   the last earlier row of its window that moves either of its bodies, so rows of one level
///   share no moving body and the CPU overlaps them, where Bullet's order chains row after row
///   through the same two bodies. Each body still sees its rows in Bullet's order, so every
///   result is the same.
/// - on x86 CPUs with AVX2 the hot loops run in its three-operand encoding (the same operations,
///   so the same results), picked once at run time.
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

    /// The hot loops use AVX2 where the CPU has it; tests switch it off to hold both paths to
    /// Bullet's results.
    static bool WideVectorsAvailable();
    void SetWideVectors(bool on) { _wide = on && WideVectorsAvailable(); }

protected:
    void convertJoints(btTypedConstraint** constraints, int numConstraints,
                       const btContactSolverInfo& info) override;
    btScalar solveGroupCacheFriendlyIterations(btCollisionObject** bodies, int numBodies,
                                               btPersistentManifold** manifolds, int numManifolds,
                                               btTypedConstraint** constraints, int numConstraints,
                                               const btContactSolverInfo& info,
                                               btIDebugDraw* debugDrawer) override;
    // Bullet's own iteration: the same rows, each body's in the same order.
    btScalar solveSingleIteration(int iteration, btCollisionObject** bodies, int numBodies,
                                  btPersistentManifold** manifolds, int numManifolds,
                                  btTypedConstraint** constraints, int numConstraints,
                                  const btContactSolverInfo& info, btIDebugDraw* debugDrawer) override;

private:
    enum class RowKind : uint8_t { Joint, Contact, Friction, RollingFriction };
    struct ScheduledRow {
        btSolverConstraint* row;
        const btSolverConstraint* contact;  // friction: the contact whose impulse bounds it
        RowKind kind;
        int level;
    };
    void ConvertJoint(btSolverConstraint* rows, btTypedConstraint& constraint,
                      const btTypedConstraint::btConstraintInfo1& info1, int bodyA, int bodyB,
                      const btContactSolverInfo& info);
    static float IterateBody(const ScheduledRow* schedule, size_t count, Velocities* velocities,
                             const Factors* factors, int iteration, bool contacts);
    static float Iterate(const ScheduledRow* schedule, size_t count, Velocities* velocities,
                         const Factors* factors, int iteration, bool contacts);
    static float IterateWide(const ScheduledRow* schedule, size_t count, Velocities* velocities,
                             const Factors* factors, int iteration, bool contacts);
    void Gather();
    void Scatter();
    void Schedule();

    bool _wide = WideVectorsAvailable();
    bool _compact = false;  // the iterations run on the copy below
    std::vector<Velocities> _velocities;
    std::vector<Factors> _factors;
    std::vector<uint8_t> _moves;          // _factors' flags, packed for the scheduling pass
    std::vector<ScheduledRow> _rows;      // Bullet's sequential order
    std::vector<ScheduledRow> _schedule;  // the same rows by level: the first _scheduled
    size_t _scheduled = 0;
    std::vector<int> _bodyLevel;   // first level free for each body in its last window
    std::vector<int> _bodyWindow;  // that window
    std::vector<int> _levelStart;
};

}  // namespace zb::detail
