/*
 * Drives the animation controller of a ragdoll through level events and direct calls, then reads
 * back the state it asked for and the one the animator plays. The fixture builds a new stage and a
 * freshly reset global event manager for each test, and the controller subscribes during the first
 * frame. Events must therefore be raised only after that frame has run.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/anim/Animator.h"
#include "src/core/EventManager.h"
#include "src/gameplay/player/PlayerAnimController.h"
#include "src/gameplay/player/testing/RagdollStage.h"

namespace zb {
namespace {

struct PlayerAnimControllerTest : ::testing::Test {
    std::unique_ptr<RagdollStage> stage;
    CharacterParts parts;
    PlayerAnimController* pac = nullptr;

    void SetUp() override { Make(1); }
    void TearDown() override {
        stage.reset();
        EventManager::Reset();
    }
    // Rebuilds everything from a seed and may be called again within a test; parts and pac then
    // point into the new stage. The old stage goes first, so its components are destroyed before
    // the events they subscribed to are reset.
    void Make(uint64_t seed) {
        stage.reset();
        EventManager::Reset();
        EventManager::Init();
        stage = std::make_unique<RagdollStage>();
        // Seeded before the ragdoll and controller exist, so random picks made later depend on the
        // seed alone.
        stage->world().random().Seed(seed);
        parts = stage->CreateRagdoll({0, 0, 0}, "");
        std::vector<Ref<GameObject>> forms{parts.skinParts[0]}, hats{parts.skinParts[1]};
        // Wired before it wakes, as level data would be.
        parts.animatedBody->SetActive(false);
        pac = &parts.animatedBody->AddComponent<PlayerAnimController>();
        // Relies on the order of the character's skin parts: index 0 serves as the only body form,
        // 1 as the only hat, and 2 and 3 are passed singly.
        pac->SetSkinParts(forms, hats, parts.skinParts[2], parts.skinParts[3]);
        parts.animatedBody->SetActive(true);
        stage->Frame();  // first frame: subscriptions
    }
    // True when all parts are active. A mix of shown and hidden parts records a failure and
    // returns false, so a plain false check cannot hide a half-shown character.
    bool PartsShown() const {
        bool all = true, none = true;
        for (GameObject* p : parts.skinParts) {
            all &= p->activeSelf();
            none &= !p->activeSelf();
        }
        EXPECT_TRUE(all || none) << "skin parts are shown and hidden together";
        return all;
    }
};

TEST_F(PlayerAnimControllerTest, FollowsTheLevelPhases) {
    EXPECT_FALSE(PartsShown()) << "hidden from creation";
    EventManager::Raise(EventName::LevelLoaded);
    EXPECT_EQ(pac->currentState(), "Idle2");
    EXPECT_EQ(parts.animator->currentState(), "Idle2");
    EventManager::Raise(EventName::LevelStart);
    EXPECT_EQ(pac->currentState(), "TPose");
    EXPECT_FALSE(PartsShown());
    pac->StartDescent();
    EXPECT_EQ(parts.animator->currentState(), "HangingIdle");
    pac->SetFightPose();
    EXPECT_EQ(parts.animator->currentState(), "TPose");
    EventManager::Raise(EventName::LevelComplete);
    EXPECT_TRUE(PartsShown());
    const std::string& s = pac->currentState();
    EXPECT_TRUE(s == "Dance1" || s == "Dance2" || s == "Dance3") << s;
}

TEST_F(PlayerAnimControllerTest, AskingForThePlayingStateDoesNotRestartIt) {
    pac->ChangeAnimationState("Walking1");
    stage->Simulate(0.5f);
    float t = parts.animator->stateTime();
    EXPECT_GT(t, 0.4f);
    pac->ChangeAnimationState("Walking1");
    // No frame runs between the two readings, so the time must be unchanged. Going through another
    // state and back does restart the clip, at exactly 0.
    EXPECT_FLOAT_EQ(parts.animator->stateTime(), t);
    pac->ChangeAnimationState("Idle2");
    pac->ChangeAnimationState("Walking1");
    EXPECT_EQ(parts.animator->stateTime(), 0.0f);
}

TEST_F(PlayerAnimControllerTest, StartDescentAndVictorySwitchTheAnimatorOn) {
    parts.animator->SetEnabled(false);
    pac->StartDescent();
    EXPECT_TRUE(parts.animator->enabled());
    parts.animator->SetEnabled(false);
    pac->RandomVictoryAnim();
    EXPECT_TRUE(parts.animator->enabled());
}

TEST_F(PlayerAnimControllerTest, VictoryPicksEachOfTheThreeDances) {
    std::set<std::string> seen;
    // The seeds are fixed, so each run makes the same picks. The loop ends as soon as three
    // different dances have been seen, or after 30 tries.
    for (uint64_t seed = 1; seed <= 30 && seen.size() < 3; ++seed) {
        Make(seed);
        pac->RandomVictoryAnim();
        seen.insert(pac->currentState());
    }
    EXPECT_EQ(seen, (std::set<std::string>{"Dance1", "Dance2", "Dance3"}));
}

}  // namespace
}  // namespace zb
