/*
 * Compares LaneSolver with Bullet's own sequential impulse solver at two levels. The first test
 * feeds identical random bodies and rows to one row function of each solver and compares every
 * output they share. The second builds two equal SolverScene worlds that differ only in their
 * solver, steps them side by side and compares the full state of their bodies. Comparisons are on
 * raw bits with no tolerance, so inputs must be reproducible: a fixed seed drives the rows, and
 * the scenes are built in a fixed order.
 */
#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/physics/detail/DriveConstraint.h"
#include "engine/physics/detail/LaneSolver.h"

namespace zb::detail {
namespace {

// The four-lane rows must give Bullet's own scalar results bit for bit, or replacing them would
// change every simulation (the bot's level results for a seed are compared byte for byte).
class LaneSolverTest : public ::testing::Test {
protected:
    uint32_t seed = 2024;
    // A linear congruential step, from which only the upper 24 bits are used. A float holds 24
    // bits exactly, so the division loses nothing and the result lies in [-1, 1) before scaling.
    // For example, a seed whose upper bits are 0x800000 gives 0.5 * 2 - 1 = 0.
    float Next(float scale = 1.0f) {
        seed = seed * 1664525u + 1013904223u;
        return (static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f) * scale;
    }
    btVector3 Vec(float scale = 1.0f) {
        // Drawn in separate declarators because the order in which function arguments are
        // evaluated is unspecified; drawing inside the constructor call could swap the axes
        // between compilers.
        const float x = Next(scale), y = Next(scale), z = Next(scale);
        return btVector3(x, y, z);
    }
    btSolverBody Body(btRigidBody* original) {
        btSolverBody b;
        // Zeroes the fields not set below, so neither solver reads indeterminate memory.
        std::memset(static_cast<void*>(&b), 0, sizeof b);
        b.m_originalBody = original;
        b.m_deltaLinearVelocity = Vec(3);
        b.m_deltaAngularVelocity = Vec(3);
        // About half the bodies cannot move along y, so a row function that ignored the linear
        // factor would be caught.
        b.m_linearFactor = btVector3(1, Next() > 0 ? 1.0f : 0.0f, 1);
        b.m_angularFactor = btVector3(1, 1, Next() > 0 ? 1.0f : 0.5f);
        b.m_invMass = btVector3(1, 1, 1) * (0.1f + Next() * Next());
        return b;
    }
    // Makes a row from random values that need not be physically sensible: both solvers get the
    // same numbers, and only their agreement counts.
    btSolverConstraint Row() {
        btSolverConstraint c;
        std::memset(static_cast<void*>(&c), 0, sizeof c);
        c.m_contactNormal1 = Vec().normalized();
        // Half the rows have exactly opposite normals, as contacts do; the rest have an unrelated
        // second normal, so both must be read separately.
        c.m_contactNormal2 = Next() > 0 ? -c.m_contactNormal1 : Vec().normalized();
        c.m_relpos1CrossNormal = Vec(0.5f);
        c.m_relpos2CrossNormal = Vec(0.5f);
        c.m_angularComponentA = Vec(2);
        c.m_angularComponentB = Vec(2);
        c.m_appliedImpulse = Next(5);
        c.m_jacDiagABInv = 0.05f + Next() * Next();
        c.m_rhs = Next(10);
        c.m_cfm = Next() > 0 ? 0.0f : Next() * Next();
        // Limits that the update crosses below, above, or stays within.
        const float lo = Next(4), hi = lo + (Next() + 1.0f) * 3.0f;
        c.m_lowerLimit = lo;
        // Next() exceeds 0.6 for about one row in five, which then has no upper limit. The others
        // have a window up to 6 wide: lo = 1 and a draw of 0 give hi = 4.
        c.m_upperLimit = Next() > 0.6f ? SIMD_INFINITY : hi;
        return c;
    }
};

// Compares all four stored floats as bytes, so unlike operator== it tells 0.0 from -0.0.
bool SameBits(const btVector3& a, const btVector3& b) {
    return std::memcmp(a.m_floats, b.m_floats, sizeof a.m_floats) == 0;
}

TEST_F(LaneSolverTest, EqualsBulletsScalarRowsBitForBit) {
    btSequentialImpulseConstraintSolver solver;
    struct Kind {
        const char* name;
        btSingleConstraintRowSolver ours, bullets;
    } kinds[] = {
        {"generic", &LaneSolver::SolveRowGeneric, solver.getScalarConstraintRowSolverGeneric()},
        {"lower limit", &LaneSolver::SolveRowLowerLimit, solver.getScalarConstraintRowSolverLowerLimit()},
    };
    // The body only has to be a non-null m_originalBody; its own mass is not used, since Body()
    // fills the solver body with random values.
    btSphereShape shape(0.1f);
    btRigidBody original(btRigidBody::btRigidBodyConstructionInfo(1.0f, nullptr, &shape));
    for (const Kind& kind : kinds) {
        // The seed carries on from one kind to the next, so the second kind is tested on different
        // rows from the first.
        int clamped = 0;
        for (int i = 0; i < 2000; ++i) {
            // Either side may be the fixed body, which takes no impulse.
            btSolverBody a1 = Body(i % 5 == 0 ? nullptr : &original),
                         b1 = Body(i % 7 == 0 ? nullptr : &original);
            // Copied before either call, because solving a row changes the velocities of both
            // bodies.
            btSolverBody a2 = a1, b2 = b1;
            const btSolverConstraint c1 = Row();
            // The rows can be const and still be solved, because Bullet declares m_appliedImpulse
            // mutable. Each solver therefore needs its own copy.
            const btSolverConstraint c2 = c1;
            const btScalar r1 = kind.ours(a1, b1, c1);
            const btScalar r2 = kind.bullets(a2, b2, c2);
            // Counts rows that ended exactly on a limit, judged by Bullet's result so that the
            // count doesn't depend on the code under test.
            if (c2.m_appliedImpulse == c2.m_lowerLimit || c2.m_appliedImpulse == c2.m_upperLimit) ++clamped;
            SCOPED_TRACE(std::string(kind.name) + " row " + std::to_string(i));
            ASSERT_EQ(std::memcmp(&r1, &r2, sizeof r1), 0) << r1 << " vs " << r2;
            ASSERT_EQ(std::memcmp(&c1.m_appliedImpulse, &c2.m_appliedImpulse, sizeof c1.m_appliedImpulse), 0);
            ASSERT_TRUE(SameBits(a1.m_deltaLinearVelocity, a2.m_deltaLinearVelocity));
            ASSERT_TRUE(SameBits(a1.m_deltaAngularVelocity, a2.m_deltaAngularVelocity));
            ASSERT_TRUE(SameBits(b1.m_deltaLinearVelocity, b2.m_deltaLinearVelocity));
            ASSERT_TRUE(SameBits(b1.m_deltaAngularVelocity, b2.m_deltaAngularVelocity));
        }
        EXPECT_GT(clamped, 200) << kind.name << ": the cases must reach the limits too";
    }
}

// A small pile of everything the solver meets in play: chains of capsules on limited 6-DOF joints
// and ball joints with drives, contacts with friction and rolling friction, a joint with its own
// iteration count, dropped onto the ground and into each other.
class SolverScene {
public:
    explicit SolverScene(std::unique_ptr<btSequentialImpulseConstraintSolver> solver)
        : _solver(std::move(solver)), _world(&_dispatcher, &_broadphase, _solver.get(), &_config) {
        // The ground is 1 m thick and centred at -0.5, so its top is at y = 0. Mass 0 makes it
        // static.
        Body(0, btVector3(0, -0.5f, 0), _groundShape);
        for (int chain = 0; chain < 4; ++chain) {
            btRigidBody* parent = nullptr;
            for (int link = 0; link < 4; ++link) {
                // Links are 0.45 apart and a capsule is 0.2 + 2 * 0.12 = 0.44 long, so neighbours
                // in a chain start just clear of each other.
                const btVector3 at(chain * 0.35f - 0.5f, 0.6f + link * 0.45f, (chain % 2) * 0.2f);
                btRigidBody* body = Body(1.0f + link * 0.3f, at, _capsule);
                if (chain == 3) body->setRollingFriction(0.1f);
                if (parent) Join(*parent, *body, link, chain);
                parent = body;
            }
        }
    }
    // The world keeps raw pointers and is destroyed after the two vectors, so everything must be
    // taken out first. Constraints go before bodies because they refer to them.
    ~SolverScene() {
        for (auto& c : _constraints) _world.removeConstraint(c.get());
        for (auto& b : _bodies) _world.removeRigidBody(b.get());
    }
    void Step(int n) {
        // With 0 as the maximum of substeps, Bullet makes one step of exactly the given time, so
        // no leftover time or interpolation enters the comparison.
        for (int i = 0; i < n; ++i) _world.stepSimulation(1.0f / 50, 0, 1.0f / 50);
    }
    // Gives 18 floats for each body: position, three basis rows and two velocities. With 16 links
    // and the ground that is 306. The fourth float of each vector is padding and is left out.
    std::vector<float> State() const {
        std::vector<float> out;
        for (const auto& b : _bodies) {
            const btTransform& t = b->getCenterOfMassTransform();
            for (const btVector3& v : {t.getOrigin(), t.getBasis()[0], t.getBasis()[1], t.getBasis()[2],
                                       b->getLinearVelocity(), b->getAngularVelocity()})
                out.insert(out.end(), v.m_floats, v.m_floats + 3);
        }
        return out;
    }

private:
    btRigidBody* Body(float mass, const btVector3& at, btCollisionShape& shape) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape.calculateLocalInertia(mass, inertia);
        auto body = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, &shape, inertia));
        // Placed before it joins the world, so the broadphase gets its box at the right spot. The
        // tilt grows with x, which keeps the chains from being copies of each other.
        body->setWorldTransform(btTransform(btQuaternion(btVector3(0, 0, 1), 0.3f * at.x()), at));
        body->setFriction(0.6f);
        // Keeps resting bodies in the solver for the whole run.
        body->setActivationState(DISABLE_DEACTIVATION);
        _world.addRigidBody(body.get());
        _bodies.push_back(std::move(body));
        return _bodies.back().get();
    }
    void Join(btRigidBody& a, btRigidBody& b, int link, int chain) {
        // Half the link spacing of 0.45, so the joint sits midway between the two capsules.
        const btVector3 pivot(0, 0.225f, 0);
        // Links 1 and 3 get the limited 6-DOF joint, link 2 the ball joint; link 0 has no parent
        // and never comes here.
        if (link % 2) {
            auto j = std::make_unique<btGeneric6DofSpring2Constraint>(
                a, b, btTransform(btQuaternion::getIdentity(), pivot),
                btTransform(btQuaternion::getIdentity(), -pivot));
            j->setAngularLowerLimit(btVector3(-0.3f, -0.2f, -0.4f));
            j->setAngularUpperLimit(btVector3(0.3f, 0.2f, 0.1f));
            Add(std::move(j));
        } else {
            Add(std::make_unique<btPoint2PointConstraint>(a, b, pivot, -pivot));
        }
        JointDrive drive;
        drive.spring = 400.0f;
        drive.damper = 5.0f;
        drive.maximumForce = 60.0f;
        auto d = std::make_unique<DriveConstraint>(a, b, drive);
        // The goals for chains 0 to 3 are -0.75, -0.25, 0.25 and 0.75 rad about x, so the drives
        // pull the chains apart in different directions.
        d->SetGoal(btQuaternion(btVector3(1, 0, 0), 0.5f * (chain - 1.5f)));
        // Fewer than Bullet's default of 10, so these rows must drop out while the others go on
        // iterating.
        if (chain == 1) d->setOverrideNumSolverIterations(4);
        Add(std::move(d));
    }
    void Add(std::unique_ptr<btTypedConstraint> c) {
        // The flag turns off collision between the two linked bodies, whose ends nearly touch.
        _world.addConstraint(c.get(), true);
        _constraints.push_back(std::move(c));
    }

    // The order of these members matters: each is built from those above it, and destruction runs
    // the other way, with constraints going before the bodies they join.
    btDefaultCollisionConfiguration _config;
    btCollisionDispatcher _dispatcher{&_config};
    btDbvtBroadphase _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    btDiscreteDynamicsWorld _world;
    btBoxShape _groundShape{btVector3(5, 0.5f, 5)};
    btCapsuleShape _capsule{0.12f, 0.2f};
    std::vector<std::unique_ptr<btRigidBody>> _bodies;
    std::vector<std::unique_ptr<btTypedConstraint>> _constraints;
};

TEST(LaneSolverWorldTest, SimulatesExactlyAsBulletsOwnSolver) {
    // Both ways the hot loops can run: AVX2 (where this CPU has it) and the baseline vectors.
    for (const bool wide : {true, false}) {
        SCOPED_TRACE(wide ? "AVX2 where available" : "baseline vectors");
        auto lanes = std::make_unique<LaneSolver>();
        lanes->SetWideVectors(wide);
        SolverScene bullets(std::make_unique<btSequentialImpulseConstraintSolver>());
        SolverScene ours(std::move(lanes));
        const std::vector<float> start = bullets.State();
        // Comparing once a second shows roughly when two runs part; any earlier difference would
        // normally have spread by then.
        for (int second = 0; second < 4; ++second) {
            bullets.Step(50);
            ours.Step(50);
            const std::vector<float> a = bullets.State(), b = ours.State();
            ASSERT_EQ(a.size(), b.size());
            ASSERT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0)
                << "after " << second + 1 << " s";
        }
        EXPECT_NE(start, bullets.State()) << "the scene must move";
    }
}

}  // namespace
}  // namespace zb::detail
