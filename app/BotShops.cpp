/*
 * Visits one shop, wheel or pack screen per level from the main menu and leaves it again, with at
 * most one tap per step. Step handles popups first, then whichever place is open, and only then
 * lets Visit open a new one. Visit advances _visits, which picks the next place and varies what is
 * done inside, and zeroes _actions, which the place's method counts up until only the close button
 * is left. _visitedLevel stops a second visit at the same level.
 */
#include "app/BotShops.h"

#include "app/BotFinger.h"
#include "app/BotLookup.h"
#include "app/BotScreens.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/PickerWheel.h"
#include "src/meta/offers/FortuneWheel.h"
#include "src/meta/offers/ReviewScreen.h"
#include "src/meta/offers/TryScreen.h"
#include "src/meta/packs/InAppButton.h"
#include "src/meta/packs/InAppScreen.h"
#include "src/meta/shops/PremiumShopController.h"
#include "src/meta/shops/PremiumShopItem.h"
#include "src/meta/shops/PremiumShopSetRewardButton.h"
#include "src/meta/shops/PremiumTabButton.h"
#include "src/meta/shops/ShopController.h"
#include "src/meta/shops/ShopItem.h"
#include "src/meta/shops/ShopPremiumScreen.h"
#include "src/meta/shops/ShopPrice.h"
#include "src/meta/shops/ShopSkinScreen.h"
#include "src/save/GameSaveManager.h"
#include "src/ui/MainMenuScreen.h"

