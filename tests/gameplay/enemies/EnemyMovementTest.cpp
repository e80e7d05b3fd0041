/*
 * Covers how a living enemy moves and which animation state it is in, by running the simulated
 * arena and reading the hip's position and facing and the animator's state. Three things steer the
 * outcome: the game state, the hero the enemy knows, and whether it has ground below. Tests that
 * care about the first moments spawn the enemy asleep, finish the setup and only then activate it.
 * Distances are measured on the ground plane and allow some drift, because a physical body
 * shuffles even when it stands still.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "src/core/EventManager.h"
#include "src/core/GameState.h"
#include "src/gameplay/enemies/EnemyAnimController.h"
#include "src/gameplay/enemies/EnemyController.h"
#include "src/gameplay/enemies/EnemyFacade.h"
#include "tests/gameplay/enemies/EnemyArena.h"

namespace zb::test {
namespace {

// Degrees between where the enemy's hip faces and the way to `target`, on the ground plane.
float FacingError(EnemyFacade& enemy, const Vec3& target) {
    // Height is dropped from both directions, so a leaning body or a target at another height adds
    // no error. Facing (0, 0, 1) with the target at (1, 0.5, 1) from the hip gives 45 degrees.
    Vec3 fwd = enemy.HipTransform()->forward();
    Vec3 to = target - enemy.HipTransform()->position();
    return Vec3::Angle(Vec3{fwd.x, 0, fwd.z}, Vec3{to.x, 0, to.z});
}

// Dereferences the lookup, so the enemy must have the animation controller on itself or on a
// child.
EnemyAnimController& Anim(EnemyFacade& enemy) {
    return *enemy.gameObject().GetComponentInChildren<EnemyAnimController>();
}

TEST(EnemyMovementTest, FollowsTheHeroAndTurnsToFaceIt) {
    EnemyArena arena;
    CharacterParts hero = arena.CreateHero({0, 0, 0});
    EnemyFacade& enemy = arena.Spawn(EnemyType::Red, {0, 0, 7});
    arena.Simulate(0.5f);
    arena.Play();
    // Measured after the settling time, so the drop onto the feet does not count as walking. The
    // enemy then has 2.5 s to close more than 2.5 m, an average above 1 m/s.
    const float start = Flat(enemy.HipTransform()->position() - hero.hip->position());
    arena.Simulate(2.5f);
    const float later = Flat(enemy.HipTransform()->position() - hero.hip->position());
    EXPECT_LT(later, start - 2.5f) << "walks toward the hero";
    EXPECT_GT(enemy.HipTransform()->position().y, 0.6f) << "stays on its feet";
    EXPECT_LT(FacingError(enemy, hero.hip->position()), 20.0f);

    // The hero steps aside: the enemy turns after it.
    hero.hipRigidbody->SetPosition(hero.hip->position() + Vec3{6, 0, 0});
    // The hero was moved 6 m sideways in one jump, so the enemy needs time to turn; the tolerance
    // is also a little wider than in the first check.
    arena.Simulate(1.5f);
    EXPECT_LT(FacingError(enemy, hero.hip->position()), 25.0f);
}

TEST(EnemyMovementTest, OutsidePlayItTurnsToTheHeroButNeitherWalksNorAttacks) {
    for (GameState state : {GameState::MainMenu, GameState::LevelComplete, GameState::LevelFailed}) {
        SCOPED_TRACE(static_cast<int>(state));
        EnemyArena arena;
        CharacterParts hero = arena.CreateHero({1.3f, 0, 0});  // within attack distance, to the side
        EnemyFacade& enemy = arena.Spawn(EnemyType::Red, {0, 0, 0});
        EventManager::Raise(EventName::LevelLoaded);  // stands idle, as after a level load
        arena.SetState(static_cast<int>(state));
        arena.Simulate(0.5f);
        // The reference position is read half a second in, so settling after the spawn is not
        // taken for a walk toward the hero.
        const Vec3 before = enemy.HipTransform()->position();
        arena.Simulate(2.0f);
        EXPECT_LT(Flat(enemy.HipTransform()->position() - before), 0.3f) << "no force toward the hero";
        EXPECT_LT(FacingError(enemy, hero.hip->position()), 20.0f) << "but it faces the hero";
        // An attack could show as a sound or as an animation, so both are ruled out, with each of
        // the red kind's two fight states checked.
        EXPECT_EQ(arena.Count("sound:EnemyRedAttackSound"), 0);
        EXPECT_NE(Anim(enemy).currentState(), EnemyAnimController::FIGHT_1);
        EXPECT_NE(Anim(enemy).currentState(), EnemyAnimController::FIGHT_2);
    }
}

TEST(EnemyMovementTest, HipOnTheHeroHipPushesNowhereAndKeepsItsFacing) {
    EnemyArena arena;
    EnemyFacade& enemy = arena.Spawn(EnemyType::Red, {0, 0, 0}, false);
    // A hero whose hip is the enemy's own: the difference is exactly zero every step.
    auto& sameSpot = arena.scene().CreateGameObject("SameSpot").AddComponent<TestHero>();
    sameSpot.hip = enemy.HipTransform()->gameObject();
    // Must come before the activation below; otherwise the enemy could take steps without this
    // hero and the zero difference would not hold from the start.
    enemy.PlayerController(&sameSpot);
    enemy.gameObject().SetActive(true);
    arena.Play();
    arena.Simulate(2.0f);
    // Only its walking pose shuffles it; a following enemy covers metres in this time.
    EXPECT_LT(Flat(enemy.HipTransform()->position()), 0.6f);
    // A zero-length direction has no angle. The enemy must keep its spawn facing, +Z, and not snap
    // to some arbitrary heading.
    Vec3 fwd = enemy.HipTransform()->forward();
    EXPECT_LT(Vec3::Angle(Vec3{fwd.x, 0, fwd.z}, Vec3::Forward()), 10.0f)
        << "keeps the facing it spawned with";
}

// No hero is created in this arena, so every step has to cope with there being nobody to follow.
TEST(EnemyMovementTest, WithoutAHeroItStandsAndNothingFails) {
    EnemyArena arena;
    EnemyFacade& enemy = arena.Spawn(EnemyType::Green, {0, 0, 0});
    arena.Play();
    arena.Simulate(1.0f);
    EXPECT_TRUE(enemy.IsAlive());
    EXPECT_LT(Flat(enemy.HipTransform()->position()), 0.3f);
}

TEST(EnemyMovementTest, LandsOnceOnTheGroundThenWalks) {
    EnemyArena arena;
    arena.CreateHero({0, 0, -6});
    // Starts 5 m up and asleep. Play is set before the activation, so the first recorded state is
    // already the fall.
    EnemyFacade& enemy = arena.Spawn(EnemyType::Red, {0, 5, 0}, false);
    arena.Play();
    enemy.gameObject().SetActive(true);
    std::vector<std::string> states;
    for (int f = 0; f < 150; ++f) {
        arena.Frame();
        const std::string& s = Anim(enemy).currentState();
        // Records a state only when it differs from the last one: fall, fall, land, walk, walk
        // becomes fall, land, walk.
        if (states.empty() || states.back() != s) states.push_back(s);
    }
    // Guards the indexing below, which reads the first three entries.
    ASSERT_GE(states.size(), 3u);
    EXPECT_EQ(states[0], EnemyAnimController::FALLING_IDLE);
    EXPECT_EQ(states[1], EnemyAnimController::LANDING);
    EXPECT_TRUE(states[2] == EnemyAnimController::WALKING_1 || states[2] == EnemyAnimController::WALKING_2)
        << states[2];
    // Repeats are merged only while adjacent, so a second landing later in the run would show up
    // as a second entry.
    EXPECT_EQ(std::count(states.begin(), states.end(), std::string(EnemyAnimController::LANDING)), 1);
}

TEST(EnemyMovementTest, RagdollLimbsBelowTheHipAreNotGround) {
    EnemyArena arena;
    // Off the platform: under the enemy there is only the held hero.
    CharacterParts hero = arena.CreateHero({30, 0, 0});
    EnemyFacade& enemy = arena.Spawn(EnemyType::Red, {30, 1.9f, 0}, false);
    // Fixes the hip in the air before the first step, so the enemy stays above the hero and never
    // reaches any ground by falling.
    enemy.HipRigidbody()->SetKinematic(true);
    arena.Play();
    enemy.gameObject().SetActive(true);
    arena.Simulate(1.0f);
    EXPECT_EQ(Anim(enemy).currentState(), EnemyAnimController::FALLING_IDLE);
    EXPECT_FALSE(Anim(enemy).isStartAnimRun());
}

TEST(EnemyMovementTest, AttackAnimationsPerKind) {
    EnemyArena arena;
    struct Case {
        EnemyType type;
        std::set<std::string> states;
        // Whether a second call during the attack starts the clip again from time zero or leaves
        // it playing.
        bool restartsEveryCall;
    };
    const Case cases[] = {
        {EnemyType::Purple, {EnemyAnimController::BIG_ENEMY_ATTACK}, false},
        {EnemyType::Pink, {EnemyAnimController::SHOOTING}, false},
        {EnemyType::Green, {EnemyAnimController::THROW_BOMB}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.type));
        EnemyAnimController& anim = Anim(arena.Spawn(c.type, {0, 0, 0}));
        anim.StartAttackAnim(c.type);
        arena.Simulate(0.2f);
        // The second call comes 0.2 s into the clip. A state time of exactly 0 now means it
        // restarted; any other value means it went on playing.
        anim.StartAttackAnim(c.type);
        EXPECT_TRUE(c.states.count(anim.currentState()));
        EXPECT_EQ(anim.animator()->stateTime() == 0.0f, c.restartsEveryCall);
    }

    // Red: Fight1 or Fight2 at random; Fight2 restarts whenever drawn, Fight1 only from elsewhere.
    EnemyAnimController& red = Anim(arena.Spawn(EnemyType::Red, {3, 0, 0}));
    int fight1Kept = 0, fight2Restarts = 0;
    for (int i = 0; i < 24; ++i) {
        // The state before the draw decides what is expected: Fight1 drawn during Fight1 must keep
        // its time, while Fight1 drawn after another state is not checked for time.
        const std::string before = red.currentState();
        red.StartAttackAnim(EnemyType::Red);
        const float t = red.animator()->stateTime();
        if (red.currentState() == EnemyAnimController::FIGHT_2) {
            EXPECT_EQ(t, 0.0f);
            ++fight2Restarts;
        } else {
            ASSERT_EQ(red.currentState(), EnemyAnimController::FIGHT_1);
            if (before == EnemyAnimController::FIGHT_1) {
                EXPECT_GT(t, 0.0f) << "Fight1 keeps playing";
                ++fight1Kept;
            }
        }
        // Lets the clip advance between draws. Without a frame here, a Fight1 that was kept would
        // still stand at time 0 and look restarted.
        arena.Frame();
    }
    // The draws are random, so these counts confirm that the 24 rounds really reached both
    // branches and the checks above were not skipped.
    EXPECT_GT(fight1Kept, 0);
    EXPECT_GT(fight2Restarts, 1);
}

TEST(EnemyMovementTest, LevelEventsPickTheAnimation) {
    struct Case {
        EventName event;
        // The states that are acceptable after the event. Where there are several variants, any
        // one of them passes.
        std::set<std::string> states;
    };
    const Case cases[] = {
        {EventName::LevelLoaded, {EnemyAnimController::IDLE_2}},
        {EventName::LevelStart, {EnemyAnimController::WALKING_1, EnemyAnimController::WALKING_2}},
        {EventName::LevelFail,
         {EnemyAnimController::DANCE_1, EnemyAnimController::DANCE_2, EnemyAnimController::DANCE_3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.event));
        EnemyArena arena;
        EnemyFacade& enemy = arena.Spawn(EnemyType::Pink, {0, 0, 0});
        EventManager::Raise(c.event);
        // Read straight after the event with no frame in between, so the controller has to switch
        // its state while the event is being raised.
        EXPECT_TRUE(c.states.count(Anim(enemy).currentState())) << Anim(enemy).currentState();
    }
}

}  // namespace
}  // namespace zb::test
