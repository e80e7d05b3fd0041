/*
 * Boots the game on small asset files and checks how ContentLoader loads, replaces and refuses
 * levels and environments. The fixture writes the files when constructed, so a test can still
 * change them before booting; the boot then installs builders that record what they were asked to
 * make. From there a test starts a load and runs frames until LevelLoaded has been counted often
 * enough. The counts come from the recorded event list, so clearing that list starts them again
 * from zero.
 */
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/core/GameStateManager.h"
#include "src/core/level/LevelFacade.h"
#include "tests/ui/GameBootFixture.h"

namespace zb {
namespace {

// A level object that needs the game scene's services, as level content does.
struct NeedsGameScope : Component {
    // Stays null until Inject runs, so a probe that was never injected fails the comparison with
    // the game's own manager.
    GameStateManager* gameStateManager = nullptr;
    void Inject(const Container& c) override { gameStateManager = c.TryResolve<GameStateManager>(); }
};

/// Three levels (two tutorial ones, then one random) over two environments, with builders that
/// record what they made and whether the previous level was gone by then.
struct Loading : test::GameBoot {
    struct Built {
        std::string name;
        std::string data;
        // Also true for the first level, when there was no previous one; it only says something
        // from the second entry on.
        bool previousLevelGone;
    };
    std::vector<Built> built;
    std::vector<std::string> environments;
    // A Ref turns empty when its object is destroyed, which the builders rely on. A raw pointer
    // would stay non-null and prove nothing.
    Ref<GameObject> previousLevel;

    Loading() {
        // Night is left out of the rotation on purpose: it can only appear through the environment
        // that L3 brings along.
        WriteAsset("levels/lists/levels.json", R"({
            "tutorialLevels": ["L1", "L2"], "startingLevels": [], "randomLevels": ["L3"],
            "environmentDatas": [{"name": "City", "environmentTemplate": "environments/City"}],
            "environmentChangeInterval": 10})");
        for (const char* l : {"L1", "L2", "L3"})
            WriteAsset(std::string("levels/") + l + ".json", "{\"level\": true}");
        WriteAsset("environments/City.json", "{}");
        WriteAsset("environments/Night.json", "{}");
    }

