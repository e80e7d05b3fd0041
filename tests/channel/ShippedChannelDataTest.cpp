#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/channel/ChannelConfigLoader.h"

namespace zb {
namespace {

// The desktop template is what a new player's channel.json starts as: every placement the game
// asks for must be in it, or that button silently never works on desktop.
TEST(ShippedChannelDataTest, TemplateOffersEveryPlacementTheGameUses) {
    std::ifstream in(std::string(ZB_SOURCE_DATA) + "/channel/channel.json");
    ASSERT_TRUE(in) << "data/channel/channel.json is missing";
    std::stringstream ss;
    ss << in.rdbuf();
    auto load = ChannelConfigLoader::FromText(ss.str(), "data/channel/channel.json");
    ASSERT_TRUE(load.errors.empty()) << load.errors.front();

    for (const char* title : {"fast_mfzs", "double_mfzs", "level_win_mfzs", "pass_mfzs", "box_mfzs", "skin",
                              "coin_mfzs", "gift_mfzs", "sign_mfzs", "dj_mfzs", "mission_mfzs", "skin_mfzs",
                              "item_mfzs", "shop_mfzs", "home_mfzs", "upgrade_dj_mfzs"})
        EXPECT_TRUE(load.config.IsVideoReady(title)) << title;
    for (const char* title :
         {"game_in", "exit_game", "game_win", "game_fail", "game_in_oppo", "sign_game_oppo"}) {
        EXPECT_FALSE(load.config.IsAllowedAtLevel(title, 1))
            << title << ": not on a player's very first level";
        EXPECT_TRUE(load.config.IsAllowedAtLevel(title, 10)) << title;
    }
    EXPECT_EQ(load.config.channel, "desktop") << "an ordinary channel: ads on, no test-channel grants";
}

}  // namespace
}  // namespace zb
