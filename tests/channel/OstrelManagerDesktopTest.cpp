/*
 * Plays rewarded videos through the channel manager over the desktop backend, which takes its
 * settings from a channel.json in a temporary folder. Each test calls Boot first, asks for an ad
 * with a callback that counts rewards, and steps the loop to let time pass. Results are read from
 * that count, the overlay, the collected tips and the statistics file.
 */
#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/channel/DesktopChannelBackend.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/World.h"
#include "engine/time/FrameLoop.h"
#include "src/channel/OstrelManager.h"
#include "tests/engine/channel/TempDir.h"

namespace zb {
namespace {

// The manager over the real desktop backend, stepped by the frame loop as in the game.
struct OstrelManagerDesktopTest : ::testing::Test {
    test::TempDir dir;
    Prefs prefs;
    // Empty until Boot. Being declared before the world, it is destroyed after it, so the manager
    // never outlives its backend.
    std::unique_ptr<DesktopChannelBackend> sdk;
    World world;
    FrameLoop loop{world};
    OstrelManager* manager = nullptr;
    std::vector<std::string> tips;

    // The order matters: the file is written before the backend is built over its folder, and the
    // services are bound and old static state cleared before the manager is added.
    void Boot(const std::string& channelJson) {
        dir.Write("channel.json", channelJson);
        sdk = std::make_unique<DesktopChannelBackend>(DesktopChannelSettings{.dataDir = dir.path});
        world.services().Bind<Prefs>(prefs);
        world.services().Bind<ChannelBackend>(*sdk);
        OstrelManager::ResetStatics();
        manager =
            &world.CreateScene("Bootstrap").CreateGameObject("OstrelManager").AddComponent<OstrelManager>();
        manager->m_tip = [this](const std::string& t) { tips.push_back(t); };
    }
    ~OstrelManagerDesktopTest() override { OstrelManager::ResetStatics(); }

    // Expects one JSON object per line; a broken line makes parse throw, which fails the test.
    std::vector<nlohmann::json> StatLines() const {
        std::vector<nlohmann::json> out;
        std::stringstream ss(dir.Read("stats.jsonl"));
        for (std::string line; std::getline(ss, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }
};

TEST_F(OstrelManagerDesktopTest, AVideoPlaysForItsRealTimeOnAPausedGameAndPaysOnce) {
    Boot(R"({"videoSeconds": 1.5, "videoReady": {"level_win_mfzs": true}})");
    loop.Run(6, 1.0f / 60);
    int rewards = 0;
    // Stops game time, so the video can only end if it counts real time.
    world.time().timeScale = 0;
    manager->OnShowAd("level_win_mfzs", [&] { ++rewards; });
    ASSERT_TRUE(sdk->overlay().has_value());
    loop.Run(84, 1.0f / 60);  // 1.4 s
    EXPECT_EQ(rewards, 0);
    EXPECT_TRUE(sdk->overlay().has_value());
    // Brings the total to 96 frames, or 1.6 s, just past the 1.5 s video.
    loop.Run(12, 1.0f / 60);
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(sdk->overlay().has_value());
    // Two more seconds would show up a reward paid twice.
    loop.Run(120, 1.0f / 60);
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(tips.empty());

    auto lines = StatLines();
    // Exactly two lines: playing the video to its end adds none of its own.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["id"], "app_loading_show");
    EXPECT_EQ(lines[1]["id"], "ad_video_ready");
    EXPECT_EQ(lines[1]["attrs"]["ad_pos"], "level_win_mfzs");
}

// The second request comes before any frame, while the first video is up. It fails with one tip
// and drops its callback; 90 frames are 1.5 s, enough for the 1 s video to pay once.
TEST_F(OstrelManagerDesktopTest, ASecondTapWhileAVideoIsOnScreenFailsWithoutAReward) {
    Boot(R"({"videoSeconds": 1, "videoReady": {"skin": true}})");
    int rewards = 0;
    manager->OnShowAd("skin", [&] { ++rewards; });
    manager->OnShowAd("skin", [&] { ++rewards; });
    loop.Run(90, 1.0f / 60);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(tips, std::vector<std::string>{"打开视频失败"});
}

// The reward must arrive inside OnShowAd itself: no frame is run and no overlay opens.
TEST_F(OstrelManagerDesktopTest, TestChannelFromTheFileGrantsAtOnce) {
    Boot(R"({"channel": "sucai"})");
    int rewards = 0;
    manager->OnShowAd("skin", [&] { ++rewards; });
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(sdk->overlay().has_value());
}

}  // namespace
}  // namespace zb
