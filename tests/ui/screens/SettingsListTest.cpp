#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/channel/ChannelLinks.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/ui/SettingsList.h"
#include "src/ui/UiChannelButton.h"
#include "src/ui/kit/LocalizedText.h"
#include "tests/ui/GameBootFixture.h"

namespace zb {
namespace {

struct Settings : test::GameBoot {
    SettingsList& List() { return Find<SettingsList>(); }
    Button& ButtonNamed(const char* name) {
        GameObject* go = world.Find(name);
        EXPECT_NE(go, nullptr) << name;
        return *go->GetComponent<Button>();
    }
    int Said(const std::string& call) const {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), call));
    }
};

TEST_F(Settings, AFreshInstallStoresBothSettingsOnPlaysMusicAndAllowsPulses) {
    ASSERT_TRUE(BootToMainMenu());
    EXPECT_EQ(prefs.GetInt("isMusicEnabled", -1), 1);
    EXPECT_EQ(prefs.GetInt("isVibrationEnabled", -1), 1);
    EXPECT_TRUE(haptics.hapticsActive());
    EXPECT_GE(Said("MainMusicEnable:_mainMenu"), 1);
    EXPECT_FALSE(List()._disableMusicImage->activeSelf());
    EXPECT_FALSE(List()._disableVibrationImage->activeSelf());
    EXPECT_FALSE(List().DebugButtons->activeSelf());  // developer buttons never show
}

TEST_F(Settings, StoredSettingsAreAppliedAtStart) {
    prefs.SetInt("isMusicEnabled", 0);
    prefs.SetInt("isVibrationEnabled", 0);
    ASSERT_TRUE(BootToMainMenu());
    EXPECT_FALSE(haptics.hapticsActive());
    EXPECT_GE(Said("MainMusicDisable:_mainMenu"), 1);
    EXPECT_TRUE(List()._disableMusicImage->activeSelf());
    EXPECT_TRUE(List()._disableVibrationImage->activeSelf());
}

TEST_F(Settings, TheTogglesFlipTheirPreferenceTheServiceAndTheOffMark) {
    ASSERT_TRUE(BootToMainMenu());
    ButtonNamed("SettingsButton").Press();
    ButtonNamed("VibrationToggle").Press();
    EXPECT_EQ(prefs.GetInt("isVibrationEnabled"), 0);
    EXPECT_FALSE(haptics.hapticsActive());
    EXPECT_TRUE(List()._disableVibrationImage->activeSelf());

    ButtonNamed("MusicToggle").Press();
    EXPECT_EQ(prefs.GetInt("isMusicEnabled"), 0);
    EXPECT_EQ(Said("MainMusicDisable:_mainMenu"), 1);
    EXPECT_TRUE(List()._disableMusicImage->activeSelf());
    ButtonNamed("MusicToggle").Press();
    EXPECT_EQ(prefs.GetInt("isMusicEnabled"), 1);
    EXPECT_TRUE(List().isMusicEnabled());
    EXPECT_FALSE(List()._disableMusicImage->activeSelf());

    ButtonNamed("VibrationToggle").Press();
    EXPECT_EQ(prefs.GetInt("isVibrationEnabled"), 1);
    EXPECT_TRUE(haptics.hapticsActive());
}

TEST_F(Settings, WithVibrationOffAClickStillSoundsButGivesNoPulse) {
    ASSERT_TRUE(BootToMainMenu());
    ButtonNamed("SettingsButton").Press();
    Button& language = ButtonNamed("LanguageButton");
    size_t before = haptics.deliveredCount();
    const int clicks = Said("ButtonClickSound:_buttonClick");
    language.Press();
    EXPECT_EQ(Said("ButtonClickSound:_buttonClick"), clicks + 1);
    EXPECT_EQ(haptics.deliveredCount(), before + 1);

    List().SwitchVibration();
    before = haptics.deliveredCount();
    language.Press();
    EXPECT_EQ(Said("ButtonClickSound:_buttonClick"), clicks + 2);
    EXPECT_EQ(haptics.deliveredCount(), before);
}

