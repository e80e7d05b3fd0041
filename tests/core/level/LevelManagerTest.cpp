/*
 * Checks which level and environment are chosen from the saved counters, and how the level list
 * file is parsed. The fixture wires a save manager and a level manager to each other and gives the
 * latter a fake loader, so no content is really loaded. Tests fill the public lists, move the
 * counters and ask for the current choice. The parsing test stands apart and needs no scene: it
 * reads the shipped file, then texts that each break one field.
 */
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "src/core/EventManager.h"
#include "src/core/level/LevelFacade.h"
#include "src/core/level/LevelListLoader.h"
#include "src/core/level/LevelManager.h"
#include "src/core/level/LoadedLevelSource.h"
#include "src/save/GameSaveManager.h"
#include "src/save/ShopService.h"
#include "tests/engine/prefs/TestDir.h"

namespace zb {
namespace {

struct FakeContentLoader : LoadedLevelSource {
    // Not owned: it points at an object of the test's scene, or is null when no level is loaded.
    GameObject* level = nullptr;
    GameObject* loadedLevel() const override { return level; }
};

EnvironmentData Env(const std::string& name) {
    return {name, {"env/" + name}, "", "", ""};
}

std::vector<LevelTemplateRef> Refs(const std::string& prefix, int n) {
    std::vector<LevelTemplateRef> v;
    // Numbering starts at 0, so Refs("R", 2) gives R0 and R1 and the digit equals the list index.
    for (int i = 0; i < n; ++i) v.push_back({prefix + std::to_string(i)});
    return v;
}

/// A level manager over a memory-only save manager whose counters the tests set directly.
struct LevelSelection : ::testing::Test {
    test::LogCapture log;
    World world;
    Scene& scene = world.CreateScene("Project");
    FakeContentLoader loader;
    GameSaveManager* save = nullptr;
    LevelManager* levels = nullptr;

    void SetUp() override {
        EventManager::Reset();
        auto& shop = scene.CreateGameObject("Shop").AddComponent<ShopService>();
        levels = &scene.CreateGameObject("Levels").AddComponent<LevelManager>();
        save = &scene.CreateGameObject("Save").AddComponent<GameSaveManager>(SaveSettings{});
        // The two managers hold each other, so both components must exist before either Construct
        // call.
        save->Construct(levels, &shop);
        levels->Construct(save, &loader);
        levels->environmentDatas = {Env("E0"), Env("E1"), Env("E2")};
    }
    void TearDown() override { EventManager::Reset(); }

