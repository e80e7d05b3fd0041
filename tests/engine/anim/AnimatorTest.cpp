/*
 * Plays clips on a small body with an arm and a leg and compares the bones' local rotations with
 * the expected poses. SetUp builds the bones first, then adds the Animator with two clips that
 * move different bones. Time moves either through the frame loop, which applies timeScale and the
 * enabled flag, or through direct calls to Advance. A last test checks the order and lookup of
 * Skeleton's bones.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationClipSet.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Skeleton.h"
#include "engine/scene/World.h"
#include "engine/time/FrameLoop.h"

namespace zb {
namespace {

struct AnimatorTest : ::testing::Test {
    World world;
    Scene& scene = world.CreateScene("Anim");
    FrameLoop loop{world};
    GameObject* root = nullptr;
    Transform* arm = nullptr;
    Transform* leg = nullptr;
    Animator* animator = nullptr;

    void SetUp() override {
        auto clips = std::make_shared<AnimationClipSet>();
        // Moves only the arm, from 0° to 90° in one second, and then holds. The leg has no track,
        // which the bind pose checks rely on.
        clips->Add(AnimationClip("Raise", 1.0f, false,
                                 {{"Arm", {{0.0f, Quat::Identity()}, {1.0f, Quat::Euler(0, 0, 90)}}}},
                                 false));
        // Loops over two seconds and moves the leg. The arm has a single key, so it stays at -30°
        // throughout.
        clips->Add(AnimationClip("Kick", 2.0f, true,
                                 {{"Leg", {{0.0f, Quat::Euler(-60, 0, 0)}, {1.0f, Quat::Euler(20, 0, 0)}}},
                                  {"Arm", {{0.0f, Quat::Euler(0, 0, -30)}}}},
                                 false));
        root = &scene.CreateGameObject("Body");
        GameObject& a = scene.CreateGameObject("Arm", &root->transform());
        GameObject& l = scene.CreateGameObject("Leg", &root->transform());
        // Set before the Animator is added, so that this rotation is the one the leg returns to.
        l.transform().localRotation = Quat::Euler(0, 10, 0);  // bind pose
        arm = &a.transform();
        leg = &l.transform();
        animator = &root->AddComponent<Animator>(clips);
    }
    float Angle(Transform* t, const Quat& q) { return Quat::Angle(t->localRotation, q); }
};

TEST_F(AnimatorTest, PlayPosesAtOnceAndAdvancesWithScaledTime) {
    ASSERT_TRUE(animator->Play("Raise"));
    // Checked before any frame has run: Play itself applies the first pose.
    EXPECT_LT(Angle(arm, Quat::Identity()), 0.1f);
    EXPECT_LT(Angle(leg, Quat::Euler(0, 10, 0)), 0.1f) << "not in the clip: bind pose";
    world.time().timeScale = 0.5f;
    loop.Run(60, 1.0f / 60);  // one real second, half a second of game time
    EXPECT_NEAR(animator->stateTime(), 0.5f, 0.02f);
    EXPECT_NEAR(Angle(arm, Quat::Identity()), 45.0f, 1.5f);
    world.time().timeScale = 1.0f;
    // Two more seconds bring the total past the clip's one second.
    loop.Run(120, 1.0f / 60);
    EXPECT_LT(Angle(arm, Quat::Euler(0, 0, 90)), 0.1f) << "holds its last pose";
}

TEST_F(AnimatorTest, PlayRestartsFromTheStartAndResetsBonesTheClipDoesNotMove) {
    animator->Play("Kick");
    loop.Run(30, 1.0f / 60);
    // Half a second is halfway from -60° to 20°, so the leg should be about 40° from its start.
    EXPECT_GT(Angle(leg, Quat::Euler(-60, 0, 0)), 10.0f);
    animator->Play("Kick");
    EXPECT_LT(Angle(leg, Quat::Euler(-60, 0, 0)), 0.1f);
    EXPECT_EQ(animator->stateTime(), 0.0f);
    animator->Play("Raise");
    // Raise has no leg track, so the leg must go back to its bind pose and not keep Kick's
    // rotation.
    EXPECT_LT(Angle(leg, Quat::Euler(0, 10, 0)), 0.1f);
    EXPECT_EQ(animator->currentState(), "Raise");
}

TEST_F(AnimatorTest, UnknownStateIsRefusedAndLeavesThePose) {
    animator->Play("Kick");
    EXPECT_FALSE(animator->Play("Moonwalk"));
    // The refused name changes neither the state nor the pose.
    EXPECT_EQ(animator->currentState(), "Kick");
    EXPECT_LT(Angle(leg, Quat::Euler(-60, 0, 0)), 0.1f);
}

TEST_F(AnimatorTest, DisabledAnimatorDoesNotAdvance) {
    animator->Play("Raise");
    animator->SetEnabled(false);
    loop.Run(30, 1.0f / 60);
    EXPECT_EQ(animator->stateTime(), 0.0f);
    animator->SetEnabled(true);
    loop.Run(30, 1.0f / 60);
    // Only the 30 frames after enabling count; the disabled half second is not caught up.
    EXPECT_NEAR(animator->stateTime(), 0.5f, 0.02f);
}

TEST_F(AnimatorTest, CrossFadeBlendsFromTheCurrentPose) {
    animator->Play("Raise");
    animator->Advance(1.0f);  // arm at 90°
    animator->CrossFade("Kick", 0.5f);
    EXPECT_LT(Angle(arm, Quat::Euler(0, 0, 90)), 0.1f) << "starts from where it was";
    animator->Advance(0.25f);
    // Halfway through the 0.5 s fade from 90° to -30° the arm is at 30°, which is 60° from where
    // it began. Kick's constant arm key keeps the target fixed during the fade.
    EXPECT_NEAR(Angle(arm, Quat::Euler(0, 0, 90)), 60.0f, 1.0f) << "halfway to -30°";
    // 0.25 + 0.3 exceeds the 0.5 s fade, so only Kick's pose is left.
    animator->Advance(0.3f);
    EXPECT_LT(Angle(arm, Quat::Euler(0, 0, -30)), 0.1f);
}

TEST(SkeletonTest, IndexesBonesByNameDepthFirst) {
    World world;
    Scene& scene = world.CreateScene("S");
    GameObject& root = scene.CreateGameObject("Root");
    GameObject& a = scene.CreateGameObject("A", &root.transform());
    GameObject& b = scene.CreateGameObject("B", &a.transform());
    scene.CreateGameObject("C", &root.transform());
    auto& sk = root.AddComponent<Skeleton>();
    ASSERT_EQ(sk.bones().size(), 3u);
    // Depth first gives A, B, C. Breadth first would put C at index 1.
    EXPECT_EQ(sk.bones()[1].name, "B");
    EXPECT_EQ(sk.Find("B"), &b.transform());
    EXPECT_EQ(sk.Find("Root"), nullptr) << "the object itself is not a bone";
    EXPECT_EQ(sk.IndexOf("Nope"), -1);
}

}  // namespace
}  // namespace zb