TEST_F(Settings, TheInformationPopupOpensTheConfiguredPagesThroughTheOpener) {
    ASSERT_TRUE(BootToMainMenu());
    std::vector<std::string> opened;
    List().openUrl = [&](const std::string& url) {
        opened.push_back(url);
        return true;
    };
    ButtonNamed("SettingsButton").Press();
    ButtonNamed("InfoButton").Press();
    EXPECT_TRUE(List()._fadeImage->raycastTarget);
    ButtonNamed("PrivacyPolicy").Press();
    ButtonNamed("TermsOfUse").Press();
    const ChannelLinks links = ChannelLinks::Load(assetsDir.path / "channel" / "links.json");
    EXPECT_EQ(opened, (std::vector<std::string>{links.privacyPolicyUrl, links.termsOfUseUrl}));
    ButtonNamed("InfoBackdrop").Press();  // a tap beside the popup closes it
    EXPECT_FALSE(List()._fadeImage->raycastTarget);
}

TEST_F(Settings, AnAddressThatIsNotASafeWebPageIsNeverOpened) {
    WriteAsset(
        "channel/links.json",
        R"({"privacyPolicyUrl": "file:///etc/passwd", "termsOfUseUrl": "https://x.example/t; rm -rf ~"})");
    ASSERT_TRUE(BootToMainMenu());
    ButtonNamed("SettingsButton").Press();
    ButtonNamed("InfoButton").Press();
    int opened = 0;
    List().openUrl = [&](const std::string&) { return ++opened > 0; };
    ButtonNamed("PrivacyPolicy").Press();
    ButtonNamed("TermsOfUse").Press();
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(log.Contains("links.json"));
}

TEST_F(Settings, TheLanguagePopupSwitchesTheLanguageAndTheLabelsFollow) {
    ASSERT_TRUE(BootToMainMenu());
    ButtonNamed("SettingsButton").Press();
    ButtonNamed("LanguageButton").Press();
    ButtonNamed("Chinese").Press();
    EXPECT_EQ(localization.language(), "zh");
    Text* title = nullptr;
    for (LocalizedText* l : world.FindObjectsOfType<LocalizedText>(true))
        if (l->term == "SETTINGS") title = l->gameObject().GetComponent<Text>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text, "设置");
    EXPECT_EQ(prefs.GetString("Language"), "zh");  // kept for the next run
    ButtonNamed("English").Press();
    EXPECT_EQ(title->text, "SETTINGS");
}

TEST_F(Settings, ClosingThePanelShowsTheMainMenuAdSlotOnlyOnTheBareMainMenu) {
    ASSERT_TRUE(BootToMainMenu());
    Seconds(0.5f);
    ButtonNamed("SettingsButton").Press();
    EXPECT_TRUE(List().isSettingsListOpen());
    EXPECT_EQ(channel.openSlots().count("mini_video"), 0u);
    EXPECT_EQ(channel.openSlots().count("load_msg"), 1u);
    List().CloseSettingsList();
    EXPECT_EQ(channel.openSlots().count("mini_video"), 1u);
    EXPECT_EQ(channel.openSlots().count("load_msg"), 0u);
    EXPECT_FALSE(List().settingPanel->activeSelf());

    // Over the gameplay screen (main menu closing) the slot stays hidden.
    ButtonNamed("SettingsButton").Press();
    facade().MainMenuScreen()->Close(true);
    List().CloseSettingsList();
    EXPECT_EQ(channel.openSlots().count("mini_video"), 0u);
}

TEST_F(Settings, TheChannelDecidesWhichOfItsButtonsShow) {
    struct Case {
        const char* channel;
        bool feedback, moreGames, oppoText;
    };
    for (const Case& c : {Case{"desktop", false, false, false}, Case{"vivo", true, false, false},
                          Case{"oppo", false, false, true}}) {
        SCOPED_TRACE(c.channel);
        channel.SetChannel(c.channel);
        if (!project) {
            ASSERT_TRUE(BootToMainMenu());
        }
        SettingsList& list = List();
        list.Start();  // asks the channel again, as a fresh panel does
        EXPECT_TRUE(list.xyBtn->gameObject().activeSelf());
        EXPECT_TRUE(list.ysBtn->gameObject().activeSelf());
        EXPECT_EQ(list.fkBtn->gameObject().activeSelf(), c.feedback);
        EXPECT_EQ(list.moreGameBtn->gameObject().activeSelf(), c.moreGames);
        EXPECT_EQ(list.oppoTxt->activeSelf(), c.oppoText);
    }
}

}  // namespace
}  // namespace zb
