#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Autoplay.h"
#include "app/GameApp.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/FrameLoop.h"
#include "src/core/GameStateManager.h"
#include "src/gameplay/player/controller/PlayerController.h"
#include "src/gameplay/world/PlayerSpawn.h"

namespace zb {
namespace {

struct BotRun {
    int rc = -1;
    std::vector<std::string> lines;                          // the bot's JSON lines, in order
    bool reachedGameplay = false;                            // the trace saw the state change to Gameplay
    double tracedCoins = 0, tracedGems = 0, tracedKeys = 0;  // wallet changes the trace reports
    double savedCoins = 0, savedGems = 0, savedKeys = 0;     // what the save file holds after
};

// Each run gets a fresh data directory, so both start from the same save.
BotRun RunBot(const std::filesystem::path& dataDir, int frames) {
    AppOptions o;
    o.headless = true;
    o.autoplay = true;
    o.levels = 1;
    o.seed = 1;
    o.frames = frames;
    o.dataDir = dataDir.string();
    o.traceFile = (dataDir.parent_path() / (dataDir.filename().string() + ".jsonl")).string();
    BotRun run;
    testing::internal::CaptureStdout();
    {
        GameApp app(o);
        run.rc = app.Run();
    }
    std::ifstream trace(o.traceFile);
    for (std::string line; std::getline(trace, line);) {
        if (line.find("\"state\":\"Gameplay\"") != std::string::npos) run.reachedGameplay = true;
        auto entry = nlohmann::json::parse(line, nullptr, false);
        if (!entry.is_object() || !entry.contains("wallet")) continue;
        const std::string what = entry["wallet"];
        double& sum = what == "Soft" ? run.tracedCoins : what == "Hard" ? run.tracedGems : run.tracedKeys;
        sum += entry["delta"].get<double>();
    }
    std::ifstream saveFile(dataDir / "SaveData.json");
    auto save = nlohmann::json::parse(saveFile, nullptr, false);
    if (save.is_object()) {
        for (const auto& c : save["Currencies"])
            (c["CurrencyType"] == 0 ? run.savedCoins : run.savedGems) = c["Amount"].get<double>();
        run.savedKeys = save["KeysForChests"].get<double>();
    }
    std::istringstream out(testing::internal::GetCapturedStdout());
    for (std::string line; std::getline(out, line);)
        if (line.rfind("{\"level\"", 0) == 0 || line.rfind("{\"summary\"", 0) == 0) run.lines.push_back(line);
    return run;
}

TEST(AutoplayTest, PlaysALevelPressesThroughItsScreensAndReplaysTheSameLines) {
    auto dir = std::filesystem::temp_directory_path() / ("zb_autoplay_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    // Enough frames to win the first level, get through the screens after it and load the next.
    constexpr int kFrames = 2400;
    BotRun a = RunBot(dir / "a", kFrames);
    BotRun b = RunBot(dir / "b", kFrames);
    std::filesystem::remove_all(dir);

    EXPECT_EQ(a.rc, 0);
    EXPECT_TRUE(a.reachedGameplay);
    // The level's line is written once the next level has loaded, then the summary that counts it.
    ASSERT_EQ(a.lines.size(), 2u);
    const std::string& level = a.lines[0];
    EXPECT_EQ(level.rfind("{\"level\":1,\"type\":\"", 0), 0u) << level;
    // The first level is the opening tutorial: a bot that cannot win it is broken.
    EXPECT_NE(level.find("\"result\":\"complete\""), std::string::npos) << level;
    for (const char* field :
         {"\"seconds\":", "\"kills\":", "\"coins\":", "\"gems\":", "\"damage\":", "\"boxes\":", "\"keys\":"})
        EXPECT_NE(level.find(field), std::string::npos) << field << " in " << level;
    // The won level moves the saved counter on.
    EXPECT_EQ(a.lines[1],
              "{\"summary\":true,\"levels\":1,\"complete\":1,\"failed\":0,\"levelCounterStart\":0,"
              "\"levelCounterEnd\":1}");
    EXPECT_EQ(a.lines, b.lines);
    // Every coin, gem and key in the saved wallet came in through a traced payment.
    EXPECT_GT(a.savedCoins, 0);
    EXPECT_EQ(a.savedCoins, a.tracedCoins);
    EXPECT_EQ(a.savedGems, a.tracedGems);
    EXPECT_EQ(a.savedKeys, a.tracedKeys);
}

// Driven frame by frame on a booted app: while the finger is down the hip travels the way the bot
// steers (toward the enemies, then the zipline pole), not merely jostled about.
TEST(AutoplayTest, TheHipFollowsTheSteering) {
    auto dir = std::filesystem::temp_directory_path() / ("zb_autoplay_steer_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    AppOptions o;
    o.headless = true;
    o.frames = 0;  // boot only; the frames are stepped here
    o.dataDir = (dir / "data").string();
    std::vector<std::string> lines;
    bool reachedGameplay = false, botDone = false;
    float along = 0, travelled = 0;  // metres: along the steering, and in all, on steered frames
    testing::internal::CaptureStdout();
    {  // the app (and its save writer) is gone before its folder is removed
        GameApp app(o);
        ASSERT_EQ(app.Run(), 0);
        Autoplay bot(app.world(), 1, [&lines](const std::string& line) { lines.push_back(line); });
        for (int frame = 0; frame < 1500 && !bot.done(); ++frame) {
            bot.Step();
            auto* player = app.world().FindObjectOfType<PlayerController>();
            Transform* hip = player ? player->HipTransform() : nullptr;
            const Vec3 before = hip ? hip->position() : Vec3{};
            app.loop().Step(1.0f / 60.0f);
            if (auto* gsm = app.world().FindObjectOfType<GameStateManager>(true))
                reachedGameplay |= gsm->CurrentGameState() == GameState::Gameplay;
            const Vec2 steer = bot.steering();
            if (!hip || steer == Vec2{}) continue;
            const Vec3 d = hip->position() - before;
            along += Vec2::Dot({d.x, d.z}, steer);
            travelled += std::hypot(d.x, d.z);
        }
        botDone = bot.done();
    }
    testing::internal::GetCapturedStdout();
    std::filesystem::remove_all(dir);

    EXPECT_TRUE(reachedGameplay);
    EXPECT_TRUE(botDone);
    EXPECT_EQ(lines.size(), 2u);
    EXPECT_GT(along, 1.0f);
    EXPECT_GT(along, 0.5f * travelled);
}

}  // namespace
}  // namespace zb
