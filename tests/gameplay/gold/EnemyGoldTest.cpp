/*
 * Tests the golden enemy of the finale from its creation to its coin shower, on a stage fixture
 * that supplies the hero, screens, builder and event counts. The builder makes it hidden; once
 * active it idles until the hero enters its trigger, which swaps the screens, takes control from
 * the hero and raises the mini-game event once. DropCoins is tested apart from that path, for its
 * timing and for the speeds the coins leave with. The last test damages a copy of the data and
 * reads the loader's error.
 */
#include <cmath>
#include <filesystem>

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/World.h"
#include "src/core/GameStateManager.h"
#include "src/gameplay/GameLayers.h"
#include "src/gameplay/enemies/gold/EnemyGold.h"
#include "src/gameplay/enemies/gold/EnemyGoldBuilder.h"
#include "src/gameplay/player/controller/PlayerController.h"
#include "src/gameplay/player/testing/RagdollStage.h"
#include "src/ui/UIFacade.h"
#include "src/ui/hud/GameplayScreen.h"
#include "src/ui/screens/tap/TapMiniGameScreen.h"
#include "tests/engine/prefs/TestDir.h"
#include "tests/gameplay/gold/FinaleStage.h"

namespace zb::test {
namespace {

class EnemyGoldTest : public FinaleStage {
protected:
    // Brings the stage to normal play: hero first, then the gameplay state and its screen, then
    // ten frames to settle. The finale tests need the gameplay screen open, since they check
    // whether it closes.
    void Fight() {
        BuildHero();
        gameState->SetGameState(GameState::Gameplay);
        facade->OpenGameplayScreen();
        Frames(10);
    }
    // Also false when the enemy has no aim effect at all. The enemy itself must already have been
    // shown.
    bool AimShown() const { return gold->_aimFX && gold->_aimFX->activeSelf(); }
};

TEST_F(EnemyGoldTest, ItIsBuiltHiddenUnderItsNameAndWakesJoking) {
    GameObject& stageObject = scene.CreateGameObject("Stage");
    // BuildEnemyGold takes only the parent object, so the builder has to be bound as a service
    // first; the next test shows what happens without it.
    world.services().Bind<EnemyGoldBuilder>(*goldBuilder);
    GameObject* built = BuildEnemyGold(stageObject);
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->name, PlayerController::EnemyGoldName);
    EXPECT_EQ(&built->transform().parent()->gameObject(), &stageObject);
    EXPECT_FALSE(built->activeSelf()) << "the stage shows it when its turn comes";

