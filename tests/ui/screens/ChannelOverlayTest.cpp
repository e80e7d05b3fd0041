#include <gtest/gtest.h>

#include "engine/channel/DesktopChannelBackend.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/ui/ChannelOverlay.h"
#include "tests/ui/GameBootFixture.h"

namespace zb {
namespace {

struct Overlay : test::GameBoot {
    ChannelOverlay& View() { return Find<ChannelOverlay>(); }
    OstrelManager& Channel() { return *OstrelManager::instance; }
};

TEST_F(Overlay, AChannelTipRisesAsAToastAndGoesAfterASecond) {
    channel.SetAllVideosReady(false);
    ASSERT_TRUE(BootToMainMenu());
    bool granted = false;
    Channel().OnShowAd("double_mfzs", [&] { granted = true; });
    GameObject& tip = *View().tip;
    EXPECT_TRUE(tip.activeSelf());
    EXPECT_EQ(View().tipText->text, OstrelManager::kNoVideoTip);
    Seconds(0.5f);
    const float y = tip.GetComponent<RectTransform>()->anchoredPosition().y;
    EXPECT_GT(y, ChannelOverlay::kTipStartY);
    EXPECT_LT(y, ChannelOverlay::kTipEndY);
    Seconds(0.6f);
    EXPECT_FALSE(tip.activeSelf());
    EXPECT_FALSE(granted);
}

// The desktop SDK's video: a full-screen panel counting down, then the reward, once.
TEST_F(Overlay, TheDesktopVideoCountsDownThenGrantsOnce) {
    ASSERT_TRUE(BootToMainMenu());
    DesktopChannelSettings s;
    s.dataDir = saveDir.path;
    s.channelTemplate = R"({"channel": "desktop", "videoSeconds": 3, "videoReady": {"*": true}})";
    DesktopChannelBackend desktop(s);
    world.services().Bind<ChannelBackend>(desktop);

    int grants = 0;
    Channel().OnShowAd("double_mfzs", [&] { ++grants; });
    Frames(1);
    ASSERT_TRUE(View().videoPanel->activeSelf());
    EXPECT_EQ(View().videoCountdown->text, "3");
    Seconds(1.2f);
    EXPECT_EQ(View().videoCountdown->text, "2");
    EXPECT_EQ(grants, 0);
    Seconds(2.0f);
    EXPECT_FALSE(View().videoPanel->activeSelf());
    EXPECT_EQ(grants, 1);

    desktop.ShowInterstitial("game_in");
    Frames(1);
    EXPECT_TRUE(View().interstitialPanel->activeSelf());
    Seconds(1.1f);
    EXPECT_FALSE(View().interstitialPanel->activeSelf());
    world.services().Bind<ChannelBackend>(channel);  // before the desktop one goes
}

}  // namespace
}  // namespace zb
