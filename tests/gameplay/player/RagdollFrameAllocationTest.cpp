// GCC inlines the counting new/delete pair below into library code at -O2 and then reports them
// as mismatched; they are a matching malloc/free pair.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/physics/ConstantForce.h"
#include "engine/physics/PhysicsWorld.h"
#include "src/gameplay/player/testing/RagdollStage.h"

namespace {
std::atomic<long> g_news{0};
}

void* operator new(std::size_t n) {
    g_news.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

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
    long before = g_news.load();
    uint64_t bulletBefore = PhysicsWorld::BulletAllocationCount();
    stage.Simulate(1.0f);
    EXPECT_EQ(g_news.load() - before, 0);
    EXPECT_EQ(PhysicsWorld::BulletAllocationCount() - bulletBefore, 0u);
    EXPECT_GT(stage.physics().stats().touchingPairs, 4);
}

}  // namespace
}  // namespace zb
