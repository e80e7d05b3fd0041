/*
 * Tests what happens to the hero as a level runs its course: the zipline ride, losing, winning,
 * the kill zone, the gold finish and the upgrades applied at the start. HeroLevel puts a settled
 * hero in gameplay and swaps its health for a recorder, so the tests can read which calls the
 * controller made and in what order. HeroUpgrades stops at the scene, because its tests write
 * preferences or place a spawn point before they build a hero. The tests steer through bus events,
 * game states and direct calls, then run frames and look at the hip, the visible parts and the
 * animator.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/haptics/Haptics.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "src/core/EventManager.h"
#include "src/core/RemoteConfigs.h"
#include "src/feedback/VibrationService.h"
#include "src/gameplay/player/PlayerAnimController.h"
#include "src/gameplay/player/controller/PlayerBuilder.h"
#include "src/gameplay/player/controller/PlayerController.h"
#include "src/gameplay/player/controller/PlayerFacade.h"
#include "src/gameplay/player/controller/PlayerHealthSeam.h"
#include "src/gameplay/player/controller/PlayerLevelHook.h"
#include "src/gameplay/player/skins/PlayerSkinController.h"
#include "src/gameplay/world/PlayerSpawn.h"
#include "src/save/PrefKeys.h"
#include "tests/gameplay/player_controller/HeroStage.h"

namespace zb::test {
namespace {

/// Stands in for the health component: records what the controller asks of it.
class RecordingHealth : public Component, public PlayerHealthSeam {
public:
    // Kept in call order; tests compare the whole list or its first or last entry, and clear it
    // between steps.
    std::vector<std::string> calls;
    void HideHealthBar() override { calls.push_back("hide"); }
    void ShowHealthBar() override { calls.push_back("show"); }
    void ApplyDamage(int damage) override { calls.push_back("damage " + std::to_string(damage)); }
};

// An empty list counts as failure for either value of `active`, so a hero whose part list was
// never filled cannot pass as shown or as hidden. A reference to a destroyed object fails too.
bool AllActive(const std::vector<Ref<GameObject>>& objects, bool active) {
    for (const Ref<GameObject>& o : objects)
        if (!o || o->activeSelf() != active) return false;
    return !objects.empty();
}

class HeroLevel : public HeroStage {
protected:
    void SetUp() override {
        SetUpScene();
        BuildHero();
        // The hero comes with its real health; the recorder takes its place.
        if (auto* real = hero->gameObject().GetComponent<PlayerHealthSeam>())
            scene.Destroy(*dynamic_cast<Component*>(real));
        // In place before gameplay starts. The ride test expects "hide" to be the only entry after
        // its first call, so nothing in this setup may reach the recorder.
        health = &hero->gameObject().AddComponent<RecordingHealth>();
        anim = hero->_playerAnimController.get();
        SetState(GameState::Gameplay);
        Simulate(0.5f);
    }
    bool Limp() const {
        // All four must hold, because a joint, the constant force, a kinematic hip or a frozen
        // axis could each keep the body up.
        return !hero->_hipJoint && !hero->_constantForce->enabled() && !Hip().isKinematic() &&
               Hip().constraints() == RigidbodyConstraints::None;
    }

    RecordingHealth* health = nullptr;
    PlayerAnimController* anim = nullptr;
    // The rope falls 2 m over 20 m of +Z, so it is about 20.1 m long and the ride is close to
    // level.
    const Vec3 ropeStart{0, 4, 2};
    const Vec3 ropeEnd{0, 2, 22};
};

// Follows one ride through its stages: the catch (0.2 s), a point about halfway (2.8 s in all),
// the far end (5.3 s) and the explicit call that ends it.
TEST_F(HeroLevel, AZiplineRideCarriesTheHiddenBodyAlongTheRopeWithTheAnimatedBodyHanging) {
    hero->StartSlidingOnZipLine(ropeStart, ropeEnd);
    EXPECT_FALSE(hero->isEnableFight());
    EXPECT_TRUE(Hip().isKinematic());
    EXPECT_TRUE(AllActive(hero->_activatedObjects, false)) << "the physical body is hidden";
    EXPECT_EQ(anim->currentState(), PlayerAnimController::HANGING);
    EXPECT_TRUE(anim->animator()->enabled());
    EXPECT_TRUE(hero->_spark->isEmitting());
    // An exact match: the bar is hidden once and nothing else is asked of the health.
    ASSERT_EQ(health->calls, std::vector<std::string>{"hide"});

    Frames(12);  // the 0.2 s catch
    EXPECT_NEAR(Vec3::Distance(HipPosition(), ropeStart - Vec3{0, PlayerController::RopeDrop, 0}), 0.0f,
                0.15f);
    // Halfway (by time) along the rope the hip is on the line between the two anchors.
    Simulate(2.6f);
    const Vec3 p = HipPosition();
    // The hip's path runs from 1 m below the near anchor to the far anchor itself, (0, 3, 2) to
    // (0, 2, 22), so it is slightly flatter than the rope.
    const Vec3 a = ropeStart - Vec3{0, 1, 0};
    const Vec3 along = (ropeEnd - a).Normalized();
    // `along` has length 1, so the length of this cross product is the hip's distance from the
    // line in metres. The dot product below is how far it has come along that line.
    EXPECT_LT(Vec3::Cross(p - a, along).Length(), 0.2f) << "off the rope";
    EXPECT_GT(Vec3::Dot(p - a, along), 3.0f);
    // The animated body hangs under the hip and faces the far end.
    Transform& body = anim->transform();
    EXPECT_NEAR(Vec3::Distance(body.Find("Hip")->position(), p), 0.0f, 0.02f);
    EXPECT_GT(Vec3::Dot(body.forward(), along), 0.95f);

    Simulate(2.5f);
    // No drop is subtracted at this end, in contrast to the catch.
    EXPECT_NEAR(Vec3::Distance(HipPosition(), ropeEnd), 0.0f, 0.1f);
    hero->EndSlidingOnZipLine();
    EXPECT_TRUE(hero->isEnableFight());
    EXPECT_FALSE(Hip().isKinematic());
    EXPECT_TRUE(AllActive(hero->_activatedObjects, true));
    EXPECT_EQ(anim->currentState(), PlayerAnimController::TPOSE);
    EXPECT_FALSE(hero->_spark->isEmitting());
    // The ride turned the animated body along the rope; ending it must turn the body back to world
    // forward, or later animations would play askew.
    EXPECT_NEAR(Vec3::Angle(body.forward(), Vec3::Forward()), 0.0f, 0.1f);
    EXPECT_EQ(health->calls.back(), "show");
}

TEST_F(HeroLevel, DuringARideTouchesAndTheStickAreIgnored) {
    hero->StartSlidingOnZipLine(ropeStart, ropeEnd);
    Simulate(1.0f);
    const Vec3 before = HipPosition();
    // A full push to the right, square to the rope, so any influence of the stick would show up as
    // distance from the line.
    Press({1, 0});
    Simulate(1.0f);
    // A hold in normal play freezes the hip's height. No constraints here means the touch did not
    // start one.
    EXPECT_EQ(Hip().constraints(), RigidbodyConstraints::None);
    const Vec3 a = ropeStart - Vec3{0, 1, 0};
    const Vec3 along = (ropeEnd - a).Normalized();
    EXPECT_LT(Vec3::Cross(HipPosition() - a, along).Length(), 0.2f)
        << "the stick pushed the hip off the rope";
    EXPECT_GT(Vec3::Dot(HipPosition() - before, along), 2.0f);
    EXPECT_EQ(hero->moveDirection(), Vec3{});
    Release();
}

TEST_F(HeroLevel, LosingMakesTheBodyLimpAlsoDuringARide) {
    struct Case {
        const char* what;
        bool riding;
    };
    // The riding case comes last because the loop ends there without building another hero.
    for (const Case c : {Case{"fighting", false}, Case{"riding", true}}) {
        SCOPED_TRACE(c.what);
        if (c.riding) {
            hero->StartSlidingOnZipLine(ropeStart, ropeEnd);
            Simulate(1.0f);
        } else {
            // Held for half a second, so the lift has finished and the hip's height is frozen when
            // the level fails. Limp then shows that the freeze was released, although the finger
            // is still down.
            Press();
            Simulate(0.5f);
        }
        EventManager::Raise(EventName::LevelFail);
        Frames(2);  // the joint goes at the end of the frame
        EXPECT_TRUE(Limp());
        Release();
        if (c.riding) break;
        // A fresh hero for the next case, as every level brings one.
        scene.Destroy(hero->gameObject());
        Frames(1);
        // Runs the whole setup again, so the fixture's pointers now refer to a new scene's
        // managers as well as to the new hero and recorder.
        SetUp();
    }
}

TEST_F(HeroLevel, ALimpHeroCollapses) {
    Press();
    Simulate(0.5f);
    EventManager::Raise(EventName::LevelFail);
    Release();
    Simulate(2.0f);
    // The hip stands about 1 m above the platform, so below 0.5 m the body has really gone down.
    // The spine's tilt rules out a hero that merely sank while upright.
    EXPECT_LT(HipPosition().y, 0.5f);
    EXPECT_GT(SpineTilt(), 45.0f);
}

TEST_F(HeroLevel, WinningStopsTheBodyAndStandsItHiddenOnTheSurface) {
    // The hero is running and the finger stays down when the win arrives, so the stop must
    // override both the speed and the hold.
    Press({1, 0});
    Simulate(1.0f);
    EventManager::Raise(EventName::LevelComplete);
    EXPECT_TRUE(Hip().isKinematic());
    EXPECT_EQ(Hip().constraints(), RigidbodyConstraints::None);
    EXPECT_TRUE(AllActive(hero->_activatedObjects, false));
    Release();
    Frames(2);
    // The platform's top is at y = 0, so the standing hip height can be compared with y directly.
    EXPECT_NEAR(HipPosition().y, hero->baseHipHigh(), 0.02f);
    const Vec3 at = HipPosition();
    Simulate(1.0f);
    // A second of stillness to within a millimetre shows that no leftover velocity, lift or push
    // still moves the hidden body.
    EXPECT_NEAR(Vec3::Distance(HipPosition(), at), 0.0f, 1e-3f);
}

TEST_F(HeroLevel, LevelStartShowsTheBodyAgain) {
    hero->DisablePhysicBodyParts();
    // Without this check the test would also pass if the body had never been hidden.
    ASSERT_TRUE(AllActive(hero->_activatedObjects, false));
    EventManager::Raise(EventName::LevelStart);
    EXPECT_TRUE(AllActive(hero->_activatedObjects, true));
    EXPECT_FALSE(Hip().isKinematic());
}

TEST_F(HeroLevel, OverTheKillZoneOnlyTheRemoteSwitchHurtsButAHeroWhoFellFailsAlways) {
    GameObject& zone = scene.CreateGameObject("DeathZone");
    zone.tag = PlayerController::DeathTriggerTag;
    // Centred 60 m out, well clear of the 30 m platform, so a ray straight down from the hip meets
    // either the ground or the zone, not both.
    zone.transform().localPosition = {60, -20, 0};
    zone.AddComponent<BoxCollider>(Vec3{40, 2, 40}, ColliderSettings{.isTrigger = true});
    struct Case {
        int suicide;
        bool damaged;
    };
    for (const Case c : {Case{0, false}, Case{1, true}}) {
        SCOPED_TRACE(c.suicide);
        RemoteConfigs::Suicide = c.suicide;
        // Both cases share one hero and one recorder, so entries of the previous case must not
        // count here.
        health->calls.clear();
        // Over the platform the ray meets the ground first.
        Frames(3);
        EXPECT_TRUE(health->calls.empty());
        // Carried out over the void, above the kill zone.
        Hip().SetPosition({60, 1, 0});
        Frames(3);
        // The emptiness test comes first because front() on an empty vector is undefined. With the
        // switch at 0 the expected result is false, with 1 it is true.
        EXPECT_EQ(!health->calls.empty() && health->calls.front() == "damage 100", c.damaged);
        // Fallen past the platforms, nearly into the kill zone: the level is lost either way.
        health->calls.clear();
        // Placed 18 m lower than before and given a single frame: this rule does not wait and does
        // not look at the switch.
        Hip().SetPosition({60, -17, 0});
        Frames(1);
        EXPECT_TRUE(!health->calls.empty() && health->calls.front() == "damage 100");
        // Back at standing height over the platform, so the next case again starts with ground
        // under the hero.
        Hip().SetPosition({0, 1.03f, 0});
        Frames(3);
    }
}

TEST_F(HeroLevel, TheGoldFinishPutsTheHeroTwoUnitsInFrontOfTheGoldEnemy) {
    // The name is all that ties this object to the hero; the test does not pass it to the
    // controller.
    GameObject& gold = scene.CreateGameObject(PlayerController::EnemyGoldName);
    gold.transform().localPosition = {5, 0, 10};
    // The event must therefore still reach a controller that is disabled, and its sequence must
    // run to the end.
    hero->SetEnabled(false);  // the gold enemy switches the controller off first
    EventManager::Raise(EventName::StartMiniGame);
    EXPECT_TRUE(hero->_timelinePlayer->activeSelf());
    EXPECT_TRUE(Hip().isKinematic());
    Frames(2);
    // Two units toward -Z from the enemy at (5, 0, 10) gives z = 8. The hip is set 1 m above the
    // feet, while the animated body stands at foot level.
    EXPECT_NEAR(Vec3::Distance(HipPosition(), Vec3{5, 1, 8}), 0.0f, 0.01f);
    EXPECT_NEAR(Vec3::Distance(anim->transform().position(), Vec3{5, 0, 8}), 0.0f, 0.01f);
    // With the two frames above, the body is still held at about 2.83 s and free at about 3.23 s,
    // so the release must fall between the two.
    Simulate(2.8f);
    EXPECT_TRUE(Hip().isKinematic());
    Simulate(0.4f);
    EXPECT_FALSE(Hip().isKinematic());
}

TEST_F(HeroLevel, TheRideHapticsOutliveTheHero) {
    Haptics haptics;
    VibrationService::Install(haptics, world.time());
    int pulses = 0;
    // The observer holds a reference to the local `pulses`, so it is removed at the end of the
    // test before that variable goes.
    VibrationService::SetCallObserver([&](std::string_view, HapticKind, bool) { ++pulses; });
    hero->StartSlidingOnZipLine(ropeStart, ropeEnd);
    Simulate(0.5f);
    EXPECT_GE(pulses, 2);  // a clack each quarter second
    // The level goes (a restart mid-ride): the pulses run on for the ride's length less a second.
    scene.Destroy(hero->gameObject());
    // Counts are taken 2.5, 4.5 and 5.5 s into the ride. There must be pulses between the first
    // two and none after the second, so the run has to end between 2.5 and 4.5 s.
    Simulate(2.0f);
    const int midway = pulses;
    Simulate(2.0f);
    EXPECT_GT(pulses, midway) << "stopped with the hero";
    const int after = pulses;
    Simulate(1.0f);
    EXPECT_EQ(pulses, after) << "ran past slidingTime - 1";
    VibrationService::SetCallObserver({});
}

TEST_F(HeroLevel, TheFacadeExposesTheHip) {
    auto* facade = hero->gameObject().GetComponent<PlayerFacade>();
    ASSERT_NE(facade, nullptr);
    // Pointers are compared, so the facade must hand out the controller's own objects and not
    // others like them.
    EXPECT_EQ(facade->HipTransform(), hero->HipTransform());
    EXPECT_EQ(facade->HipRigidbody(), &Hip());
    EXPECT_EQ(facade->HipJoint(), hero->_hipJoint.get());
    EXPECT_EQ(facade->HipForce(), hero->_constantForce.get());
}

// Upgrades: applied at every level start from the configured speed.
struct UpgradeCase {
    const char* what;
    int speedLevel, speedRate, attackLevel;
    float moveSpeed, attackRate;
    // Null skips the log check for that case.
    const char* logLine;
};

class HeroUpgrades : public HeroStage {
protected:
    // No hero yet: each test first sets up what the hero will read or where it will stand.
    void SetUp() override { SetUpScene(); }
};

TEST_F(HeroUpgrades, LevelStartAppliesTheUpgradeTablesOnce) {
    // Speed is 15 times the level's factor times the rate in percent: level 3 at rate 50 gives 15
    // * 1.06 * 0.5 = 7.95. The attack rate takes its factor from the attack level only, so the
    // speed rate does not change it.
    const UpgradeCase cases[] = {
        {"defaults", 1, 100, 1, 15.0f, 1.0f, "_moveSpeed15"},
        {"a tenth of the speed", 1, 10, 1, 1.5f, 1.0f, "_moveSpeed1.5"},
        {"level 3 at half rate", 3, 50, 3, 15.0f * 1.06f * 0.5f, 1.16f, nullptr},
        {"a level past the table takes its last row", 999, 100, 999, 15.0f * 1.42f, 2.12f, nullptr},
    };
    for (const UpgradeCase& c : cases) {
        SCOPED_TRACE(c.what);
        PrefKeys::SpeedLevel.Set(prefs, c.speedLevel);
        PrefKeys::SpeedRate.Set(prefs, c.speedRate);
        PrefKeys::AttackLevel.Set(prefs, c.attackLevel);
        BuildHero();
        // Drops the lines of earlier cases and of the build, so a match must come from this level
        // start.
        log.lines.clear();
        SetState(GameState::Gameplay);
        EXPECT_NEAR(hero->moveSpeed(), c.moveSpeed, 1e-4f);
        EXPECT_NEAR(hero->attackRate, c.attackRate, 1e-4f);
        EXPECT_NEAR(hero->TargetAttackRate(), c.attackRate, 1e-4f);
        if (c.logLine) {
            EXPECT_TRUE(log.Contains(c.logLine, LogLevel::Info));
        }
        // A bonus level continued after a video starts again: no compounding.
        SetState(GameState::Gameplay);
        // The tenth-speed case is the telling one: scaling the already scaled 1.5 again would give
        // 0.15.
        EXPECT_NEAR(hero->moveSpeed(), c.moveSpeed, 1e-4f);
        scene.Destroy(hero->gameObject());
        // Leaves gameplay, so the next case enters it afresh with its own hero and preferences.
        SetState(GameState::MainMenu);
        Frames(1);
    }
}

TEST_F(HeroUpgrades, AtATenthOfTheSpeedTheHeroCoversFarLessGround) {
    auto run = [&](int rate) {
        PrefKeys::SpeedRate.Set(prefs, rate);
        BuildHero();
        SetState(GameState::Gameplay);
        Simulate(0.5f);
        // Measured after half a second of settling, so the drop onto the platform does not count
        // as ground covered.
        const Vec3 from = HipPosition();
        Press({1, 0});
        Simulate(1.5f);
        const float distance = HipPosition().x - from.x;
        Release();
        scene.Destroy(hero->gameObject());
        SetState(GameState::MainMenu);
        Frames(1);
        return distance;
    };
    const float full = run(100);
    const float tenth = run(10);
    EXPECT_GT(full, 4.0f);
    EXPECT_GT(tenth, 0.0f);
    // A ratio, so tuning the full speed does not break the test: a full run of 8 m would allow the
    // slow one up to 2 m.
    EXPECT_LT(tenth, 0.25f * full) << "full " << full << " m, tenth " << tenth << " m";
}

TEST_F(HeroUpgrades, TheLevelHookBuildsTheHeroAtTheSpawnUnderTheLevel) {
    PlayerSpawn* spawn = nullptr;
    GameObject& level = scene.Instantiate(
        "Level",
        [&](GameObject& root) {
            root.transform().localPosition = {4, 0, -2};
            GameObject& point = scene.CreateGameObject("PlayerSpawn", &root.transform());
            point.transform().localPosition = {1, 0, 3};
            spawn = &point.AddComponent<PlayerSpawn>();
            spawn->yaw = 90;
        },
        nullptr, &scope);
    // The hook is given only the level and the spawn, so the builder has to be found through the
    // services.
    world.services().Bind(*builder);
    const LevelBuildHooks::Player player = BuildPlayerAtSpawn(level, *spawn);
    auto* controller = dynamic_cast<PlayerController*>(player.controller);
    ASSERT_NE(controller, nullptr);
    EXPECT_NE(dynamic_cast<PlayerSkinController*>(player.skinController), nullptr);
    EXPECT_NE(dynamic_cast<ZiplineRiderSeam*>(player.controller), nullptr);
    EXPECT_NE(dynamic_cast<PlayerTargetSeam*>(player.controller), nullptr);
    GameObject& heroRoot = controller->gameObject();
    EXPECT_EQ(heroRoot.transform().parent(), &level.transform());
    // The level is not rotated, so the offsets simply add: (4, 0, -2) + (1, 0, 3) = (5, 0, 1). The
    // spawn's yaw of 90 turns forward from +Z to +X.
    EXPECT_NEAR(Vec3::Distance(heroRoot.transform().position(), Vec3{5, 0, 1}), 0.0f, 1e-4f);
    EXPECT_NEAR(Vec3::Angle(heroRoot.transform().forward(), Vec3::Right()), 0.0f, 0.1f);
    EXPECT_EQ(heroRoot.layer, builder->settings().layer) << "poles smash under the hero's layer";
}

TEST_F(HeroUpgrades, UpgradeLevelsLiveInThePreferences) {
    BuildHero();
    // Nothing has been stored yet, so these are the defaults: level 1 and a rate of 100 percent.
    EXPECT_EQ(hero->hpLevel(), 1);
    EXPECT_EQ(hero->speedRate(), 100);
    hero->SetHpLevel(4);
    hero->SetAttackLevel(3);
    hero->SetSpeedLevel(2);
    hero->SetSpeedRate(70);
    // The keys are written out here instead of being taken from PrefKeys, so renaming one fails
    // the test; players' saved values would no longer be found under the new name.
    EXPECT_EQ(prefs.GetInt("hpLevel"), 4);
    EXPECT_EQ(prefs.GetInt("attackLevel"), 3);
    EXPECT_EQ(prefs.GetInt("speedLevel"), 2);
    EXPECT_EQ(prefs.GetInt("speedRate"), 70);
}

}  // namespace
}  // namespace zb::test
