/*
 * Drives the skin shop in a booted game through the calls its buttons make, then reads back slots,
 * wallet, save record, worn weapons and recorded sounds and events. The fixture's helpers reach
 * the screen, its controller, the slots and the tabs, while the base catalogue supplies the
 * expected ids. Tests that need a certain wallet, price switch or tutorial flag set it before
 * opening the shop, so the slots are first shown with it.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/core/GameStateManager.h"
#include "src/meta/shops/CurrentPageIndicators.h"
#include "src/meta/shops/ShopController.h"
#include "src/meta/shops/ShopItem.h"
#include "src/meta/shops/ShopSkinScreen.h"
#include "src/meta/shops/TabButton.h"
#include "src/save/PrefKeys.h"
#include "tests/meta/ShopsBoot.h"

namespace zb::test {
namespace {

struct SkinShop : ShopsBoot {
    ShopSkinScreen& screen() { return Find<ShopSkinScreen>(); }
    ShopController& controller() { return *screen()._shopController; }
    // The index is a position on the page, not a skin id: the same slot shows another skin after a
    // page or tab change.
    ShopItem& item(int i) { return *controller()._shopItems[size_t(i)]; }
    TabButton& tab(SkinType type) {
        for (const Ref<TabButton>& t : controller().TabButtons)
            if (t->SkinType == type) return *t;
        // ADD_FAILURE does not stop the test, and a reference must still be returned, so the first
        // tab stands in after the failure is recorded.
        ADD_FAILURE() << "no tab";
        return *controller().TabButtons.front();
    }
    void OpenShop() {
        facade().OpenShopSkinScreen();
        Frames(2);
    }
    void CloseShop() {
        screen().Back();
        Frames(2);
    }
    // Goes through the slots in order and skips inactive ones, because a page with fewer skins
    // than slots hides the rest instead of removing them.
    std::vector<int> ShownIds() {
        std::vector<int> ids;
        for (const Ref<ShopItem>& it : controller()._shopItems)
            if (it->gameObject().activeSelf()) ids.push_back(it->SkinID);
        return ids;
    }
    /// The base list's ids from `first`, `count` of them.
    std::vector<int> BaseIds(SkinType type, size_t first, size_t count) {
        std::vector<int> ids;
        const auto& list = *shopService().GetBaseDataByType(type);
        // Stops at the end of the list, so a request past it gives a shorter result: of 11
        // weapons, first 6 and count 6 yield 5 ids.
        for (size_t i = first; i < first + count && i < list.size(); ++i) ids.push_back(list[i].ID);
        return ids;
    }
};

TEST_F(SkinShop, OpeningEntersTheShopStateAndClosingReturnsToTheMenu) {
    OpenShop();
    EXPECT_TRUE(screen().Opened());
    EXPECT_EQ(gameState().CurrentGameState(), GameState::Shop);
    CloseShop();
    EXPECT_FALSE(screen().Opened());
    EXPECT_EQ(gameState().CurrentGameState(), GameState::MainMenu);
}

// The shipped catalogue: 11 weapons and 12 materials (two pages of six), 3 body forms and
// 2 hats (one page).
struct PagingCase {
    const char* name;
    SkinType type;
    int pages;
    // Visible slots expected on each page, in page order. It needs one entry per page: 11 weapons
    // give {6, 5} with pages = 2.
    std::vector<size_t> slotsPerPage;
    friend void PrintTo(const PagingCase& c, std::ostream* os) { *os << c.name; }
};
// Names the case in test names.
class SkinShopPaging : public SkinShop, public ::testing::WithParamInterface<PagingCase> {};

TEST_P(SkinShopPaging, PagesShowTheirSkinsHideTheRestAndStopAtTheEnds) {
    const PagingCase& c = GetParam();
    OpenShop();
    controller().SwitchTab(tab(c.type));
    EXPECT_EQ(controller().CurrentPageIndicators->VisiblePages(), c.pages);
    size_t first = 0;
    for (size_t page = 0; page < c.slotsPerPage.size(); ++page) {
        EXPECT_EQ(ShownIds(), BaseIds(c.type, first, c.slotsPerPage[page])) << "page " << page;
        // Advances by the full page size, not by the number of skins shown, since page n starts at
        // n times SlotsPerPage.
        first += ShopSkinScreen::SlotsPerPage;
        // No step after the last listed page, so the loop ends on that page and the next call
        // below really pushes past the end.
        if (page + 1 < c.slotsPerPage.size()) controller().SwitchShopPageNext();
    }
    const std::vector<int> last = ShownIds();
    controller().SwitchShopPageNext();  // past the end: only a refresh
    EXPECT_EQ(ShownIds(), last);
    EXPECT_EQ(tab(c.type).currentPage, c.pages - 1);
    // One press more than needed to get back: with two pages, the first press reaches page 0 and
    // the second tests the stop at the start. With one page, the single press does so.
    for (int i = 0; i < c.pages; ++i) controller().SwitchShopPagePrevious();
    EXPECT_EQ(tab(c.type).firstId, 0);
    EXPECT_EQ(ShownIds(), BaseIds(c.type, 0, c.slotsPerPage.front()));
}

INSTANTIATE_TEST_SUITE_P(Tabs, SkinShopPaging,
                         ::testing::Values(PagingCase{"Weapons", SkinType::Weapon, 2, {6, 5}},
                                           PagingCase{"Materials", SkinType::Material, 2, {6, 6}},
                                           PagingCase{"BodyForms", SkinType::BodyForm, 1, {3}},
                                           PagingCase{"Hats", SkinType::Hat, 1, {2}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkinShop, EachTabKeepsItsOwnPage) {
    OpenShop();
    // No tab is chosen first: the shop opens on the weapons, so this turns the weapon page.
    // Visiting the hats must neither reset that page nor take it over.
    controller().SwitchShopPageNext();
    controller().SwitchTab(tab(SkinType::Hat));
    controller().SwitchTab(tab(SkinType::Weapon));
    EXPECT_EQ(tab(SkinType::Weapon).currentPage, 1);
    EXPECT_EQ(ShownIds(), BaseIds(SkinType::Weapon, 6, 5));
}

class SkinShopPrices : public SkinShop, public ::testing::WithParamInterface<int> {};

// Runs once with the switch at 0 and once at 1, and checks that the label, the affordable colour
// and the amount charged use the same factor. If one of the three ignored the switch, the doubled
// run would fail.
TEST_P(SkinShopPrices, ThePriceShownComparedAndChargedFollowsPriceX2) {
    RemoteConfigs::PriceX2 = GetParam();
    const double factor = GetParam() ? 2 : 1;
    ShopItem& slot = item(1);  // the pipe, locked on a fresh save
    // Slot 1 of the first page holds the second weapon of the base list, so its undoubled price is
    // looked up there and not read from the slot under test.
    const double catalogue =
        shopService().GetDataByTypeAndID(SkinType::Weapon, BaseIds(SkinType::Weapon, 1, 1)[0])->Price;
    SetCoins(catalogue);  // exactly the catalogue price: short when prices are doubled
    OpenShop();
    EXPECT_EQ(slot.look.priceText->text, ShopSlotLook::PriceText(catalogue * factor));
    // Checks both directions at once: with factor 1 the balance equals the price and the colour
    // must match, with factor 2 it is half the price and the colour must differ.
    EXPECT_EQ(slot.look.priceBg->color == Color(0.8f, 0.86f, 1, 1), factor == 1) << "affordable look";
    // Enough for either case: the purchase leaves the catalogue price with factor 1 and zero with
    // factor 2.
    SetCoins(catalogue * 2);
    slot.BuyClick();
    EXPECT_DOUBLE_EQ(Coins(), catalogue * 2 - catalogue * factor);
    // Buying also equips: the state goes from locked straight to in use.
    EXPECT_EQ(StateOf(SkinType::Weapon, slot.SkinID), SkinState::Use);
}

INSTANTIATE_TEST_SUITE_P(Switch, SkinShopPrices, ::testing::Values(0, 1), [](const auto& info) {
    return info.param ? std::string("Doubled") : std::string("Catalogue");
});

TEST_F(SkinShop, CoinsGainedWhileOpenRecolourThePriceButtons) {
    SetCoins(0);
    OpenShop();
    const Color grey{0.73f, 0.73f, 0.73f, 1};
    EXPECT_EQ(item(1).look.priceBg->color, grey);
    // The money arrives through the save, with the shop neither reopened nor given a frame, so the
    // slots must have recoloured by the time this call returns.
    save().AddCurrency(CurrencyType::Soft, 1e6);
    EXPECT_EQ(item(1).look.priceBg->color, Color(0.8f, 0.86f, 1, 1));
    EXPECT_EQ(item(1).look.skinIcon->color, Color(0, 0, 0, 0.5f)) << "still a silhouette until bought";
}

TEST_F(SkinShop, ATryOnDressesTheHeroUntilTheShopCloses) {
    // Noted before the try-on, so the last check can tell that closing brings back the equipped
    // weapon and not merely removes the tried one.
    const int equipped = save().GameSaveData.CurrentWeaponID;
    OpenShop();
    ShopItem& slot = item(2);
    ASSERT_EQ(StateOf(SkinType::Weapon, slot.SkinID), SkinState::Lock);
    slot.TryOnClick();
    // Comparing the whole set shows that the tried weapon replaces the equipped one instead of
    // being worn beside it.
    EXPECT_EQ(WornWeapons(), std::set<int>{slot.SkinID});
    EXPECT_EQ(StateOf(SkinType::Weapon, slot.SkinID), SkinState::Lock) << "a try-on is not a purchase";
    CloseShop();
    EXPECT_EQ(WornWeapons(), std::set<int>{equipped});
}

TEST_F(SkinShop, TheFirstPurchaseInTheTutorialEndsItAndSendsTheSkinEvent) {
    PrefKeys::IsAvailableShowShopTutorial.SetFlag(prefs, true);
    ShopItem& cheap = item(1);
    const double price = cheap.Skin()->Price;
    // Exactly one purchase's worth, so the hint belongs on each locked slot costing no more than
    // this and on no owned or dearer one.
    SetCoins(price);
    OpenShop();
    for (int i = 0; i < ShopSkinScreen::SlotsPerPage; ++i) {
        const bool buyable =
            StateOf(SkinType::Weapon, item(i).SkinID) == SkinState::Lock && item(i).Skin()->Price <= price;
        EXPECT_EQ(item(i).TutorialShown(), buyable) << "slot " << i;
    }
    cheap.BuyClick();
    EXPECT_FALSE(PrefKeys::IsAvailableShowShopTutorial.GetFlag(prefs));
    for (int i = 0; i < ShopSkinScreen::SlotsPerPage; ++i)
        EXPECT_FALSE(item(i).TutorialShown()) << "slot " << i;
    EXPECT_DOUBLE_EQ(Coins(), 0);
    EXPECT_EQ(Stats("skin"), std::vector<std::string>{"Weapon=" + std::to_string(cheap.SkinID)});
    EXPECT_EQ(Count(EventName::BuyNewSkin), 1);
    CloseShop();
    EXPECT_EQ(WornWeapons(), std::set<int>{cheap.SkinID}) << "the bought skin stays on";
    contentLoader->LoadNextLevel();
    // The level loaded during the boot is the first of the two events. Waiting for the second
    // ensures that the weapon checked next belongs to the new level's hero.
    ASSERT_TRUE(RunUntil([this] { return Count(EventName::LevelLoaded) == 2; }, 10));
    Frames(2);
    EXPECT_EQ(WornWeapons(), std::set<int>{cheap.SkinID}) << "and the next level's hero wears it";
}

TEST_F(SkinShop, BuyingWithTooFewCoinsChangesNothing) {
    SetCoins(1);
    OpenShop();
    // Drops the sounds of booting and opening, so the last one recorded comes from the refused
    // purchase.
    sounds.clear();
    item(1).BuyClick();
    EXPECT_EQ(StateOf(SkinType::Weapon, item(1).SkinID), SkinState::Lock);
    EXPECT_DOUBLE_EQ(Coins(), 1);
    // Must be fatal, because back() on an empty list is undefined.
    ASSERT_FALSE(sounds.empty());
    EXPECT_NE(sounds.back().find("NotEnoughMoney"), std::string::npos) << sounds.back();
    EXPECT_TRUE(Stats("skin").empty());
}

}  // namespace
}  // namespace zb::test
