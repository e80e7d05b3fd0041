/*
 * Checks what the currency bar shows: balances, stored keys, the key counter's fade and the coin's
 * pulse, and also the greying of the chest key icons. The tests write saved data or call the save
 * manager, raise level events, then read labels, scales and alpha straight from the bar's own
 * fields. Key slots are shown and hidden by scale, 1 for a held key and 0 for an empty slot, not
 * by activating objects. Build must run before the bar or the save manager is touched, since both
 * pointers are null until then.
 */
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/ui/UIFade.h"
#include "src/ui/hud/KeyIcons.h"
#include "src/ui/kit/UiFactory.h"
#include "tests/ui/hud/HudFixture.h"

namespace zb::test {
namespace {

class CurrencyBarTest : public HudFixture {
protected:
    // The index must be 0 to 2, as it goes unchecked into a three-entry array.
    GameObject& Slot(int i) const {
        const Ref<GameObject>* slots[] = {&bar->_keyIcon_1, &bar->_keyIcon_2, &bar->_keyIcon_3};
        return **slots[i];
    }
    // Callers compare these floats exactly, so a slot's animation has to finish on precisely 0 or
    // 1.
    std::array<float, 3> SlotScales() const {
        return {Slot(0).transform().localScale.x, Slot(1).transform().localScale.x,
                Slot(2).transform().localScale.x};
    }
    float KeyCounterAlpha() const { return bar->_keyCounterUIFade->canvasGroup->alpha; }
};

TEST_F(CurrencyBarTest, LevelLoadOpensTheBarWithTheSavedBalancesAndKeys) {
    Build(0, 2);
    // Written straight into the data after the build, without AddCurrency, so the labels can get
    // these values only from the level load.
    save->GameSaveData.Currencies = {{CurrencyType::Soft, 1500}, {CurrencyType::Hard, 40}};
    EXPECT_FALSE(bar->Opened());
    Raise(EventName::LevelLoaded);
    Seconds(0.5);
    EXPECT_TRUE(bar->Opened());
    EXPECT_EQ(bar->_coinsAmountText->text, "1.5K");
    EXPECT_EQ(bar->_gemsAmountText->text, "40");
    EXPECT_EQ(SlotScales(), (std::array<float, 3>{1, 1, 0}));
    EXPECT_NEAR(KeyCounterAlpha(), 1.0f, 1e-4f);  // shown on the main menu ...
    Raise(EventName::LevelStart);
    Seconds(0.5);
    EXPECT_NEAR(KeyCounterAlpha(), 0.0f, 1e-4f);  // ... and gone once the level starts
}

TEST_F(CurrencyBarTest, BalancesFollowEveryCurrencyChange) {
    struct Case {
        double coins, gems;
        const char* coinText;
        const char* gemText;
    };
    // A float of this size holds multiples of 8 only, so 123456789 becomes 123456792, the nearest
    // one.
    const Case cases[] = {
        {7, 0, "7", "0"},
        {100000000, 100000, "100M", "100000"},  // gems never take a suffix or a separator
        // Gems beyond a float's whole numbers show the float's value, still in plain digits.
        {999, 123456789, "999", "123456792"},
    };
    Build();
    Raise(EventName::LevelLoaded);
    Frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coinText);
        // Spending the whole balance brings each currency to zero, so the amounts added next are
        // the exact totals shown. No frame is stepped before the labels are read: they must be
        // updated within the call itself.
        save->SpendCurrency(CurrencyType::Soft, save->GetCurrency(CurrencyType::Soft));
        save->SpendCurrency(CurrencyType::Hard, save->GetCurrency(CurrencyType::Hard));
        save->AddCurrency(CurrencyType::Soft, c.coins);
        save->AddCurrency(CurrencyType::Hard, c.gems);
        EXPECT_EQ(bar->_coinsAmountText->text, c.coinText);
        EXPECT_EQ(bar->_gemsAmountText->text, c.gemText);
    }
}

TEST_F(CurrencyBarTest, KeySlotsShowTheStoredCountOnEveryLevelLoad) {
    struct Case {
        int keys;
        std::array<float, 3> scales;
    };
    // Every case starts from slots (1, 0, 1), so a count that changes nothing is visible.
    const Case cases[] = {
        {0, {0, 0, 0}}, {1, {1, 0, 0}}, {2, {1, 1, 0}}, {3, {1, 1, 1}}, {4, {1, 0, 1}}, {-1, {1, 0, 1}},
    };
    Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        for (int i = 0; i < 3; ++i) Slot(i).transform().localScale = Vec3::One() * (i == 1 ? 0.0f : 1.0f);
        save->GameSaveData.KeysForChests = c.keys;
        Raise(EventName::LevelLoaded);
        Frames(1);
        EXPECT_EQ(SlotScales(), c.scales);
    }
}