    built->SetActive(true);
    EXPECT_EQ(scene.Find(PlayerController::EnemyGoldName), built) << "the hero's approach finds it by name";
    auto* enemy = built->GetComponent<EnemyGold>();
    EXPECT_EQ(enemy->_currentState, EnemyGold::JOKING);
    EXPECT_EQ(enemy->_animator->currentState(), EnemyGold::JOKING);
    EXPECT_TRUE(enemy->_creatureFX->isPlaying());
    EXPECT_TRUE(enemy->_aimFX->activeSelf());
    EXPECT_FALSE(enemy->_timelineEnemyGold->activeSelf());
    // The idle state moves the bones: the head nods back and forth.
    Transform* head = built->transform().Find("Head");
    ASSERT_NE(head, nullptr);
    // A copy of the rotation, compared after 20 frames. A clip that plays without reaching the
    // bones would leave the angle at 0.
    const Quat before = head->localRotation;
    Frames(20);
    EXPECT_GT(Quat::Angle(before, head->localRotation), 3.0f);
}

TEST_F(EnemyGoldTest, WithoutABuilderTheLevelKeepsItsStandIn) {
    LogCapture log;
    GameObject& stageObject = scene.CreateGameObject("Stage");
    // A missing builder is not fatal: the call returns null and logs a warning, so the caller must
    // be ready for null.
    EXPECT_EQ(BuildEnemyGold(stageObject), nullptr);
    EXPECT_TRUE(log.Contains("EnemyGoldBuilder", LogLevel::Warning));
}

TEST_F(EnemyGoldTest, TheHeroWalkingInStartsTheFinaleOnce) {
    Fight();
    ShowGold({0, 0, 4.5f});
    Frames(10);
    ASSERT_FALSE(gold->finaleStarted()) << "the hero starts outside the volume";
    EXPECT_TRUE(AimShown());
    Press({0, 1});  // forward, toward +Z
    // Steps one frame at a time and stops as soon as the finale starts, so the checks below see
    // the state at that moment. The limit of 240 frames is 4 s at 1/60 s each.
    for (int i = 0; i < 240 && !gold->finaleStarted(); ++i) Frames(1);
    ASSERT_TRUE(gold->finaleStarted());

    EXPECT_FALSE(AimShown());
    EXPECT_FALSE(hero->enabled()) << "the joystick no longer moves the hero";
    EXPECT_TRUE(gold->_timelineEnemyGold->activeSelf());
    EXPECT_FALSE(gold->_trigger->enabled());
    EXPECT_TRUE(tap->Opened());
    EXPECT_FALSE(hud->Opened());
    EXPECT_EQ(Count(EventName::StartMiniGame), 1) << "every limb inside counts once together";

    // The hero is walked up to it and stays around it; nothing starts again.
    Seconds(2.5);
    EXPECT_EQ(Count(EventName::StartMiniGame), 1);
    // Switching the object off and on must not arm the trigger again, so the count has to stay at
    // one.
    gold->gameObject().SetActive(false);
    gold->gameObject().SetActive(true);
    Seconds(0.5);
    EXPECT_EQ(Count(EventName::StartMiniGame), 1);
}

TEST_F(EnemyGoldTest, OtherCollidersPassThroughWithoutAFinale) {
    Fight();
    ShowGold({0, 0, 6});
    for (int layer : {GameLayers::Ground, GameLayers::Enemy, GameLayers::Item, GameLayers::Projectile}) {
        SCOPED_TRACE(layer);
        // Dropped from 4 m straight above the enemy, so the ball has to cross the trigger on its
        // way down.
        GameObject& ball = stage.CreateSphere("Ball", {0, 4, 6}, 0.3f);
        ball.layer = layer;
        Seconds(1.2);  // falls through the volume onto the platform
        // Proves that the ball really came down through the volume; one stuck above it would make
        // the checks after the loop meaningless.
        EXPECT_LT(ball.transform().position().y, 1.0f);
        // Removed so that the next ball does not land on this one.
        scene.Destroy(ball);
    }
    EXPECT_FALSE(gold->finaleStarted());
    EXPECT_TRUE(hero->enabled());
    EXPECT_TRUE(AimShown());
    EXPECT_TRUE(gold->_trigger->enabled());
    EXPECT_FALSE(tap->Opened());
    EXPECT_EQ(Count(EventName::StartMiniGame), 0);
}

TEST_F(EnemyGoldTest, FiftyCoinsLeaveOneEvery20MillisecondsFromTwoMetresAboveIt) {
    ShowGold({2, 0, 5});
    Frames(1);
    const double t0 = Now();
    gold->DropCoins(50);
    // No frame has run since DropCoins, so the material must be changed within the call itself.
    for (const Ref<MeshRenderer>& model : gold->_allModels)
        EXPECT_EQ(model->sharedMaterial(), gold->_deathMaterial) << "the death look comes at once";
    // Frames of 1/60 s: by each frame, every coin whose moment (i × 0.02 s) has come is out.
    while (Now() - t0 < 1.1) {
        // Coin i is due at i × 0.02 s, so the first leaves at 0. At 0.1 s the quotient is 5 and
        // six coins are out. The small addend keeps a quotient such as 4.9999999 from rounding
        // down to 4. The last coin, i = 49, is due at 0.98 s, and from then on the cap of 50 holds
        // until the loop ends.
        const int expected = std::min(50, static_cast<int>(std::floor((Now() - t0) / 0.02 + 1e-6)) + 1);
        ASSERT_EQ(CoinsOut(), expected) << "at " << Now() - t0 << " s";
        EXPECT_EQ(CoinsInPlay(), CoinsOut()) << "each is marked in play as it leaves";
        Frames(1);
    }
    EXPECT_EQ(CoinsOut(), 50);
    EXPECT_EQ(gold->coinsReleased(), 50);
}

TEST_F(EnemyGoldTest, CoinsFlyUpAndScatterWithinTheShowersImpulses) {
    ShowGold({0, 0, 0});
    // With no interval, all 40 coins leave inside the call, which the count below confirms before
    // any frame runs.
    gold->SpawnTime = 0.0f;  // all at once: each coin has had exactly one step when it is read
    gold->DropCoins(40);
    EXPECT_EQ(CoinsOut(), 40);
    for (GameObject* coin : CoinsOutInOrder())
        EXPECT_NEAR(coin->transform().position().y, EnemyGold::CoinDropHeight, 1e-4f);
    Frames(1);
    float minX = 0, maxX = 0, minZ = 0, maxZ = 0;
    for (GameObject* coin : CoinsOutInOrder()) {
        const Vec3 v = coin->GetComponent<Rigidbody>()->velocity();
        EXPECT_GE(v.y, 8.0f - 0.5f);  // a step of gravity at most
        EXPECT_LE(v.y, 13.0f);
        EXPECT_LE(std::fabs(v.x), 7.0f);
        EXPECT_LE(std::fabs(v.z), 7.0f);
        // The extremes start at 0, so a shower thrown to one side only would leave one of them at
        // 0 and fail the checks below.
        minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
        minZ = std::min(minZ, v.z), maxZ = std::max(maxZ, v.z);
    }
    // The limits above would also accept coins that go straight up; these four checks demand a
    // real spread to both sides on both axes.
    EXPECT_LT(minX, -2.0f);
    EXPECT_GT(maxX, 2.0f);
    EXPECT_LT(minZ, -2.0f);
    EXPECT_GT(maxZ, 2.0f);
}

TEST_F(EnemyGoldTest, BadDataNamesTheFileAndWhatIsWrong) {
    // One damaged data folder: the file to replace or remove, and a word the error must contain.
    struct Case {
        const char* name;
        const char* file;  // relative to the data folder
        const char* text;  // nullptr: removed
        const char* mentions;
    };
    // The second case is valid JSON with a wrong key, and the third spoils only the body colour,
    // so they reach checks beyond the parser. The last one does not parse at all.
    const Case cases[] = {
        {"no idle clip", "animations/EnemyGoldJoking.json", nullptr, "EnemyGoldJoking"},
        {"no look", "enemies/Gold.json", R"({"looks": {}})", "Gold.json"},
        {"bad colour", "enemies/Gold.json",
         R"({"look": {"body": "gold", "head": "#FFE9A0", "accent": "#A8761A", "death": "#6B5F3E", "scale": 1.6, "massScale": 3.0}})",
         "body"},
        {"not JSON", "enemies/Gold.json", "{", "Gold.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new full copy for each case, so the shipped assets stay untouched and one case's
        // damage cannot cause the next one's error.
        TestDir dir;
        std::filesystem::copy(RagdollStage::DefaultAssetsDir(), dir.path,
                              std::filesystem::copy_options::recursive);
        if (c.text)
            WriteText(dir.path / c.file, c.text);
        else
            std::filesystem::remove(dir.path / c.file);
        auto loaded = EnemyGoldBuilder::Load(dir.path.string());
        ASSERT_FALSE(loaded.ok());
        EXPECT_NE(loaded.error.find(c.mentions), std::string::npos) << loaded.error;
    }
}

}  // namespace
}  // namespace zb::test
