/*
 * Drives the upgrades popup over a booted menu and checks what a purchase does to the hero's
 * levels, the wallet and the labels. A test opens the popup, sets a coin balance, then calls the
 * popup's methods or taps its buttons. Two observers record the tips and the wallet changes, so a
 * refused purchase can be told from a free one. SetCoins moves the wallet too, which is why tests
 * clear the recorded changes after it or read only the last one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/text/Localization.h"
#include "engine/ui/Text.h"
#include "src/channel/ChannelCall.h"
#include "src/channel/OstrelManager.h"
#include "src/core/GameStateManager.h"
#include "src/gameplay/player/controller/PlayerController.h"
#include "src/gameplay/player/health/PlayerHealthController.h"
#include "src/meta/upgrades/UpgradeUI.h"
#include "src/ui/UIFacade.h"
#include "tests/ui/hub/HubFixture.h"

namespace zb {
namespace {

constexpr const char* kTutorDone = "_IsUpgradeTutorShowed";

// The upgrades popup over the menu of level 2, with the level's real hero and tables.
struct Upgrades : test::HubBoot {
    std::vector<std::string> tips;
    std::vector<double> walletDeltas;

    void SetUp() override {
        ASSERT_TRUE(StartAtLevel(2));
        OstrelManager::SetCallObserver([this](const ChannelCall& c) {
            if (c.operation == "ShowTip") tips.push_back(c.title);
        });
        GameSaveManager::SetWalletObserver(
            [this](const char*, double delta, double) { walletDeltas.push_back(delta); });
    }
    // Both observers are static and capture this fixture, so they are replaced with empty ones
    // before it is destroyed; otherwise a later tip or wallet change would call into a dead
    // object.
    void TearDown() override {
        OstrelManager::SetCallObserver({});
        GameSaveManager::SetWalletObserver({});
    }
    UpgradeUI& ui() { return Find<UpgradeUI>(); }
    PlayerController& hero() { return Find<PlayerController>(); }
    /// Through the menu's button while its tutorial lifts it (the overlay takes every other touch).
    void Open() {
        if (menu().TutorialRunning())
            Tap(menu().ButtonOf(MainMenuButton::Upgrade));
        else
            facade().ShowUpgrade();
        Seconds(0.6f);
    }
    double Coins() { return save().GetCurrency(CurrencyType::Soft); }
    // Spends the whole balance and then adds the wanted one, so the result does not depend on what
    // the save held before.
    void SetCoins(double coins) {
        save().SpendCurrency(CurrencyType::Soft, Coins());
        save().AddCurrency(CurrencyType::Soft, coins);
    }
    static bool On(const Ref<GameObject>& go) { return go && go->activeInHierarchy(); }
    static bool On(const Ref<Button>& b) { return b && b->gameObject().activeInHierarchy(); }
};

TEST_F(Upgrades, CoinsBuyTheNextLevelAndHealthRisesAtOnce) {
    Open();
    // 200 coins cover the 150 for level 2 and leave 50, too few for the attack upgrade, so the
    // same balance also sets up the refusal further down.
    SetCoins(200);
    ui().BuyCoin(DataType::HP);
    EXPECT_EQ(hero().hpLevel(), 2);
    EXPECT_EQ(Coins(), 50.0);
    EXPECT_EQ(walletDeltas.back(), -150.0);
    EXPECT_EQ(Find<PlayerHealthController>().maxHealth, 110);  // the table's 1.1, through AddHp
    EXPECT_EQ(ui().hpLv->text, "LV 2");
    EXPECT_EQ(ui().hpCoin->text, "210");  // the next row's price

    // Too few coins: the tip, and nothing else changes.
    ui().BuyCoin(DataType::ATTACK);
    EXPECT_EQ(hero().attackLevel(), 1);
    EXPECT_EQ(Coins(), 50.0);
    EXPECT_EQ(tips, std::vector<std::string>{"Not enough coins"});
    localization.SetLanguage("zh");
    ui().BuyCoin(DataType::SPEED);
    EXPECT_EQ(tips.back(), "金币不足");
    EXPECT_EQ(ui().hpLv->text, "等级 2");
}

TEST_F(Upgrades, EachRowShowsTheButtonThatCanBeUsed) {
    // Coins, video and setup describe the situation; the four flags after them are what the health
    // row must show in it.
    struct Look {
        const char* name;
        double coins;
        bool video;
        std::function<void(Upgrades&)> setup;
        bool coinButton, videoButton, max, free;
    };
    const UpgradeData table = hero().upgradeHpData;
    // datas[1] is the row for level 2, so a zero price there makes the next step free for a hero
    // at level 1. The last case has both coins and a video, so only the reached maximum can hide
    // the two buttons.
    const Look looks[] = {
        {"AffordableTakesCoins", 1000, true, {}, true, false, false, false},
        {"TooFewCoinsWithAVideoOffersTheVideo", 0, true, {}, false, true, false, false},
        {"NoVideoStillShowsTheCoinButton", 0, false, {}, true, false, false, false},
        {"AZeroCostRowIsFree", 0, true, [](Upgrades& t) { t.hero().upgradeHpData.datas[1].coinNum = 0; },
         true, false, false, true},
        {"TheMaximumHidesBothButtons", 1e6, true,
         [](Upgrades& t) { t.hero().SetHpLevel(int(t.hero().upgradeHpData.datas.size())); }, false, false,
         true, false},
    };
    Open();
    for (const Look& l : looks) {
        SCOPED_TRACE(l.name);
        // Puts back the shipped table first, or the zero price of one case would carry over into
        // the next. The setup runs after the level is reset so that it can override it, and
        // UpdateInfo then redraws from the final values.
        hero().upgradeHpData = table;
        hero().SetHpLevel(1);
        SetCoins(l.coins);
        channel.SetAllVideosReady(l.video);
        if (l.setup) l.setup(*this);
        ui().UpdateInfo();
        EXPECT_EQ(On(ui().hpBtn), l.coinButton);
        EXPECT_EQ(On(ui().hpBtnRv), l.videoButton);
        EXPECT_EQ(On(ui().hpMax), l.max);
        EXPECT_EQ(ui().hpMF->activeSelf(), l.free);
        EXPECT_EQ(ui().hpFF->activeSelf(), !l.free);
    }
}

TEST_F(Upgrades, AFreeRowIsBoughtWithNoCoinsAndTheMaximumIsNeverPassed) {
    Open();
    SetCoins(0);
    walletDeltas.clear();
    hero().upgradeHpData.datas[1].coinNum = 0;
    ui().BuyCoin(DataType::HP);
    EXPECT_EQ(hero().hpLevel(), 2);
    EXPECT_TRUE(walletDeltas.empty());
    EXPECT_TRUE(tips.empty());

    const int max = int(hero().upgradeAttackData.datas.size());
    hero().SetAttackLevel(max);
    SetCoins(1e6);
    walletDeltas.clear();
    ui().BuyCoin(DataType::ATTACK);
    ui().BuyAd(DataType::ATTACK);
    EXPECT_EQ(hero().attackLevel(), max);
    EXPECT_TRUE(walletDeltas.empty());
    EXPECT_TRUE(channel.videoRequests().empty());

    // Two videos asked for one level below the maximum: the second reward finds it reached.
    hero().SetSpeedLevel(int(hero().upgradeSpeedData.datas.size()) - 1);
    // Both requests go out while the level is still one short, so the limit has to hold when a
    // reward arrives too. With 10 rows the hero starts at 9, the first video gives 10 and the
    // second must not give 11.
    ui().BuyAd(DataType::SPEED);
    ui().BuyAd(DataType::SPEED);
    ASSERT_EQ(channel.videoRequests().size(), 2u);
    channel.CompleteVideo(0);
    channel.CompleteVideo(1);
    Frames(2);
    EXPECT_EQ(hero().speedLevel(), int(hero().upgradeSpeedData.datas.size()));
    EXPECT_TRUE(walletDeltas.empty());  // a video costs no coins
}

// Click handlers added again at each opening would make one tap buy several levels. 1000 coins
// cover the 150 and the following 210, so a second purchase could not be hidden by a lack of
// coins.
TEST_F(Upgrades, OneTapBuysOnceHoweverOftenTheScreenWasOpened) {
    SetCoins(1000);
    Open();
    Open();
    Open();
    walletDeltas.clear();
    Tap(ui().hpBtn.get());
    EXPECT_EQ(walletDeltas, std::vector<double>{-150.0});
    EXPECT_EQ(hero().hpLevel(), 2);
}

// Health gets to 3 by two purchases, so the gift at closing must skip it, while attack and speed,
// still at 1, go to 2.
TEST_F(Upgrades, TheFirstCloseRaisesEveryLevelStillAtOneToTwo) {
    Open();
    EXPECT_TRUE(On(ui().hpTor));
    SetCoins(1000);
    ui().BuyCoin(DataType::HP);
    ui().BuyCoin(DataType::HP);
    ASSERT_EQ(hero().hpLevel(), 3);
    Tap(ui().closeBtn.get());
    EXPECT_FALSE(ui().Opened());
    EXPECT_EQ(hero().hpLevel(), 3);
    EXPECT_EQ(hero().attackLevel(), 2);
    EXPECT_EQ(hero().speedLevel(), 2);
    EXPECT_EQ(prefs.GetInt(kTutorDone), 1);

    // Later closes give nothing, and the hints are gone.
    hero().SetAttackLevel(1);
    Open();
    EXPECT_FALSE(On(ui().hpTor));
    ui().Close();
    EXPECT_EQ(hero().attackLevel(), 1);
}

TEST_F(Upgrades, TheSpeedPercentageStaysBetweenTenAndAHundred) {
    Open();
    ASSERT_EQ(hero().speedRate(), 100);
    EXPECT_FALSE(ui().speedUpBtn->interactable);
    ui().OnUp();
    EXPECT_EQ(hero().speedRate(), 100);
    // The step is 10: nine presses bring 100 down to 10, and the last three must change nothing
    // instead of going on to -20.
    for (int i = 0; i < 12; ++i) ui().OnDown();
    EXPECT_EQ(hero().speedRate(), 10);
    EXPECT_EQ(ui().speedRateTxt->text, "10%");
    EXPECT_FALSE(ui().speedDownBtn->interactable);
    EXPECT_TRUE(ui().speedUpBtn->interactable);
    ui().OnUp();
    EXPECT_EQ(hero().speedRate(), 20);
}

TEST_F(Upgrades, TheSpaceKeyOpensTheScreenOnlyOnTheMainMenuOfADebugBuild) {
    auto space = [this] {
        input.FeedKeyDown("Space");
        Frames(1);
        input.FeedKeyUp("Space");
        Frames(1);
    };
    ASSERT_TRUE(menu().TutorialRunning());
    space();
    EXPECT_FALSE(ui().Opened());  // the tutorial's overlay lets only its button be pressed
    Open();
    ui().Close();
    Seconds(0.5f);
    space();
#ifdef NDEBUG
    EXPECT_FALSE(ui().Opened());
#else
    EXPECT_TRUE(ui().Opened());
    ui().Close();
    Seconds(0.5f);
    gameState().SetGameState(GameState::Gameplay);  // mid-level it would heal the hero
    facade().OpenGameplayScreen();
    space();
    EXPECT_FALSE(ui().Opened());
#endif
}

}  // namespace
}  // namespace zb
