/*
 * Checks how enemy attacks play out over simulated time: when a wind-up ends, how far a blow or
 * blast reaches, and what becomes of spent bullets and bombs. The fight tests place a target hero,
 * spawn an enemy, call Play to let it attack and step the clock, then compare the hits, sounds,
 * blasts and shakes the arena gathered. Because enemies drift while they fight, the hero is often
 * put back at a measured distance just before the moment under test. Projectile tests also take
 * objects straight from the pools and watch them return, and the last test feeds edited enemy data
 * to the parser and the spawner.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "src/core/GameState.h"
#include "src/gameplay/enemies/BodyPartController.h"
#include "src/gameplay/enemies/EnemyAnimController.h"
#include "src/gameplay/enemies/EnemyController.h"
#include "src/gameplay/enemies/EnemyDefinition.h"
#include "src/gameplay/enemies/EnemyFacade.h"
#include "src/gameplay/enemies/EnemySpawner.h"
#include "src/gameplay/enemies/FollowMove.h"
#include "src/gameplay/enemies/IdleMove.h"
#include "src/gameplay/enemies/attacks/AreaRangeAttack.h"
#include "src/gameplay/enemies/attacks/BombController.h"
#include "src/gameplay/enemies/attacks/BulletController.h"
#include "src/gameplay/enemies/attacks/ProjectilePools.h"
#include "tests/engine/prefs/TestDir.h"
#include "tests/gameplay/enemies/AttackArena.h"

namespace zb::test {
namespace {

namespace fs = std::filesystem;

Vec3 Hip(EnemyFacade& enemy) {
    return enemy.HipRigidbody()->position();
}

// The hero's hip `metres` from the enemy's hip, level with it, on the side the hero already is.
Vec3 BesideEnemy(AttackArena& arena, EnemyFacade& enemy, float metres) {
    Vec3 away = arena.TargetHip() - Hip(enemy);
    away.y = 0;
    // A hero straight above or below the hip leaves no direction to normalize. The limit is on the
    // squared length, so 1e-6 means closer than 1 mm, and Back then stands in.
    away = away.SqrLength() > 1e-6f ? away.Normalized() : Vec3::Back();
    return Hip(enemy) + away * metres;
}

EnemyController& Controller(EnemyFacade& enemy) {
    return *enemy.gameObject().GetComponent<EnemyController>();
}

// The clock runs 0.9 s in range, 0.2 s away, then 0.9 s and 0.2 s in range again. A wind-up that
// merely paused would strike 0.1 s after the return; one that starts over strikes at 1.0 s, inside
// the last step.
TEST(EnemyAttackTest, RedPunchesAfterAFullCooldownInRangeAndRestartsItsWindUpWhenTheHeroSlipsAway) {
    AttackArena arena;
    arena.CreateTarget({0, 1, 0});
    EnemyFacade& red = arena.Spawn(EnemyType::Red, {0, 0, 1.1f});  // within its 1.4 m, cooldown 1 s
    arena.Play();
    arena.Simulate(0.9f);
    EXPECT_EQ(arena.Hits(), 0);

    // Out of range just before the cooldown ends, then back.
    arena.MoveTarget({0, 1, -20});
    arena.Simulate(0.2f);
    // Measured from where the enemy's hip is now, as it may have walked after the hero in the
    // meantime.
    arena.MoveTarget(BesideEnemy(arena, red, 0.9f));
    arena.Simulate(0.9f);
    EXPECT_EQ(arena.Hits(), 0) << "the wind-up started over on return";
    arena.Simulate(0.2f);
    // An ASSERT, since the next line reads hits[0] and must not run on an empty list.
    ASSERT_EQ(arena.Hits(), 1);
    EXPECT_EQ(arena.health->hits[0], Controller(red).Damage());
    EXPECT_EQ(arena.Count("sound:EnemyRedAttackSound"), 1);
    // Either punch pose passes, so the result does not hang on which of the two was picked.
    const std::string& pose = red.gameObject().GetComponentInChildren<EnemyAnimController>()->currentState();
    EXPECT_TRUE(pose == EnemyAnimController::FIGHT_1 || pose == EnemyAnimController::FIGHT_2) << pose;

    // This ends about 2.1 s after the return: past the second punch at 2.0 s and well short of a
    // third at 3.0 s.
    arena.Simulate(1.0f);
    EXPECT_EQ(arena.Hits(), 2) << "and again every cooldown while the hero stays";
}

// The wind-up lasts about 2.1 s, so nothing may land by 1.95 s and the slam must fall by 2.2 s.
// The hero starts in range in all three cases; the 3.0 m miss therefore shows that the distance is
// taken when the slam falls, and the 2.45 m hit that the reach exceeds the distance at which the
// attack starts.
TEST(EnemyAttackTest, PurpleSlamHitsOnlyWithinHalfAMetreBeyondItsAttackDistanceWhenTheWindUpEnds) {
    struct Case {
        float heroAt;  // m from the enemy's hip, along the ground, during the wind-up
        int hits;
    };
    // Attack distance 2.2 m: the slam reaches 2.7 m.
    for (const Case c : {Case{1.6f, 1}, Case{2.45f, 1}, Case{3.0f, 0}}) {
        SCOPED_TRACE(c.heroAt);
        AttackArena arena;
        arena.CreateTarget({0, 1, 0});
        EnemyFacade& purple = arena.Spawn(EnemyType::Purple, {0, 0, 1.9f});
        arena.Simulate(0.5f);
        arena.Play();  // in range: the slam starts at once
        arena.Simulate(1.0f);
        EXPECT_NE(dynamic_cast<IdleMove*>(Controller(purple).movable()), nullptr)
            << "it stands while winding up";
        ASSERT_NE(purple.AttackFX(), nullptr);
        EXPECT_TRUE(purple.AttackFX()->activeSelf());
        arena.Simulate(0.95f);
        // Its swaying body carries it about, so the hero steps in place just before the slam.
        arena.MoveTarget(BesideEnemy(arena, purple, c.heroAt));
        EXPECT_EQ(arena.Hits(), 0);
        EXPECT_EQ(arena.camera.shakes, 0);
        arena.Simulate(0.25f);
        ASSERT_EQ(arena.Hits(), c.hits);
        if (c.hits) {
            EXPECT_EQ(arena.health->hits[0], Controller(purple).Damage());
        }
        // Shake and sound are expected in the missing case too: the slam happens whether or not it
        // hurts the hero.
        EXPECT_EQ(arena.camera.shakes, 1);
        EXPECT_EQ(arena.Count("sound:EnemyPurpleAttackSound"), 1);
        // One more second is shorter than another wind-up, so a second hit here could only come
        // from the same slam.
        arena.Simulate(1.0f);
        EXPECT_EQ(arena.Hits(), c.hits) << "one slam, one hit";
    }
}

TEST(EnemyAttackTest, APurpleEnemyKilledDuringItsWindUpHurtsNobody) {
    AttackArena arena;
    arena.CreateTarget({0, 1, 0});
    EnemyFacade& purple = arena.Spawn(EnemyType::Purple, {0, 0, 1.9f});
    arena.Simulate(0.5f);
    arena.Play();
    arena.Simulate(1.0f);
    arena.Damage(purple).EnemyDead();
    // At 1 m the hero is well inside the slam's 2.7 m, so distance cannot be what spares it.
    arena.MoveTarget(BesideEnemy(arena, purple, 1.0f));
    // About 1.1 s of the wind-up was left at death; 2.5 s runs well past its end.
    arena.Simulate(2.5f);  // the wind-up ended, and the corpse lies right beside the hero
    EXPECT_EQ(arena.Hits(), 0);
    EXPECT_LE(arena.camera.shakes, 1) << "no new slam once dead";
}

TEST(EnemyAttackTest, PinkAndGreenAttackFromAnyDistanceAndTheirShotsReachTheHero) {
    struct Case {
        EnemyType type;
        float distance;
    };
    for (const Case c : {Case{EnemyType::Pink, 24}, Case{EnemyType::Green, 6}, Case{EnemyType::Green, 14},
                         Case{EnemyType::Green, 24}}) {
        SCOPED_TRACE(std::string(ToString(c.type)) + " at " + std::to_string(c.distance));
        AttackArena arena;
        // Hero and enemy stand at equal distances on either side of the origin, so 24 m becomes z
        // = 12 and z = -12 and both stay on the platform.
        arena.CreateTarget({0, 1, c.distance / 2});
        EnemyFacade& enemy = arena.Spawn(c.type, {0, 0, -c.distance / 2});
        arena.Simulate(0.3f);
        arena.Play();
        arena.SimulateWatchingBombs(5.0f);
        ASSERT_GE(arena.Hits(), 1);
        EXPECT_EQ(arena.health->hits[0], Controller(enemy).Damage());
        if (c.type == EnemyType::Pink) {
            EXPECT_GE(arena.Count("sound:EnemyPinkAttackSound"), 2);
        }
        // A lob lands on the hero, not beyond it.
        for (const Vec3& blast : arena.blasts)
            EXPECT_LT(Flat(blast - arena.TargetHip()), 1.0f) << blast.x << " " << blast.y << " " << blast.z;
        // Ties the sounds to the blasts one to one. For Pink, which fires bullets, both sides are
        // 0.
        EXPECT_EQ(arena.Count("sound:EnemyGreenAttackSound"), static_cast<int>(arena.blasts.size()));
    }
}

// The pool hands out the bomb directly and the enemy serves as its owner for Init, so the distance
// to the hip is exact and does not depend on a throw.
TEST(EnemyAttackTest, ABombGoesOffOnceAtItsFirstTouchAndHurtsOnlyWithinThreeMetresOfTheHip) {
    struct Case {
        float distance;  // from the bomb at rest on the ground to the hero's hip
        int hits;
    };
    for (const Case c : {Case{2.6f, 1}, Case{3.4f, 0}}) {
        SCOPED_TRACE(c.distance);
        AttackArena arena;
        arena.CreateTarget({0, 1, 0});
        EnemyFacade& thrower = arena.Spawn(EnemyType::Green, {8, 0, 8});  // not in play: it throws nothing
        const float rest = 1.0f - 0.16f;  // hip height above a resting bomb's centre
        // Turns the slant distance to the hip into one along the ground. With a height difference
        // of 0.84 m, 2.6 m gives about 2.46 m and 3.4 m about 3.29 m, which puts the two cases on
        // either side of the 3 m radius.
        const float along = std::sqrt(c.distance * c.distance - rest * rest);
        GameObject* go = arena.pool.Spawn(ProjectilePools::Bombs, {along, 0.6f, 0});
        ASSERT_NE(go, nullptr);
        BombController& bomb = *go->GetComponent<BombController>();
        bomb.Init(thrower, 15);
        // The bomb falls from 0.6 m to its resting 0.16 m, about 0.3 s under normal gravity, so
        // the touch comes within this step.
        arena.Simulate(0.5f);
        EXPECT_TRUE(bomb.exploded());
        EXPECT_EQ(arena.Hits(), c.hits);
        EXPECT_EQ(arena.Count("sound:EnemyGreenAttackSound"), 1) << "harmless or not, it is heard";
        EXPECT_FALSE(bomb.model()->activeSelf());

        // Something rolling into the spent bomb sets nothing off again.
        arena.Ball(go->transform().position() + Vec3{1.0f, 0.1f, 0}, {-6, 0, 0}, 1.0f, 0.15f);
        // At 6 m/s the ball crosses the 1 m gap in under 0.2 s, so it arrives while the spent bomb
        // is still out of its pool.
        arena.Simulate(0.4f);
        EXPECT_EQ(arena.Hits(), c.hits);
        EXPECT_EQ(arena.Count("sound:EnemyGreenAttackSound"), 1);
        // Brings the total to 1.4 s from the spawn, a little over a second after the blast at
        // about 0.3 s.
        arena.Simulate(0.5f);
        EXPECT_FALSE(go->activeSelf()) << "back in its pool a second after the blast";
        EXPECT_EQ(arena.pool.AvailableCount(ProjectilePools::Bombs),
                  static_cast<size_t>(ProjectilePools::BombPrewarm));
    }

    // A bomb that touches nothing comes back after four seconds without a blast.
    AttackArena arena;
    arena.CreateTarget({0, 1, 0});
    EnemyFacade& thrower = arena.Spawn(EnemyType::Green, {8, 0, 8});
    GameObject* lost = arena.pool.Spawn(ProjectilePools::Bombs, {35, -2, 0});  // beside the platform
    lost->GetComponent<BombController>()->Init(thrower, 15);
    // 3.9 s and then 0.2 s more fall on either side of the four-second limit.
    arena.Simulate(3.9f);
    EXPECT_TRUE(lost->activeSelf());
    arena.Simulate(0.2f);
    EXPECT_FALSE(lost->activeSelf());
    EXPECT_EQ(arena.Count("sound:EnemyGreenAttackSound"), 0);
    EXPECT_EQ(arena.Hits(), 0);
}

TEST(EnemyAttackTest, ABulletThatHitsAnythingButTheHeroVanishesHarmlessly) {
    AttackArena arena;
    arena.CreateTarget({0, 1, 6});
    GameObject& wall = arena.scene().CreateGameObject("Wall");
    wall.transform().localPosition = {0, 1.5f, 0};
    // The wall stands across the line of fire, between the shooter at z = -10 and the hero at z =
    // 6.
    wall.AddComponent<BoxCollider>(Vec3{8, 3, 1.5f});
    EnemyFacade& pink = arena.Spawn(EnemyType::Pink, {0, 0, -10});
    arena.Simulate(0.3f);
    arena.Play();
    int mostInFlight = 0;
    // Stepped frame by frame, because the peak number of bullets in the air would be missed by
    // looking just at the end.
    for (int f = 0; f < 300; ++f) {
        arena.Frame();
        mostInFlight = std::max(mostInFlight,
                                static_cast<int>(arena.scene().FindObjectsOfType<BulletController>().size()));
    }
    // At least two shots are needed, or a peak of one bullet would prove nothing about the first
    // being gone in time.
    EXPECT_GE(arena.Count("sound:EnemyPinkAttackSound"), 2);
    EXPECT_EQ(arena.Hits(), 0);
    EXPECT_EQ(mostInFlight, 1) << "each bullet is gone at the wall before the next is fired";
    // Passing true includes inactive objects, which is how bullets resting in the pool are found;
    // they are expected back at the origin.
    for (BulletController* bullet : arena.scene().FindObjectsOfType<BulletController>(true))
        if (!bullet->gameObject().activeSelf()) {
            EXPECT_EQ(bullet->transform().position(), Vec3::Zero());
        }

    // One that hits nothing at all comes back on its own.
    arena.SetState(static_cast<int>(GameState::MainMenu));
    // Out of Gameplay the shooter stops, and this second lets a bullet still in flight finish, so
    // the stray is the one left to watch.
    arena.Simulate(1.0f);
    GameObject* stray = arena.pool.Spawn(ProjectilePools::Bullets, {0, 5, 0});
    BulletController& bullet = *stray->GetComponent<BulletController>();
    bullet.Init(pink, 8);
    bullet.Rigidbody()->AddForce({0, 0.75f, 0}, ForceMode::Impulse);
    arena.Simulate(BulletController::MaxFlightTime + 0.1f);
    EXPECT_FALSE(stray->activeSelf());
    // Compared with the pool's own member count and not a fixed number, so the check holds even if
    // the pool grew during the fight.
    EXPECT_EQ(arena.pool.AvailableCount(ProjectilePools::Bullets),
              arena.pool.MemberCount(ProjectilePools::Bullets));
    EXPECT_EQ(arena.Hits(), 0);
}

TEST(EnemyAttackTest, AHalloweenThrowersPumpkinsGoBackToTheirOwnPool) {
    AttackArena arena;
    arena.CreateTarget({0, 1, 3});
    EnemyFacade& green = arena.Spawn(EnemyType::Green, {0, 0, -3});
    // Set on the attack component before play starts, so the first throw already draws from the
    // pumpkin pool.
    green.gameObject().GetComponentInChildren<AreaRangeAttack>()->IsHalloweenEnemy(true);
    arena.Simulate(0.3f);
    arena.Play();
    arena.SimulateWatchingBombs(6.0f);
    EXPECT_GE(arena.blasts.size(), 1u);
    EXPECT_GE(arena.Hits(), 1);
    arena.SetState(static_cast<int>(GameState::MainMenu));
    arena.Simulate(4.0f);  // a throw under way lands and is spent
    const size_t bombs = ProjectilePools::BombPrewarm;
    // A pool still at its prewarmed size, with all members free on the next line, shows that the
    // throws did not touch the bombs.
    EXPECT_EQ(arena.pool.MemberCount(ProjectilePools::Bombs), bombs) << "no bomb was used";
    EXPECT_EQ(arena.pool.AvailableCount(ProjectilePools::Bombs), bombs);
    EXPECT_EQ(arena.pool.AvailableCount(ProjectilePools::Pumpkins),
              arena.pool.MemberCount(ProjectilePools::Pumpkins));
}

TEST(EnemyAttackTest, SlowMotionStretchesTheWindUps) {
    struct Case {
        EnemyType type;
        float spawnAt;  // m in front of the hero
        float windUp;   // game seconds
        float heroAt;   // m from the enemy's hip once the wind-up is nearly over
    };
    for (const Case c : {Case{EnemyType::Red, 1.1f, 1.0f, 0.8f}, Case{EnemyType::Purple, 1.9f, 2.1f, 1.5f}}) {
        SCOPED_TRACE(ToString(c.type));
        AttackArena arena;
        arena.CreateTarget({0, 1, 0});
        EnemyFacade& enemy = arena.Spawn(c.type, {0, 0, c.spawnAt});
        arena.world().time().timeScale = 0.3f;
        arena.Play();
        // Converts game seconds to real ones. Red's 1.0 s becomes 3.33 s: 0.9 of it is 3.0 s
        // without a hit, and 0.2 more makes 3.67 s, by which the punch has landed. A wind-up that
        // ignored timeScale would already have struck in the first step.
        const float real = c.windUp / 0.3f;
        arena.Simulate(0.9f * real);
        EXPECT_EQ(arena.Hits(), 0);
        arena.MoveTarget(BesideEnemy(arena, enemy, c.heroAt));
        arena.Simulate(0.2f * real);
        EXPECT_EQ(arena.Hits(), 1);
    }
}

TEST(EnemyAttackTest, AttackDataIsCheckedNamingTheFileAndTheField) {
    const std::string dir = RagdollStage::DefaultAssetsDir() + "/enemies/";
    // The file is parsed anew on each call, so one case's edit does not carry over into the next.
    auto read = [&](const char* kind) {
        std::ifstream in(dir + kind + ".json");
        return nlohmann::json::parse(in);
    };
    struct Case {
        const char* kind;
        const char* error;
        std::function<void(nlohmann::json&)> edit;
    };
    const Case cases[] = {
        {"Pink", "attackPoint: missing", [](nlohmann::json& d) { d.erase("attackPoint"); }},
        {"Red", "attackPoint.limb: must be a limb name",
         [](nlohmann::json& d) { d["attackPoint"]["limb"] = 3; }},
        {"Green", "attackPoint.position: must be [x, y, z]",
         [](nlohmann::json& d) {
             // Two numbers where three are required.
             d["attackPoint"]["position"] = {0.4, 0};
         }},
        {"Pink", "bulletImpulse: missing", [](nlohmann::json& d) { d.erase("bulletImpulse"); }},
        {"Pink", "bulletImpulse: must be positive", [](nlohmann::json& d) { d["bulletImpulse"] = -1; }},
        {"Green", "isHalloweenEnemy: must be true or false",
         [](nlohmann::json& d) { d["isHalloweenEnemy"] = "yes"; }},
    };
    for (const Case& c : cases) {
        nlohmann::json doc = read(c.kind);
        c.edit(doc);
        const std::string source = std::string("enemies/") + c.kind + ".json";
        auto result = EnemyDefinition::Parse(doc, source);
        ASSERT_FALSE(result.ok()) << c.error;
        // The whole message is compared, so the source name, the field path and the reason must
        // all match.
        EXPECT_EQ(result.error, source + ": " + c.error);
    }
    EXPECT_TRUE(EnemyDefinition::Parse(read("Purple"), "Purple.json").ok()) << "the slam acts from no point";

    // A point on a limb the body does not have.
    TestDir copy;
    // The edit below has to be on disk for the spawner to load it, so it goes into a temporary
    // copy and the shipped data stays as it is.
    for (const char* sub : {"characters", "animations", "enemies"})
        fs::copy(RagdollStage::DefaultAssetsDir() + "/" + sub, copy / sub);
    nlohmann::json green = read("Green");
    green["attackPoint"]["limb"] = "Tail";
    // The temporary stream closes at the end of this statement, so the file is fully written
    // before Load reads it.
    std::ofstream(copy / "enemies/Green.json") << green.dump(2);
    auto spawner = EnemySpawner::Load(copy.path.string());
    ASSERT_FALSE(spawner.ok());
    EXPECT_NE(spawner.error.find("enemies/Green.json: attackPoint.limb: \"Tail\" is not a limb of Humanoid"),
              std::string::npos)
        << spawner.error;
}

}  // namespace
}  // namespace zb::test