    void BootWithBuilders() {
        Boot([this](ContentLoader& loader) {
            // Serves L1 and L2, while L3 has a builder of its own below and so gets no Probe. No
            // LevelFacade is added here, yet the tests expect one on the level.
            loader.levelTemplates().SetFallback([this](GameObject& root, const AssetText& data) {
                built.push_back({root.name, data.text, !previousLevel});
                root.scene().CreateGameObject("Probe", &root.transform()).AddComponent<NeedsGameScope>();
            });
            loader.environmentTemplates().SetFallback(
                [this](GameObject& root, const AssetText&) { environments.push_back(root.name); });
            // The last level brings its own environment.
            loader.levelTemplates().Register("L3", [this](GameObject& root, const AssetText& data) {
                built.push_back({root.name, data.text, !previousLevel});
                root.AddComponent<LevelFacade>().customEnvironment =
                    EnvironmentData{"Night", {"environments/Night"}, "", "", ""};
            });
        });
    }
    // Waits for exactly n events, counting those since the list was last cleared. A count already
    // past n can't satisfy it.
    bool Loaded(int n) {
        return RunUntil([this, n] { return Count(EventName::LevelLoaded) == n; });
    }
    const std::vector<Built>& Levels() const { return built; }
    void Next() {
        // Order matters: the old level must be noted before the load replaces it, and the counters
        // must move before the loader asks which level is current, or it would pick the same one
        // again.
        previousLevel = contentLoader->loadedLevel();
        save().IncreaseLevel();
        contentLoader->LoadNextLevel();
    }
};

TEST_F(Loading, TheFirstLoadRaisesNoResetAndEveryLaterOneRaisesItOnceBeforeLevelLoaded) {
    BootWithBuilders();
    ASSERT_TRUE(Loaded(1));
    // Running on for a while gives a surplus event time to show up before the counts are checked.
    Seconds(0.5f);
    EXPECT_EQ(Count(EventName::Reset), 0);
    EXPECT_EQ(Count(EventName::LevelLoaded), 1);
    events.clear();
    Next();
    ASSERT_TRUE(Loaded(1));
    Seconds(0.5f);
    EXPECT_EQ(events, (std::vector<EventName>{EventName::Reset, EventName::LevelLoaded}));
    EXPECT_TRUE(log.Contains("Game scene loaded in"));
    EXPECT_TRUE(log.Contains("Level [L1] loaded in"));
    EXPECT_TRUE(log.Contains("Level [L2] loaded in"));
}

TEST_F(Loading, ResetComesBehindClosedCurtainsAndLevelLoadedOnceTheyOpen) {
    BootWithBuilders();
    ASSERT_TRUE(Loaded(1));
    // Lets the curtains of the first load finish opening, so the checks below start from a settled
    // screen.
    Seconds(0.5f);
    float curtainAtReset = -1;
    // Both start as the opposite of what is expected, so the test fails if the handler never runs.
    bool captionAtLevelLoaded = true, blockingAtLevelLoaded = false;
    TransitionScreen& t = transition();
    EventManager::Subscribe(EventName::Reset, EventAction::Keyed(nullptr, 1, [&] {
                                curtainAtReset = t.downCurtain->anchoredPosition().y;
                            }));
    EventManager::Subscribe(EventName::LevelLoaded, EventAction::Keyed(nullptr, 2, [&] {
                                captionAtLevelLoaded = t.loadingText->gameObject().activeSelf();
                                // Despite its name, transitionHidden is true while the screen
                                // blocks touches.
                                blockingAtLevelLoaded = t.transitionHidden;
                            }));
    EXPECT_FALSE(t.transitionHidden);  // open curtains let touches through
    Next();
    EXPECT_TRUE(t.transitionHidden);  // blocked from the first frame of the load
    // The events were not cleared here, so the second load brings the count to two.
    ASSERT_TRUE(Loaded(2));
    EXPECT_FLOAT_EQ(curtainAtReset, TransitionScreen::kClosedLower);
    EXPECT_FALSE(captionAtLevelLoaded);
    EXPECT_TRUE(blockingAtLevelLoaded);  // input stays blocked while the curtains move out
    Seconds(0.3f);
    EXPECT_FALSE(t.transitionHidden);
    EXPECT_FLOAT_EQ(t.upperCurtain->anchoredPosition().y, TransitionScreen::kOpenUpper);
    EXPECT_FLOAT_EQ(t.downCurtain->anchoredPosition().y, TransitionScreen::kOpenLower);
}

TEST_F(Loading, TheNextLevelReplacesTheOldOneWhichIsGoneBeforeTheNewIsBuilt) {
    BootWithBuilders();
    ASSERT_TRUE(Loaded(1));
    GameObject* first = contentLoader->loadedLevel();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name, "L1");
    Next();
    ASSERT_TRUE(Loaded(2));
    const std::vector<Built> levels = Levels();
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[1].name, "L2");
    EXPECT_EQ(levels[1].data, "{\"level\": true}");
    // Recorded inside L2's builder, which proves that L1 was gone by then and not merely by the
    // end of the load.
    EXPECT_TRUE(levels[1].previousLevelGone);
    EXPECT_EQ(contentLoader->loadedLevel()->name, "L2");
    // Level content sits under the content parent and is injected from the game scene's scope.
    GameObject* level = contentLoader->loadedLevel();
    EXPECT_EQ(level->transform().parent(), &contentLoader->contentParentTransform->transform());
    // The builder put the probe on a child object, so a lookup on the level root alone would miss
    // it.
    auto* probe = level->GetComponentInChildren<NeedsGameScope>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->gameStateManager, &gameState());
    EXPECT_EQ(LevelFacade::Instance.get(), level->GetComponent<LevelFacade>());
    // Gives destroyed objects a frame to leave the world before the remaining facades are counted.
    Frames(1);
    EXPECT_EQ(world.FindObjectsOfType<LevelFacade>().size(), 1u);
}

