#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/ui/Button.h"
#include "src/ui/ExitPanelScript.h"
#include "tests/ui/GameBootFixture.h"

namespace zb {
namespace {

struct ExitPanel : test::GameBoot {
    int interstitialLevel = 0;

    void SetUp() override {
        prefs.SetInt("isNewUser", 0);  // past the grace period: interstitials may show
        channel.SetAllowedRule([this](const std::string& title, int level) {
            if (title == ExitPanelScript::ExitInterstitial) interstitialLevel = level;
            return true;
        });
        ASSERT_TRUE(BootToMainMenu());
    }
    ExitPanelScript& Panel() { return Find<ExitPanelScript>(); }
    bool Shown() { return Panel().gameObject().activeSelf(); }
    void BackKey() { OstrelManager::instance->OnBackKey(); }
    bool Called(const std::string& call) const {
        return std::count(channel.calls().begin(), channel.calls().end(), call) > 0;
    }
};

// However the panel is left, the game runs on at the time scale it had (slow motion stays slow).
TEST_F(ExitPanel, ClosingGivesBackTheTimeScaleInForceWhenItOpened) {
    const struct {
        const char* how;
        float timeScale;
    } cases[] = {{"cancel", 1.0f}, {"cancel", 0.3f}, {"close", 0.3f}, {"back key", 0.3f}, {"back key", 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.how) + " at " + std::to_string(c.timeScale));
        world.time().timeScale = c.timeScale;
        BackKey();
        ASSERT_TRUE(Shown());
        EXPECT_EQ(world.time().timeScale, 0.0f);
        Frames(3);
        EXPECT_EQ(world.time().timeScale, 0.0f);
        const std::string how = c.how;
        if (how == "back key")
            BackKey();
        else
            (how == "cancel" ? Panel().m_cancelBtn : Panel().m_closeBtn)->Press();
        EXPECT_FALSE(Shown());
        EXPECT_FLOAT_EQ(world.time().timeScale, c.timeScale);
    }
    EXPECT_FALSE(Called("QuitGame"));
}

TEST_F(ExitPanel, ShowingPutsUpTheExitInterstitialAndMessageSlotAndConfirmQuits) {
    save().IncreaseLevel();
    save().IncreaseLevel();
    BackKey();
    EXPECT_TRUE(Called("ShowInterstitial exit_game"));
    EXPECT_EQ(interstitialLevel, 3);  // the level the player sees
    EXPECT_TRUE(Called("FillRect load_msg"));
    Panel().m_sureBtn->Press();
    EXPECT_TRUE(Called("QuitGame"));
}

TEST_F(ExitPanel, TheChannelsOwnExitDialogTakesTheBackKeyInstead) {
    channel.SetHasExitDialog(true);
    BackKey();
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(Called("OpenExitDialog"));
    EXPECT_EQ(world.time().timeScale, 1.0f);
}

}  // namespace
}  // namespace zb
