/*
 * Plays levels through their stages and checks enemy counts, zipline rides, wake-up order, spawn
 * positions, the gold enemy ending and the platform walls. Progress is driven by raising enemy
 * death events directly, so no enemy has to be killed and the enemy objects stay as they are.
 * Enough deaths clear a stage and open the zipline to the next one; walking the hero into its
 * start pole begins the ride, and landing finishes the move. Most tests run a frame after
 * building, before they raise any deaths.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <set>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "src/gameplay/world/EnemyStage.h"
#include "src/gameplay/world/PoleEnd.h"
#include "src/gameplay/world/PoleStart.h"
#include "src/gameplay/world/WallColliders.h"
#include "tests/gameplay/world/WorldFixture.h"
#include "tests/support/TestLabel.h"

namespace zb::test {
namespace {

using Stages = WorldFixture;

TEST_F(Stages, TwoThreeAndOneEnemiesTimesTwoCompleteOnTheTwelfthDeath) {
    // The multiplier applies per stage: 2, 3 and 1 become 4, 6 and 2, twelve in all.
    GameObject& level = Build(Line({2, 3, 1}, 2));
    StagesController& c = Controller(level);
    TestRider& rider = Rider(level);
    stage.Frame();
    EXPECT_EQ(c._enemyCountOnStages, (std::vector<int32_t>{4, 6, 2}));
    EXPECT_EQ(spawnedEnemies, 12);
    EXPECT_EQ(Progress()._levelStagesUiID, 2) << "the layout for three stages";

    Zipline& first = *StageOf(level, 1).Zipline;
    Zipline& second = *StageOf(level, 2).Zipline;
    EXPECT_FALSE(first._poleStart->gameObject().activeSelf());
    EXPECT_FALSE(first._rope->activeSelf());

    Deaths(3);
    EXPECT_FALSE(first._poleStart->gameObject().activeSelf()) << "three of four deaths clear nothing";
    Deaths(1);
    EXPECT_TRUE(first._poleStart->gameObject().activeSelf());
    EXPECT_TRUE(first._rope->activeSelf());
    EXPECT_EQ(Progress()._currentStageID, 1);
    // The counter starts again at zero for each stage, so the next target of six is not reduced by
    // the four deaths already seen.
    EXPECT_EQ(c._countDeathEnemy, 0);

    // Ride to stage 1; its six enemies wake after the landing, stage 2's stay hidden.
    WalkIntoStartPole(level, first);
    ASSERT_EQ(rider.starts.size(), 1u);
    // The stage index moves on at boarding, while the new stage's enemies are still hidden.
    EXPECT_EQ(c._currentLevelStage, 1);
    EXPECT_EQ(ActiveEnemies(StageOf(level, 1)), 0);
    stage.Simulate(1.2f);
    EXPECT_EQ(rider.ends, 1);
    // Six enemies wake one after another. Five gaps of at most 0.3 s take 1.5 s, so 2 s leaves
    // room for all of them.
    stage.Simulate(2.0f);
    EXPECT_EQ(ActiveEnemies(StageOf(level, 1)), 6);
    EXPECT_EQ(ActiveEnemies(StageOf(level, 2)), 0);

    Deaths(6);
    EXPECT_TRUE(second._poleStart->gameObject().activeSelf());
    WalkIntoStartPole(level, second);
    stage.Simulate(1.5f);
    EXPECT_EQ(rider.ends, 2);
    EXPECT_EQ(c._currentLevelStage, 2);

    Deaths(1);
    // The test never enters Gameplay, so MainMenu simply means that the state has not been touched
    // yet.
    EXPECT_EQ(gameState->CurrentGameState(), GameState::MainMenu) << "eleven deaths";
    Deaths(1);
    EXPECT_EQ(gameState->CurrentGameState(), GameState::LevelComplete);
    EXPECT_EQ(Count(EventName::LevelComplete), 1);
    EXPECT_EQ(Progress()._currentStageID, 3) << "every stage crossed out";
}

TEST_F(Stages, TheRopeGrowsOutToTheFarPoleOverThreeSeconds) {
    GameObject& level = Build(Line({1, 1}));
    stage.Frame();
    Zipline& z = *StageOf(level, 1).Zipline;
    // Measured between the two anchors, as the full length that the rope's scale is checked
    // against.
    const float distance =
        Vec3::Distance(z._ropeStartPoint->transform().position(), z._ropeEndPoint->transform().position());
    Deaths(1);
    Transform& rope = z._rope->transform();
    EXPECT_NEAR(Vec3::Distance(rope.position(), z._ropeStartPoint->transform().position()), 0.0f, 1e-4f);
    // Looking at the far anchor: its local -z (the model's length) points away from it.
    const Vec3 toEnd = (z._ropeEndPoint->transform().position() - rope.position()).Normalized();
    EXPECT_GT(Vec3::Dot(rope.forward(), toEnd), 0.999f);
    stage.Simulate(1.5f);
    // The z scale is negative, which turns the model's -z length towards the far anchor. The model
    // is 2 long, so the full scale is half the distance: for 30 m it is -15, and -2 * -15 = 30.
    const float halfway = rope.localScale.z;
    // The bounds are wide on purpose: they show a rope that is partly grown without fixing the
    // easing curve.
    EXPECT_LT(halfway, -0.05f * distance);
    EXPECT_GT(halfway, -0.5f * distance);
    // Brings the total to 3.2 s, just past the three seconds of growth.
    stage.Simulate(1.7f);
    EXPECT_NEAR(rope.localScale.z, -0.5f * distance, 1e-3f);
    // The model spans local z 0 to -2, so its far end meets the end anchor.
    EXPECT_NEAR(Vec3::Distance(rope.TransformPoint({0, 0, -2}), z._ropeEndPoint->transform().position()),
                0.0f, 0.01f);
}

TEST_F(Stages, TwoLimbsEnteringTogetherBoardOnceAndASecondWalkInDoesNothing) {
    GameObject& level = Build(Line({1, 1, 1}));
    stage.Frame();
    Deaths(1);
    Zipline& z = *StageOf(level, 1).Zipline;
    WalkIntoStartPole(level, z);
    TestRider& rider = Rider(level);
    EXPECT_EQ(rider.starts.size(), 1u);
    EXPECT_EQ(Controller(level)._currentLevelStage, 1);
    EXPECT_FALSE(z._poleStart->gameObject().GetComponent<Collider>()->enabled());

    // The ride tween is still moving the hero; left alive, it would pull him back from the
    // position set next.
    tweens.KillAll(Hero(level));
    Hero(level).transform().SetPosition({30, 1, 0});
    // Two frames away from the pole let physics see him leave, so that the walk below is a new
    // entry.
    stage.Frame();
    stage.Frame();
    WalkIntoStartPole(level, z);
    EXPECT_EQ(rider.starts.size(), 1u);
    EXPECT_EQ(Controller(level)._currentLevelStage, 1);
}

TEST_F(Stages, TheRideCarriesTheHeroFromTheRopeStartToTheEndPoint) {
    GameObject& level = Build(Line({1, 1}));
    stage.Frame();
    Deaths(1);
    Zipline& z = *StageOf(level, 1).Zipline;
    WalkIntoStartPole(level, z);
    TestRider& rider = Rider(level);
    ASSERT_EQ(rider.starts.size(), 1u);
    // Compared exactly, because the rider records the points just as they were handed over.
    EXPECT_EQ(rider.starts[0].first, z._ropeStartPoint->transform().position());
    EXPECT_EQ(rider.starts[0].second, z._endSlidingPoint->transform().position());
    stage.Simulate(1.5f);
    EXPECT_EQ(rider.ends, 1);
    EXPECT_FALSE(z._rope->activeSelf()) << "landing hides the rope";
    // The landing point lies over the next platform, inside its walls.
    const Vec3 end = z._endSlidingPoint->transform().position();
    const Vec3 centre = StageOf(level, 1).EnemyStage->transform().position();
    EXPECT_LT(std::fabs(end.x - centre.x), 10.0f);
    EXPECT_LT(std::fabs(end.z - centre.z), 10.0f);
    EXPECT_GT(end.y, centre.y);
}

TEST_F(Stages, EnemiesWakeInSpawnOrderATenthToThreeTenthsApartAndOnlyOnTheCurrentStage) {
    GameObject& level = Build(Line({5, 2}));
    LevelStage& s0 = StageOf(level, 0);
    ASSERT_EQ(s0.AllEnemy.size(), 5u);
    EXPECT_EQ(ActiveEnemies(s0), 0) << "spawned hidden";
    // -1 marks an enemy that has not been seen awake; only its first active frame is stored.
    std::vector<double> wokeAt(5, -1);
    for (int frame = 0; frame < 120; ++frame) {
        stage.Frame();
        for (size_t i = 0; i < 5; ++i)
            if (wokeAt[i] < 0 && s0.AllEnemy[i]->gameObject().activeSelf()) wokeAt[i] = world().time().time;
    }
    for (size_t i = 0; i < 5; ++i) ASSERT_GE(wokeAt[i], 0) << i;
    for (size_t i = 1; i < 5; ++i) {
        const double gap = wokeAt[i] - wokeAt[i - 1];
        // Times are sampled once per frame, so a gap may be off by one frame either way. The lower
        // bound stays above zero, which also proves the spawn order.
        EXPECT_GE(gap, 0.1 - 1.0 / 60);
        EXPECT_LE(gap, 0.3 + 1.0 / 60);
    }
    EXPECT_EQ(ActiveEnemies(StageOf(level, 1)), 0);

    // Each one hangs 15 m over the stage centre, under its marker, and knows the hero.
    const Vec3 centre = s0.EnemyStage->transform().position();
    for (const Ref<Enemy>& e : s0.AllEnemy) {
        EXPECT_EQ(e->transform().parent(), &s0.EnemyStage->transform());
        EXPECT_FLOAT_EQ(e->transform().position().y, centre.y + 15.0f);
        EXPECT_EQ(e->EnemyFacade->PlayerController(), dynamic_cast<PlayerTargetSeam*>(&Rider(level)));
        EXPECT_EQ(e->EnemyFacade->ContentParent(), contentParent);
    }
}

TEST_F(Stages, SpawnPointsKeepTheSafeZoneOnTheDrawnAxisAndReachEveryAllowedValue) {
    GameObject& go = scene().CreateGameObject("Stage");
    LevelStage& s = go.AddComponent<LevelStage>();
    const Vec3 start{100, 2, -50};
    // Per side: the values seen on the safe axis and on the free axis.
    std::set<int> safeX, freeZ, safeZ, freeX;
    // The positions are random, so many draws are needed for every allowed value to turn up in the
    // sets compared below.
    for (int i = 0; i < 4000; ++i) {
        const Vec3 p = s.RandomPositionWithSafeZone(start, -9, 9, 6);
        // The start height of 2 plus the 15 m drop.
        ASSERT_FLOAT_EQ(p.y, 17.0f);
        const int dx = static_cast<int>(std::lround(p.x - start.x)),
                  dz = static_cast<int>(std::lround(p.z - start.z));
        const bool xSafe = std::abs(dx) >= 6 && std::abs(dx) <= 8;
        const bool zSafe = std::abs(dz) >= 6 && std::abs(dz) <= 8;
        ASSERT_TRUE(xSafe || zSafe) << dx << "," << dz;
        // The upper bound is exclusive: -9 can be drawn, 9 cannot.
        ASSERT_TRUE(dx >= -9 && dx <= 8 && dz >= -9 && dz <= 8) << dx << "," << dz;
        // A draw can lie in the safe band on both axes, such as 7 and -8, and then counts for
        // both. That does no harm, as the free axis may take those values too.
        if (xSafe) safeX.insert(dx), freeZ.insert(dz);
        if (zSafe) safeZ.insert(dz), freeX.insert(dx);
    }
    // [6, 9) and the reversed [-6, -9), which draws -8 to -6.
    const std::set<int> safe{-8, -7, -6, 6, 7, 8};
    std::set<int> free;
    for (int v = -9; v <= 8; ++v) free.insert(v);
    EXPECT_EQ(safeX, safe);
    EXPECT_EQ(safeZ, safe);
    EXPECT_EQ(freeX, free);
    EXPECT_EQ(freeZ, free);
}

TEST_F(Stages, ALevelEndingAtTheGoldEnemyShowsItAtTheLastStageCentreInsteadOfWinning) {
    LevelTemplate l = Line({1});
    l.stages[0].enemyGold = true;
    GameObject& level = Build(l);
    stage.Frame();
    LevelStage& last = StageOf(level, 0);
    ASSERT_TRUE(last.EnemyGold);
    EXPECT_FALSE(last.EnemyGold->activeSelf());
    // Moved away first, so the position check below shows that revealing the enemy also places it.
    last.EnemyGold->transform().SetPosition({5, 5, 5});
    Deaths(1);
    EXPECT_TRUE(last.EnemyGold->activeSelf());
    EXPECT_EQ(last.EnemyGold->transform().position(), last.EnemyStage->transform().position());
    EXPECT_NE(gameState->CurrentGameState(), GameState::LevelComplete);
    EXPECT_EQ(Count(EventName::LevelComplete), 0);
}

TEST_F(Stages, DeathsPastAStageTargetCountOnWithoutCompletingAgain) {
    GameObject& level = Build(Line({2, 2}));
    stage.Frame();
    Deaths(2);
    Zipline& z = *StageOf(level, 1).Zipline;
    EXPECT_TRUE(z._poleStart->gameObject().activeSelf());
    // Nobody has boarded, so this death comes after stage 0 was cleared and before stage 1 is
    // entered. It is counted from zero again but must not advance the progress a second time.
    Deaths(1);
    EXPECT_EQ(Controller(level)._countDeathEnemy, 1);
    EXPECT_EQ(Progress()._currentStageID, 1);
}

// One setting of the suicide switch and whether the walls should then be triggers.
struct WallCase {
    int suicide;
    bool triggers;
};
// Names the case in test names.
void PrintTo(const WallCase& c, std::ostream* os) {
    *os << test::Label("suicide_", c.suicide);
}

class StageWalls : public WorldFixture, public ::testing::WithParamInterface<WallCase> {};

TEST_P(StageWalls, AreOnOnlyWhileTheirStageIsPlayedAndTriggersWithTheSuicideSwitch) {
    // Set before the level is built. The fixture's SetUp and TearDown reset the configs, so one
    // case does not carry over into the next.
    RemoteConfigs::Suicide = GetParam().suicide;
    GameObject& level = Build(Line({1, 1}));
    stage.Frame();
    // Returns a copy of the list, but its handles refer to the live colliders, so each call shows
    // their current state.
    auto walls = [&](int i) { return StageOf(level, i)._wallColliders; };
    ASSERT_EQ(walls(0).size(), 4u);
    for (const Ref<Collider>& w : walls(0)) {
        EXPECT_TRUE(w->enabled());
        EXPECT_EQ(w->isTrigger(), GetParam().triggers);
    }
    for (const Ref<Collider>& w : walls(1)) EXPECT_FALSE(w->enabled());

    Deaths(1);
    WalkIntoStartPole(level, *StageOf(level, 1).Zipline);
    // Checked straight after boarding; the next stage's walls are only looked at once the ride is
    // over.
    for (const Ref<Collider>& w : walls(0)) EXPECT_FALSE(w->enabled()) << "the hero has left";
    stage.Simulate(1.5f);
    for (const Ref<Collider>& w : walls(1)) EXPECT_TRUE(w->enabled()) << "landed";
}

INSTANTIATE_TEST_SUITE_P(Suicide, StageWalls, ::testing::Values(WallCase{0, false}, WallCase{1, true}));

TEST_F(Stages, SolidWallsHoldABodyOnThePlatformAndTriggerWallsLetItFall) {
    for (int suicide : {0, 1}) {
        RemoteConfigs::Suicide = suicide;
        GameObject& level = Build(Line({1}));
        stage.Frame();
        // Starts at x = 9 and is pushed outwards at 12 m/s, enough to carry it well past the edge
        // within 1.5 s unless a wall stops it.
        GameObject& ball = stage.CreateSphere("Ball", {9.0f, 0.6f, 0}, 0.5f);
        ball.GetComponent<Rigidbody>()->SetVelocity({12, 0, 0});
        stage.Simulate(1.5f);
        if (suicide == 0)
            EXPECT_GT(ball.transform().position().y, -1.0f) << "held by the wall";
        else
            EXPECT_LT(ball.transform().position().y, -3.0f) << "fell off";
        // Both passes share one scene, so the ball and the level must be gone before the next
        // pass, or the solid walls of the first would still hold the second ball.
        scene().Destroy(ball);
        scene().Destroy(level);
        stage.Frame();
    }
}

}  // namespace
}  // namespace zb::test
