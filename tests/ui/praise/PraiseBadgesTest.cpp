#include <set>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "src/gameplay/enemies/KillComboSeam.h"
#include "src/gameplay/player/camera/SlowMoPraiseSeam.h"
#include "src/gameplay/player/testing/RagdollStage.h"
#include "src/ui/praise/ComboText.h"
#include "src/ui/praise/SlowMoText.h"
#include "tests/ui/hud/HudFixture.h"

namespace zb::test {
namespace {

class PraiseBadgesTest : public HudFixture {
protected:
    ComboText* combo = nullptr;
    SlowMoText* praise = nullptr;

    void SetUp() override {
        (void)localization.LoadFile(RagdollStage::DefaultAssetsDir() + "/localization.json");
        Build();
        game.Instantiate("Badges", [this](GameObject&) {
            UiFactory factory(game, UiTheme{});
            combo = &ComboText::Build(factory, *hud);
            praise = &SlowMoText::Build(factory, *hud);
        });
        Raise(EventName::LevelLoaded);
        facade->OpenGameplayScreen();
        Frames(1);
    }

    bool ComboShown() const { return combo->combo->activeSelf(); }
    const std::string& ComboCaption() const { return combo->comboText->text; }
    bool PraiseShown() const { return praise->SlowMotion->activeSelf(); }
    const std::string& PraiseCaption() const { return praise->SlowMotionText->text; }
};

TEST_F(PraiseBadgesTest, TheBadgesHangOffTheGameplayScreenHiddenUntilNeeded) {
    EXPECT_EQ(hud->ComboText.get(), combo);
    EXPECT_EQ(hud->slowMoText.get(), praise);
    EXPECT_TRUE(combo->combo->transform().IsChildOf(hud->content->transform()));
    EXPECT_FALSE(ComboShown());
    EXPECT_FALSE(PraiseShown());
}

TEST_F(PraiseBadgesTest, KillsWithinTwoSecondsCountUpAndALaterOneStartsAgain) {
    KillComboSeam& seam = *combo;
    for (const char* caption : {"COMBO x1", "COMBO x2", "COMBO x3"}) {
        seam.MakeCombo();
        EXPECT_TRUE(ComboShown());
        EXPECT_EQ(ComboCaption(), caption);
        Seconds(1.9);
    }
    Seconds(0.6);  // 2.5 s after the third kill
    EXPECT_FALSE(ComboShown());
    EXPECT_EQ(combo->comboCount, 0);
    seam.MakeCombo();
    EXPECT_EQ(ComboCaption(), "COMBO x1");
}

TEST_F(PraiseBadgesTest, TheComboEndsTwoSecondsOfGameTimeAfterTheLastKill) {
    for (float scale : {1.0f, 0.3f}) {
        SCOPED_TRACE(scale);
        world.time().timeScale = scale;
        combo->MakeCombo();
        Seconds(1.95 / scale);
        EXPECT_TRUE(ComboShown()) << "slow motion stretches the wait";
        Seconds(0.1 / scale);
        EXPECT_FALSE(ComboShown());
    }
    world.time().timeScale = 1;
}

TEST_F(PraiseBadgesTest, EveryKillReplaysTheBadgesPop) {
    combo->MakeCombo();
    Seconds(1.0);
    const float settled = combo->combo->transform().localScale.x;
    EXPECT_NEAR(settled, 1.0f, 0.01f);
    combo->MakeCombo();
    EXPECT_LT(combo->combo->transform().localScale.x, 0.5f) << "springs up from small again";
    Seconds(1.0);
    EXPECT_NEAR(combo->combo->transform().localScale.x, 1.0f, 0.01f);
}

TEST_F(PraiseBadgesTest, ALanguageChangeRebuildsTheCaptionAndKeepsItsFittedSize) {
    combo->MakeCombo();
    combo->MakeCombo();
    ASSERT_TRUE(localization.SetLanguage("zh"));
    EXPECT_EQ(ComboCaption(), "连击 x2");
    EXPECT_FALSE(combo->comboText->autoSize) << "fitted once, then fixed";
    EXPECT_GT(combo->comboText->fontSize, 0.0f);
    EXPECT_LE(combo->comboText->fontSize, combo->comboText->fontSizeMax);
    praise->ShowPraise();
    EXPECT_TRUE((std::set<std::string>{"完美！", "漂亮！", "不错！", "爽！"}.count(PraiseCaption())));
    ASSERT_TRUE(localization.SetLanguage("en"));
    EXPECT_TRUE((std::set<std::string>{"PERFECT!", "SWEET!", "NICE!", "TASTY!"}.count(PraiseCaption())))
        << "a fresh praise in the new language";
}

TEST_F(PraiseBadgesTest, APraiseIsOneOfTheFourAndPopsUpThenGoesAway) {
    SlowMoPraiseSeam& seam = *praise;
    std::set<std::string> seen;
    for (int i = 0; i < 40; ++i) {
        seam.ShowPraise();
        EXPECT_TRUE(PraiseShown());
        seen.insert(PraiseCaption());
    }
    EXPECT_EQ(seen, (std::set<std::string>{"PERFECT!", "SWEET!", "NICE!", "TASTY!"}));
    Seconds(SlowMoText::ShowSeconds + 0.35);  // the pop and the time at full size
    EXPECT_TRUE(PraiseShown());
    EXPECT_NEAR(praise->SlowMotion->transform().localScale.x, 1.0f, 0.01f);
    Seconds(0.3);
    EXPECT_FALSE(PraiseShown()) << "it shrinks away by itself";
    praise->ShowPraise("移动中才会攻击");
    EXPECT_TRUE(PraiseShown());
    EXPECT_EQ(PraiseCaption(), "移动中才会攻击");
}

}  // namespace
}  // namespace zb::test
