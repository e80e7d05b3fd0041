#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "src/core/level/LevelFacade.h"
#include "src/save/CurrencyType.h"
#include "src/ui/DebugManager.h"
#include "src/ui/DebugScreen.h"
#include "tests/ui/GameBootFixture.h"

namespace zb {
namespace {

struct DebugTools : test::GameBoot {
    int sceneBuilds = 0;
    DebugKeySettings keys{.enabled = true};  // as a debug build, or a release one with --debug

    void SetUp() override {
        world.services().Bind<DebugKeySettings>(keys);
        Boot([this](ContentLoader& loader) {
            loader.SetGameSceneFactory([this](const AssetText& d) {
                ++sceneBuilds;
                return sceneLoader->Build(d);
            });
        });
        ASSERT_TRUE(RunUntil([this] { return Count(EventName::LevelLoaded) == 1; }));
    }
    void Press(const char* key, bool shift = false) {
        if (shift) input.FeedKeyDown("Left Shift");
        input.FeedKeyDown(key);
        Frames(1);
        input.FeedKeyUp(key);
        if (shift) input.FeedKeyUp("Left Shift");
        Frames(1);
    }
    bool Loaded(int n) {
        return RunUntil([this, n] { return Count(EventName::LevelLoaded) == n; });
    }
    CanvasGroup& Master() { return *facade().gameObject().GetComponent<CanvasGroup>(); }
};

TEST_F(DebugTools, QTogglesTheInterfaceAndTheNumberKeysSetTheGameSpeed) {
    Press("Q");
    EXPECT_FLOAT_EQ(Master().alpha, 0.0f);
    Press("Q");
    EXPECT_FLOAT_EQ(Master().alpha, 1.0f);
    Master().alpha = 0.5f;  // anything but 1 comes back to 1
    Press("Q");
    EXPECT_FLOAT_EQ(Master().alpha, 1.0f);

    struct Step {
        const char* key;
        float expected;
    };
    for (const Step& s :
         {Step{"1", 0}, Step{"1", 1}, Step{"2", 2}, Step{"1", 1}, Step{"3", 3}, Step{"1", 1}}) {
        Press(s.key);
        EXPECT_FLOAT_EQ(world.time().timeScale, s.expected) << "after key " << s.key;
    }
}

TEST_F(DebugTools, SAndAStepTheLevelAndLoadIt) {
    const int before = save().GameSaveData.OverallLevel;
    Press("S");
    ASSERT_TRUE(Loaded(2));
    EXPECT_EQ(save().GameSaveData.OverallLevel, before + 1);
    EXPECT_EQ(Count(EventName::Reset), 1);
    Press("A");
    ASSERT_TRUE(Loaded(3));
    EXPECT_EQ(save().GameSaveData.OverallLevel, before);
}

TEST_F(DebugTools, AKeyThatLoadsWaitsForTheRunningLoad) {
    const int before = save().GameSaveData.OverallLevel;
    Press("S");
    Press("S");  // the first load is still behind the curtains
    ASSERT_TRUE(Loaded(2));
    Seconds(1);
    EXPECT_EQ(Count(EventName::LevelLoaded), 2);
    EXPECT_EQ(save().GameSaveData.OverallLevel, before + 1);
}

TEST_F(DebugTools, RRestartsTheLevelWithoutReloadingIt) {
    GameObject* level = contentLoader->loadedLevel();
    ASSERT_NE(level, nullptr);
    Press("R");
    Seconds(1);
    EXPECT_EQ(Count(EventName::Reset), 1);
    EXPECT_EQ(Count(EventName::LevelLoaded), 1);
    EXPECT_EQ(contentLoader->loadedLevel(), level);
    EXPECT_EQ(sceneBuilds, 1);
}

TEST_F(DebugTools, ShiftRReturnsToAFreshInstallAndReloadsTheGameScene) {
    save().AddCurrency(CurrencyType::Soft, 500);
    save().IncreaseLevel();
    prefs.SetInt("_IsSkinShopTutorShowed", 1);
    Press("R", /*shift=*/true);
    ASSERT_TRUE(Loaded(2));
    EXPECT_EQ(sceneBuilds, 2);
    EXPECT_EQ(save().GameSaveData.OverallLevel, 0);
    EXPECT_FALSE(prefs.HasKey("_IsSkinShopTutorShowed"));
    EXPECT_EQ(Count(EventName::Reset), 0);  // a reloaded game scene starts like a first load
    EXPECT_TRUE(facade().MainMenuScreen()->Opened());
    EXPECT_EQ(world.FindObjectsOfType<UIFacade>().size(), 1u);
}

// A player's build: none of the keys does anything.
struct DebugToolsOff : DebugTools {
    DebugToolsOff() { keys.enabled = false; }
};

TEST_F(DebugToolsOff, NoKeyActsWithoutTheDebugFlag) {
    save().AddCurrency(CurrencyType::Soft, 500);
    const double coins = save().GetCurrency(CurrencyType::Soft);
    const int level = save().GameSaveData.OverallLevel;
    for (const char* key : {"S", "A", "R", "Q", "1", "3"}) Press(key);
    Press("R", /*shift=*/true);
    Seconds(1);
    EXPECT_EQ(save().GameSaveData.OverallLevel, level);
    EXPECT_EQ(save().GetCurrency(CurrencyType::Soft), coins);
    EXPECT_EQ(Count(EventName::LevelLoaded), 1);
    EXPECT_EQ(Count(EventName::Reset), 0);
    EXPECT_EQ(sceneBuilds, 1);
    EXPECT_FLOAT_EQ(Master().alpha, 1.0f);
    EXPECT_FLOAT_EQ(world.time().timeScale, 1.0f);
}

TEST_F(DebugTools, TheDebugScreenGrantsCurrencyAndStepsLevels) {
    auto& screen = Find<DebugScreen>();
    EXPECT_FALSE(screen.Opened());  // not reachable from the normal interface
    const double coins = save().GetCurrency(CurrencyType::Soft);
    const double gems = save().GetCurrency(CurrencyType::Hard);
    screen.AddCoins();
    screen.AddGems();
    EXPECT_DOUBLE_EQ(save().GetCurrency(CurrencyType::Soft), coins + 10000);
    EXPECT_DOUBLE_EQ(save().GetCurrency(CurrencyType::Hard), gems + 500);
    const int level = save().GameSaveData.OverallLevel;
    screen.SkipLevel();
    ASSERT_TRUE(Loaded(2));
    EXPECT_EQ(save().GameSaveData.OverallLevel, level + 1);
    screen.RestartButton();
    ASSERT_TRUE(Loaded(3));
    EXPECT_EQ(save().GameSaveData.OverallLevel, level + 1);
    screen.ReturnLevel();
    ASSERT_TRUE(Loaded(4));
    EXPECT_EQ(save().GameSaveData.OverallLevel, level);
}

}  // namespace
}  // namespace zb
