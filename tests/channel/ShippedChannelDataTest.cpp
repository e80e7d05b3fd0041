/*
 * Checks the shipped channel.json and the features' placement constants against the lists in
 * VideoData, which are the common reference for both tests. The first test compares in both
 * directions: listed titles must be configured, and configured titles must be listed. The second
 * goes one way, so a constant with an unlisted title fails, while a listed title that none of
 * these features uses passes. A new placement therefore needs its entry in VideoData, its answer
 * in the JSON and a row in the second test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string_view>

#include "engine/channel/ChannelConfigLoader.h"
#include "src/core/GameStateManager.h"
#include "src/meta/daily/DailyRewardScreen.h"
#include "src/meta/offers/FortuneWheel.h"
#include "src/meta/offers/TryScreen.h"
#include "src/meta/packs/InAppButton.h"
#include "src/meta/shops/PremiumShopSetRewardButton.h"
#include "src/meta/shops/ShopReward.h"
#include "src/meta/town/BuyMetaBuildingButton.h"
#include "src/meta/town/GetScreen.h"
#include "src/meta/town/MetaManager.h"
#include "src/meta/town/MetaScreen.h"
#include "src/meta/upgrades/UpgradeUI.h"
#include "src/save/VideoData.h"
#include "src/ui/ExitPanelScript.h"
#include "src/ui/screens/chest/ChestMiniGameController.h"
#include "src/ui/screens/levelend/LevelCompleteRewards.h"
#include "src/ui/screens/levelend/LevelFailedScreen.h"
#include "src/ui/screens/levelend/SkinProgression.h"

namespace zb {
namespace {

// The array size is a template parameter, so the rewarded and interstitial lists may differ in
// length.
template <size_t N>
bool Lists(const std::array<const char*, N>& titles, std::string_view title) {
    // Comparing with a string_view compares the characters. Two plain char pointers would be
    // compared by address, and equal titles could then look different.
    return std::any_of(titles.begin(), titles.end(), [&](const char* t) { return title == t; });
}

// Reads the file from the source tree through the ZB_SOURCE_DATA path. It uses EXPECT because
// ASSERT can't be used in a function that returns a value; after a failure it carries on and
// returns whatever the loader produced.
ChannelConfig ShippedTemplate() {
    std::ifstream in(std::string(ZB_SOURCE_DATA) + "/channel/channel.json");
    EXPECT_TRUE(in) << "data/channel/channel.json is missing";
    std::stringstream ss;
    ss << in.rdbuf();
    auto load = ChannelConfigLoader::FromText(ss.str(), "data/channel/channel.json");
    EXPECT_TRUE(load.errors.empty()) << (load.errors.empty() ? "" : load.errors.front());
    return load.config;
}

// The desktop template is what a new player's channel.json starts as: a placement it does not
// answer for never shows on desktop, and one the game does not know is stale.
TEST(ShippedChannelDataTest, TemplateAnswersForExactlyThePlacementsTheGameNames) {
    const ChannelConfig config = ShippedTemplate();
    for (const char* title : VideoData::RewardedVideos) EXPECT_TRUE(config.IsVideoReady(title)) << title;
    for (const char* title : VideoData::Interstitials) {
        // Checks two points of the level rule: level 1 must be refused and level 10 allowed. A
        // rule that starts at level 3, say, passes both, so the exact start can be tuned in the
        // JSON without touching this test.
        EXPECT_FALSE(config.IsAllowedAtLevel(title, 1)) << title << ": not on a player's very first level";
        EXPECT_TRUE(config.IsAllowedAtLevel(title, 10)) << title;
    }
    // The reverse direction: it walks the configured titles whatever their value, so a leftover
    // entry set to false is reported too.
    for (const auto& [title, ready] : config.videoReady)
        EXPECT_TRUE(Lists(VideoData::RewardedVideos, title)) << title << " is no rewarded video of the game";
    for (const auto& [title, rule] : config.interstitials)
        EXPECT_TRUE(Lists(VideoData::Interstitials, title)) << title << " is no interstitial of the game";
    EXPECT_EQ(config.channel, "desktop") << "an ordinary channel: ads on, no test-channel grants";
}

// Pairs a title with the source text of its constant, so that a failure names the feature to
// correct and not just the string.
struct Placement {
    const char* owner;
    const char* title;
};
// The # turns the argument into text. LevelFailedScreen::PassVideo is thus stored both as that
// name and as the title it holds.
#define ZB_PLACEMENT(constant) \
    Placement {                \
#constant, constant    \
    }

// Each feature names its own placements; every one of them must be a placement the channel
// configuration is checked for above.
TEST(ShippedChannelDataTest, EveryFeaturesPlacementIsOneTheGameNames) {
    const Placement videos[] = {
        ZB_PLACEMENT(LevelFailedScreen::PassVideo),
        ZB_PLACEMENT(SkinProgression::SkinVideo),
        ZB_PLACEMENT(LevelCompleteRewards::MultiplyVideo),
        ZB_PLACEMENT(LevelCompleteRewards::BestOfferVideo),
        ZB_PLACEMENT(LevelCompleteRewards::ContinueBonusVideo),
        ZB_PLACEMENT(ChestMiniGameController::kFreeKeysPlacement),
        ZB_PLACEMENT(TryScreen::TryVideo),
        ZB_PLACEMENT(FortuneWheel::SpinVideo),
        ZB_PLACEMENT(UpgradeUI::Video),
        ZB_PLACEMENT(MetaScreen::DoubleClaimPlacement),
        ZB_PLACEMENT(MetaScreen::BuyPlacement),
        ZB_PLACEMENT(BuyMetaBuildingButton::AdPlacement),
        ZB_PLACEMENT(MetaManager::AdPlacement),
        ZB_PLACEMENT(GetScreen::AdPlacement),
        ZB_PLACEMENT(DailyRewardScreen::MultiplyVideo),
        ZB_PLACEMENT(PremiumShopSetRewardButton::SetVideo),
        ZB_PLACEMENT(ShopReward::CoinsVideo),
        ZB_PLACEMENT(ShopReward::GemsVideo),
        ZB_PLACEMENT(InAppButton::ItemVideo),
        ZB_PLACEMENT(InAppButton::SetVideo),
        ZB_PLACEMENT(GameStateManager::TrySkinPlacement),
    };
    // Features may share a title; the test asks only that it is listed, not that it is unique.
    for (const Placement& p : videos)
        EXPECT_TRUE(Lists(VideoData::RewardedVideos, p.title)) << p.owner << " = \"" << p.title << "\"";

    // Kept apart from the videos because the kinds are looked up in different lists: a title
    // listed only as a rewarded video fails here.
    const Placement interstitials[] = {
        ZB_PLACEMENT(LevelFailedScreen::OpenInterstitial),
        ZB_PLACEMENT(LevelFailedScreen::RestartInterstitial),
        ZB_PLACEMENT(LevelCompleteRewards::OpenInterstitial),
        ZB_PLACEMENT(LevelCompleteRewards::NextInterstitial),
        ZB_PLACEMENT(ExitPanelScript::ExitInterstitial),
    };
    for (const Placement& p : interstitials)
        EXPECT_TRUE(Lists(VideoData::Interstitials, p.title)) << p.owner << " = \"" << p.title << "\"";
}
#undef ZB_PLACEMENT

}  // namespace
}  // namespace zb