namespace zb {
namespace {

// Both shops stop buying and watching at this count; setting _actions to it ends the visit early.
constexpr int kActionsPerVisit = 3;

template <class T>
T* Opened(World& world, Ref<T>& kept) {
    T* screen = FindKept(world, kept, true);
    return screen && screen->Opened() ? screen : nullptr;
}

}  // namespace

int BotShops::Level() {
    auto* save = FindKept(_world, _save, true);
    return save ? save->GameSaveData.OverallLevel + 1 : 1;
}

bool BotShops::Step(BotScreens& screens, BotFinger& finger) {
    if (Offers(screens, finger)) return true;
    // A place opened by the menu's tutorial counts as this level's visit too.
    if (Opened(_world, _skinShop) || Opened(_world, _gemShop) || Opened(_world, _packs) ||
        Opened(_world, _wheel))
        _visitedLevel = Level();
    if (auto* shop = Opened(_world, _skinShop)) return SkinShop(screens, finger, *shop);
    if (auto* shop = Opened(_world, _gemShop)) return GemShop(screens, finger, *shop);
    if (auto* packs = Opened(_world, _packs)) return Packs(screens, finger, *packs);
    if (auto* wheel = Opened(_world, _wheel)) return Wheel(screens, finger, *wheel);
    auto* menu = FindKept(_world, _menu, true);
    // A running tutorial is left to BotHub, which presses the button for it.
    return menu && menu->Opened() && !menu->TutorialRunning() && Visit(screens, finger, *menu);
}

bool BotShops::Pending() {
    // A place still open (a wheel spinning, a video playing) is waited for, not played under.
    if (Opened(_world, _skinShop) || Opened(_world, _gemShop) || Opened(_world, _packs) ||
        Opened(_world, _wheel) || Opened(_world, _try) || Opened(_world, _review))
        return true;
    auto* menu = FindKept(_world, _menu, true);
    const int level = Level();
    if (!menu || !menu->Opened() || _visitedLevel == level) return false;
    const double now = _world.time().unscaledTime;
    // The clock restarts when the level changes, so each level gets its own PendingSeconds of
    // waiting.
    if (_menuLevel != level) _menuLevel = level, _menuSince = now;
    const auto shown =
        MainMenuScreen::ButtonsShown(level, menu->IsSkinShopTutorShowed(), menu->IsMetaTutorShowed());
    // Only these two shops make the level wait for a visit; the wheel and the packs are opened if
    // they can be, but not waited for beforehand.
    const bool any = shown[int(MainMenuButton::SkinShop)] || shown[int(MainMenuButton::PremiumShop)];
    return any && now - _menuSince < PendingSeconds;
}

// The popups that can come up at any time: the try-skin offer (the game waits) and the rating.
bool BotShops::Offers(BotScreens& screens, BotFinger& finger) {
    if (auto* offer = Opened(_world, _try)) {
        if (finger.down()) return finger.Up(), true;  // off the joystick first
        Button* pick = _tries % 2 == 0 ? offer->_watchButton.get() : offer->_skipButton.get();
        // The turn passes only on a successful tap, so an offer whose button is not yet pressable
        // keeps the same choice.
        if (screens.Tap(finger, pick)) return ++_tries, true;
        return false;
    }
    if (auto* review = Opened(_world, _review)) {
        Button* pick = _reviews % 2 == 0 ? review->_goodButton.get() : review->_badButton.get();
        if (screens.Tap(finger, pick)) return ++_reviews, true;
    }
    return false;
}

bool BotShops::Visit(BotScreens& screens, BotFinger& finger, MainMenuScreen& menu) {
    const int level = Level();
    if (_visitedLevel == level) return false;
    // One place per level, in turn; a button the level rules hide is simply skipped.
    static constexpr MainMenuButton kRound[] = {MainMenuButton::SkinShop, MainMenuButton::FortuneWheel,
                                                MainMenuButton::PremiumShop, MainMenuButton::InAppShop};
    for (int i = 0; i < 4; ++i) {
        const MainMenuButton slot = kRound[(_visits + i) % 4];
        if (!menu.IsRegistered(slot) || !menu.IsShown(slot)) continue;
        if (screens.Tap(finger, menu.ButtonOf(slot))) {
            _visitedLevel = level;
            // The next round starts after the place just opened. With _visits at 1 and the wheel
            // hidden, i = 1 opens the premium shop and _visits becomes 3, so the packs come first
            // next time.
            _visits += i + 1;
            _actions = 0;
            return true;
        }
    }
    return false;
}

bool BotShops::SkinShop(BotScreens& screens, BotFinger& finger, ShopSkinScreen& shop) {
    ShopController* controller = shop._shopController.get();
    auto* save = FindKept(_world, _save, true);
    if (controller && save && _actions < kActionsPerVisit) {
        ShopItem* cheapest = nullptr;
        ShopItem* locked = nullptr;
        const double coins = save->GetCurrency(CurrencyType::Soft);
        for (const Ref<ShopItem>& item : controller->_shopItems) {
            const SkinDataSave* saved = item && item->gameObject().activeSelf() ? item->Saved() : nullptr;
            const SkinData* skin = saved ? item->Skin() : nullptr;
            if (!skin || saved->SkinState != SkinState::Lock) continue;
            // The first locked skin is remembered so that its button can be tapped when no
            // purchase goes through.
            if (!locked) locked = item.get();
            if (ShopPrice(*skin) <= coins && (!cheapest || skin->Price < cheapest->Skin()->Price))
                cheapest = item.get();
        }
        // A purchase uses up the visit, so the next step goes to the close button.
        if (cheapest && screens.Tap(finger, cheapest->_priceButton.get()))
            return _actions = kActionsPerVisit, true;
        if (locked && _actions == 0 && screens.Tap(finger, locked->_button.get())) return ++_actions, true;
        // Visit has already raised _visits. With every place shown, the skin shop sees 1, 5 and 9,
        // so the free coins come on its third visit. Setting two actions still leaves room for one
        // purchase with the new coins.
        if (_visits % 3 == 0 && _actions <= 1 && screens.Tap(finger, shop._freeCoinsButton.get()))
            return _actions = 2, true;
    }
    return screens.Tap(finger, shop._closeButton.get());
}

bool BotShops::GemShop(BotScreens& screens, BotFinger& finger, ShopPremiumScreen& shop) {
    PremiumShopController* controller = shop._shopController.get();
    auto* save = FindKept(_world, _save, true);
    if (controller && save && _actions < kActionsPerVisit) {
        const double gems = save->GetCurrency(CurrencyType::Hard);
        for (const Ref<PremiumShopItem>& item : controller->_shopItems) {
            const SkinDataSave* saved =
                item && item->gameObject().activeInHierarchy() ? item->Saved() : nullptr;
            const SkinData* skin = saved ? item->Skin() : nullptr;
            // The first affordable locked skin is taken, not the cheapest, and each purchase uses
            // one of the three actions.
            if (skin && saved->SkinState == SkinState::Lock && ShopPrice(*skin) <= gems &&
                screens.Tap(finger, item->_priceButton.get()))
                return ++_actions, true;
        }
        if (_actions == 0) {
            // The sets' page: one video toward the first set still short of its goal.
            if (controller->TabButtons.size() > 1 &&
                controller->ActiveTabButton != controller->TabButtons[1]) {
                // Switching the tab does not count as an action, so _actions is still 0 in the
                // next step and a set's video can be tapped.
                if (Button* tab = controller->TabButtons[1]->gameObject().GetComponent<Button>();
                    screens.Tap(finger, tab))
                    return true;
            }
            for (const Ref<PremiumShopSetRewardButton>& set : controller->premiumShopSetRewardButtons)
                if (set && set->CurrentCountView() < set->CountViewToUnlock() &&
                    screens.Tap(finger, set->btnAd.get()))
                    return ++_actions, true;
        }
        // Reached after one purchase or one set video; the gems gained can still pay for a third
        // action.
        if (_actions == 1 && screens.Tap(finger, shop._freeGemsButton.get())) return ++_actions, true;
    }
    return screens.Tap(finger, shop._closeButton.get());
}

bool BotShops::Packs(BotScreens& screens, BotFinger& finger, InAppScreen& packs) {
    if (_actions < 1)
        for (size_t i = 0; i < packs.appList.size(); ++i) {
            // With 3 packs and _visits at 4 the order tried is 1, 2, 0. An empty list skips the
            // loop and with it the division by its size.
            InAppButton* pack = packs.appList[(size_t(_visits) + i) % packs.appList.size()].get();
            if (pack && screens.Tap(finger, pack->button.get())) return ++_actions, true;
        }
    return screens.Tap(finger, packs._closeButton.get());
}

bool BotShops::Wheel(BotScreens& screens, BotFinger& finger, FortuneWheel& wheel) {
    // Neither button is tried during a spin; Pending stays true meanwhile because the wheel is
    // open.
    if (wheel._pickerWheel && wheel._pickerWheel->spinning()) return false;
    // Two spins at most, then the close button.
    if (_actions < 2 && screens.Tap(finger, wheel._spinButton.get())) return ++_actions, true;
    return screens.Tap(finger, wheel._closeButton.get());
}

}  // namespace zb