TEST_F(CurrencyBarTest, ACollectedKeyShowsTheCounterGrowsItsSlotAndHidesAgain) {
    Build(0, 1);
    Raise(EventName::LevelLoaded);
    Raise(EventName::LevelStart);
    Seconds(0.5);
    ASSERT_NEAR(KeyCounterAlpha(), 0.0f, 1e-4f);

    // As a collected key does it: the routine on the shared runner, then the key is stored.
    RoutineRunner::instance->StartRoutine(bar->PlayCollectKeyAnim());
    save->AddKeyForChest();
    // The waits add up from the start of the routine: at 0.45 s the counter is visible, at 0.75 s
    // the second slot is growing, at 1.15 s it is full, at 2.85 s the counter still shows and at
    // 3.35 s it is gone.
    Seconds(0.45);
    EXPECT_GT(KeyCounterAlpha(), 0.95f);
    EXPECT_EQ(SlotScales(), (std::array<float, 3>{1, 0, 0}));  // the new key is not in yet
    Seconds(0.3);
    const float growing = Slot(1).transform().localScale.x;
    EXPECT_GT(growing, 0.0f);
    EXPECT_LT(growing, 1.0f);
    Seconds(0.4);
    EXPECT_EQ(SlotScales(), (std::array<float, 3>{1, 1, 0}));
    Seconds(1.7);  // 2.85 s in: still shown
    EXPECT_GT(KeyCounterAlpha(), 0.95f);
    Seconds(0.5);
    EXPECT_NEAR(KeyCounterAlpha(), 0.0f, 1e-4f);
}

TEST_F(CurrencyBarTest, PulsesInQuickSuccessionEndAtTheRestScale) {
    Build();
    Raise(EventName::LevelLoaded);
    Frames(1);
    GameObject& coin = *bar->CoinIcon();
    const float rest = coin.transform().localScale.x;
    float highest = rest;
    bar->PlayCoinCollectEffect();
    for (int frame = 0; frame < 20; ++frame) {
        // Restarts the pulse while the first is still running, when the icon may already be
        // enlarged. A pulse that took that size as its rest scale would pass the upper bound or
        // end too large.
        if (frame == 2 || frame == 3) bar->PlayCoinCollectEffect();
        Frames(1);
        highest = std::max(highest, coin.transform().localScale.x);
    }
    EXPECT_GT(highest, rest * 1.1f);
    EXPECT_LE(highest, rest * bar->_coinIconCollectScale + 1e-4f);
    EXPECT_FLOAT_EQ(coin.transform().localScale.x, rest);
}

TEST_F(CurrencyBarTest, ChestKeysGreyFromTheThirdToTheFirst) {
    Build();
    UiFactory factory(game, UiTheme{});
    KeyIcons& keys = KeyIcons::Build(factory, bar->transform(), UiFactory::kCentre, {});
    Image* images[] = {keys._keyFirst.get(), keys._keySecond.get(), keys._keyThird.get()};
    // Gives one flag per icon in the order first, second, third, so {false, false, true} means
    // that just the third key is spent.
    auto used = [&] {
        std::vector<bool> out;
        for (Image* image : images) out.push_back(image->color == keys._keyGrayColor);
        return out;
    };

    keys.UseTheKey();  // none to use: nothing greys, the count goes below zero
    EXPECT_EQ(keys.numberOfKeys, -1);
    // Sets the count to 3 whatever it was: from -1, adding three would give 2.
    keys.RestoreKeys();
    EXPECT_EQ(keys.numberOfKeys, 3);
    EXPECT_EQ(used(), (std::vector<bool>{false, false, false}));
    keys.UseTheKey();
    EXPECT_EQ(used(), (std::vector<bool>{false, false, true}));
    keys.UseTheKey();
    keys.UseTheKey();
    EXPECT_EQ(used(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(keys.numberOfKeys, 0);
    keys.RestoreKeys();
    EXPECT_EQ(used(), (std::vector<bool>{false, false, false}));
}

}  // namespace
}  // namespace zb::test