    // Writes the three counters independently, which allows combinations that normal play does not
    // produce, such as negative ones.
    void Counters(int tutorial, int starting, int overall) {
        save->GameSaveData.TutorialLevel = tutorial;
        save->GameSaveData.StartingLevel = starting;
        save->GameSaveData.OverallLevel = overall;
    }
};

TEST_F(LevelSelection, TutorialThenStartingThenTheRandomLoop) {
    levels->tutorialLevels = Refs("T", 3);
    levels->startingLevels = Refs("S", 5);
    levels->randomLevels = Refs("R", 4);
    // Play from the first level on, as IncreaseLevel keeps the counters.
    const char* expected[] = {"T0", "T1", "T2", "S0", "S1", "S2", "S3",
                              "S4", "R0", "R1", "R2", "R3", "R0", "R1"};
    // The three tutorial and five starting levels cover overall 0 to 7. From 8 on the random index
    // is (overall - 8) modulo 4, so 11 gives R3, 12 wraps to R0 and 13 gives R1.
    for (int overall = 0; overall < int(std::size(expected)); ++overall) {
        EXPECT_EQ(levels->GetCurrentLevel().assetId, expected[overall]) << overall;
        save->IncreaseLevel();
    }
    // An edited file with a counter below zero still loads a level.
    Counters(-2, -7, -9);
    EXPECT_EQ(levels->GetCurrentLevel().assetId, "T0");
    Counters(3, -1, -9);
    EXPECT_EQ(levels->GetCurrentLevel().assetId, "S0");
    Counters(3, 5, 5);  // k = 5 - 8 = -3 wraps to random level 1
    // In C++ -3 % 4 is -3, so the wrap has to add 4 to arrive at index 1.
    EXPECT_EQ(levels->GetCurrentLevel().assetId, "R1");
}

TEST_F(LevelSelection, WithoutTutorialAndStartingLevelsTheFirstLevelIsTheFirstRandomOne) {
    levels->randomLevels = Refs("R", 2);
    // With no fixed levels nothing is subtracted from the overall level, so a fresh save starts at
    // random index 0.
    EXPECT_EQ(levels->GetCurrentLevel().assetId, "R0");
    levels->debugLevel = {"Debug"};
    Counters(0, 0, 7);
    EXPECT_EQ(levels->GetCurrentLevel().assetId, "Debug");  // regardless of progress
    // An empty reference switches the debug override off again.
    levels->debugLevel = {};
    levels->randomLevels.clear();
    // An empty random list leaves nothing to take a modulo of, so the result is an empty reference
    // plus a logged error, and callers have to test IsEmpty.
    EXPECT_TRUE(levels->GetCurrentLevel().IsEmpty());
    EXPECT_TRUE(log.Contains("randomLevels is empty", LogLevel::Error));
}

TEST_F(LevelSelection, EnvironmentsRotateByTheOverallLevel) {
    struct Case {
        int interval, environments;
        std::vector<std::string> byLevel;
    };
    // The index is overall / interval, modulo the number of environments. With interval 2 and two
    // environments, level 3 gives 3 / 2 = 1, so E1, and level 4 gives 2 % 2 = 0, so E0.
    const Case cases[] = {
        {1, 3, {"E0", "E1", "E2", "E0"}},
        {2, 2, {"E0", "E0", "E1", "E1", "E0", "E0"}},
        {0, 2, {"E0", "E1", "E0"}},  // a broken interval reads as 1
    };
    for (const Case& c : cases) {
        levels->environmentChangeInterval = c.interval;
        // The counts may only fall from case to case (3, 2, 2). Growing the list again would
        // append nameless default entries, not bring E2 back.
        levels->environmentDatas.resize(size_t(c.environments));
        for (int overall = 0; overall < int(c.byLevel.size()); ++overall) {
            Counters(0, 0, overall);
            // Has to be a fatal check, since the next line dereferences the pointer.
            ASSERT_NE(levels->GetEnvironmentData(), nullptr);
            EXPECT_EQ(levels->GetEnvironmentData()->name, c.byLevel[size_t(overall)])
                << "interval " << c.interval << " level " << overall;
        }
    }
}

TEST_F(LevelSelection, CustomAndDebugEnvironments) {
    GameObject& level = scene.CreateGameObject("Level_3");
    auto& facade = level.AddComponent<LevelFacade>();
    // Adding the component is enough to make it the current Instance; no further call is needed.
    EXPECT_EQ(LevelFacade::Instance.get(), &facade);
    facade.customEnvironment = Env("Custom");
    loader.level = &level;
    Counters(0, 0, 1);
    EXPECT_EQ(levels->GetEnvironmentData()->name, "Custom");

    // The next level has no custom environment: the rotation carries on from OverallLevel.
    GameObject& next = scene.CreateGameObject("Level_4");
    next.AddComponent<LevelFacade>();
    loader.level = &next;
    Counters(0, 0, 2);
    EXPECT_EQ(levels->GetEnvironmentData()->name, "E2");

    levels->debugEnvironment = Env("Debug");
    // The level with the custom environment is made current again, so the debug one has to win
    // over it and not just over the rotation.
    loader.level = &level;
    EXPECT_EQ(levels->GetEnvironmentData()->name, "Debug");

    levels->debugEnvironment.reset();
    loader.level = nullptr;
    levels->environmentDatas.clear();
    // With no override and an empty rotation there is nothing to return, so callers must be ready
    // for null.
    EXPECT_EQ(levels->GetEnvironmentData(), nullptr);
}

TEST(LevelLists, TheShippedListsLoadAndBrokenOnesNameTheField) {
    std::string error;
    auto lists =
        LevelListLoader::Load(std::filesystem::path(ZB_SOURCE_DATA) / "levels/lists/levels.json", error);
    ASSERT_TRUE(lists) << error;
    EXPECT_FALSE(lists->randomLevels.empty());
    EXPECT_FALSE(lists->environmentDatas.empty());
    EXPECT_GE(lists->environmentChangeInterval, 1);
    EXPECT_TRUE(lists->debugLevel.IsEmpty());

    // Deliberately a fragment: it ends in a comma and has no braces, and each case completes it
    // with the two remaining fields. The interval case can't use it, because the interval is fixed
    // here, and spells out the whole object.
    const std::string base = R"("tutorialLevels":[],"startingLevels":["S"],"environmentChangeInterval":1,)";
    struct Case {
        std::string json, expected;
    };
    const Case cases[] = {
        {"{" + base + R"("randomLevels":[],"environmentDatas":[{"name":"E","environmentTemplate":"e"}]})",
         "levels.json: randomLevels: needs at least one level"},
        {"{" + base + R"("randomLevels":["R"],"environmentDatas":[]})",
         "levels.json: environmentDatas: needs at least one environment"},
        {"{" + base +
             R"("randomLevels":["R",3],"environmentDatas":[{"name":"E","environmentTemplate":"e"}]})",
         "levels.json: randomLevels[1]: expected a text"},
        {"{" + base + R"("randomLevels":["R"],"environmentDatas":[{"name":"E"}]})",
         "levels.json: environmentDatas[0].environmentTemplate: missing"},
        {R"({"tutorialLevels":[],"startingLevels":[],"environmentChangeInterval":0,"randomLevels":["R"],)"
         R"("environmentDatas":[{"name":"E","environmentTemplate":"e"}]})",
         "levels.json: environmentChangeInterval: expected a whole number of levels, at least 1"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(LevelListLoader::Parse(c.json, "levels.json", error)) << c.json;
        // Compares the whole message: the given file name, the path to the field with indexes
        // counted from 0, and the reason. The expected texts all differ, so a message left over
        // from the previous case would not pass.
        EXPECT_EQ(error, c.expected);
    }
}

}  // namespace
}  // namespace zb
