#include <gtest/gtest.h>

#include "engine/memory/AllocationCounter.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/PhysicsWorld.h"
#include "src/gameplay/player/testing/RagdollStage.h"

namespace zb {
namespace {

// Whole frames of fighting ragdolls (limb copying, animators, physics with contact reports)
// must not touch the heap once warm.
TEST(RagdollFrameAllocationTest, FramesAllocateNothingOnceWarm) {
    RagdollStage stage;
    stage.CreatePlatform();
    const char* states[] = {"Walking1", "Fight1", "Dance2", "Idle2"};
    for (int i = 0; i < 4; ++i) {
        CharacterParts p = stage.CreateRagdoll({0.7f * i, 0, 0.4f * (i % 2)}, states[i], false, 90.0f * i);
        p.hip->gameObject().AddComponent<ConstantForce>(Vec3{i % 2 ? 150.0f : -150.0f, 0, 0});
    }
    stage.Simulate(2.0f);
    uint64_t before = AllocationCounter::count();
    uint64_t bulletBefore = PhysicsWorld::BulletAllocationCount();
    stage.Simulate(1.0f);
    EXPECT_EQ(AllocationCounter::count() - before, 0u);
    EXPECT_EQ(PhysicsWorld::BulletAllocationCount() - bulletBefore, 0u);
    EXPECT_GT(stage.physics().stats().touchingPairs, 4);
}

}  // namespace
}  // namespace zb
