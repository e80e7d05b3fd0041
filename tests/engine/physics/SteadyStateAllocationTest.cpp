#include <gtest/gtest.h>

#include "engine/memory/AllocationCounter.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/testing/PhysicsScene.h"

namespace zb {
namespace {

// A busy scene (stacked boxes colliding, a jointed chain under drive, a trigger) must step and
// be cast through without touching the heap once it has warmed up.
TEST(SteadyStateAllocationTest, StepsAllocateNothingOnceWarm) {
    PhysicsScene ps;
    ps.CreateFloor(0.0f);
    for (int i = 0; i < 20; ++i)
        ps.CreateBox("Box", {0.4f * (i % 4), 0.5f + 1.05f * (i / 4), 0.3f * (i % 3)}, {1, 1, 1},
                     {.sleepingAllowed = false});
    GameObject* prev = &ps.CreateBox("Link0", {5, 3, 0}, {0.2f, 0.5f, 0.2f}, {.isKinematic = true});
    for (int i = 1; i < 6; ++i) {
        GameObject& link =
            ps.CreateBox("Link", {5, 3 - 0.5f * i, 0}, {0.2f, 0.5f, 0.2f}, {.sleepingAllowed = false});
        auto& j = link.AddComponent<ConfigurableJoint>(
            JointSettings{.anchor = {0, 0.25f, 0}, .drive = {.spring = 50, .damper = 2}});
        j.SetConnectedBody(prev->GetComponent<Rigidbody>());
        j.SetTargetRotation(Quat::Euler(0, 0, 20));
        prev = &link;
    }
    ps.Simulate(2.0f);  // warm up: pairs, manifolds and buffers reach their size

    uint64_t before = AllocationCounter::count();
    uint64_t bulletBefore = PhysicsWorld::BulletAllocationCount();
    size_t hits = 0;
    for (int i = 0; i < 50; ++i) {
        ps.physics().Step(0.02f);
        hits += ps.physics().RaycastAllView({0.6f, 10, 0.3f}, Vec3::Down(), 20.0f).size();
    }
    EXPECT_EQ(AllocationCounter::count() - before, 0u);
    EXPECT_EQ(PhysicsWorld::BulletAllocationCount() - bulletBefore, 0u);
    EXPECT_GT(ps.physics().stats().touchingPairs, 10);
    EXPECT_GT(hits, 50u) << "the rays go through the stack";
}

}  // namespace
}  // namespace zb