TEST_F(Loading, AnEnvironmentStaysWhileItsNameMatchesAndIsReplacedOtherwise) {
    BootWithBuilders();
    ASSERT_TRUE(Loaded(1));
    GameObject* city = contentLoader->loadedEnvironment.get();
    ASSERT_NE(city, nullptr);
    EXPECT_EQ(city->name, "City");
    Next();  // L2: the rotation's City again
    ASSERT_TRUE(Loaded(2));
    // Comparing addresses shows that the same object was kept; a rebuilt environment would have
    // the name City too.
    EXPECT_EQ(contentLoader->loadedEnvironment.get(), city);
    Next();  // L3: its own Night
    ASSERT_TRUE(Loaded(3));
    ASSERT_NE(contentLoader->loadedEnvironment.get(), nullptr);
    EXPECT_EQ(contentLoader->loadedEnvironment->name, "Night");
    Frames(1);
    EXPECT_EQ(world.Find("City"), nullptr);
    EXPECT_TRUE(log.Contains("Environment [Night] loaded in"));
    // City is listed once although two levels used it, so its builder did not run again for L2.
    EXPECT_EQ(environments, (std::vector<std::string>{"City", "Night"}));
}

TEST_F(Loading, AMissingLevelFileIsReportedByNameAndAnEmptyLevelStandsIn) {
    // The constructor has already written the file, and the first load begins during the boot, so
    // it has to be removed in between.
    std::filesystem::remove(assetsDir.path / "levels" / "L1.json");
    BootWithBuilders();
    ASSERT_TRUE(Loaded(1));
    EXPECT_TRUE(log.Contains("L1.json", LogLevel::Warning));
    EXPECT_FALSE(log.Contains("Level [L1] loaded in"));
    GameObject* level = contentLoader->loadedLevel();
    ASSERT_NE(level, nullptr);
    EXPECT_NE(level->GetComponent<LevelFacade>(), nullptr);
    EXPECT_TRUE(Levels().empty());                     // no builder runs on data that never came
    EXPECT_TRUE(facade().MainMenuScreen()->Opened());  // the game carries on
}

TEST_F(Loading, ALoadAskedForWhileOneRunsIsRefused) {
    BootWithBuilders();
    ASSERT_TRUE(Loaded(1));
    Next();
    // Both calls come while the load started by Next is still running.
    contentLoader->LoadNextLevel();
    contentLoader->ResetLevel();
    ASSERT_TRUE(Loaded(2));
    // Long enough for a postponed load to show itself: the requests must be dropped, not queued,
    // so the counts stay at two loads and one Reset.
    Seconds(1);
    EXPECT_EQ(Count(EventName::LevelLoaded), 2);
    EXPECT_EQ(Count(EventName::Reset), 1);
    EXPECT_EQ(Levels().size(), 2u);
    EXPECT_TRUE(log.Contains("a load is already running", LogLevel::Warning));
}

// The load routine outlives the loader when the game quits mid-load; the address sanitiser of the
// debug build catches a routine that touches the destroyed loader while the world tears down.
TEST_F(Loading, QuittingWhileALevelLoadsLeavesNothingBehindThatTouchesTheLoader) {
    BootWithBuilders();
    ASSERT_TRUE(Loaded(1));
    Next();
    Seconds(0.1f);
    // Makes sure the load is still under way when the body ends. What is really tested happens
    // afterwards, when the fixture is torn down.
    ASSERT_TRUE(contentLoader->isLoading());
}

}  // namespace
}  // namespace zb
