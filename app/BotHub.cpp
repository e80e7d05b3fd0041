/*
 * Chooses one tap per step while the main menu is open: inside the upgrades panel if that is up,
 * else on the button of a running tutorial, else to open the upgrades. Step must run before
 * Pending can hold the level back, because it sets _menuSince. _visited, _bought and _coinsOnOpen
 * carry a visit from opening the panel through one purchase to closing it.
 */
#include "app/BotHub.h"

#include <limits>

#include "app/BotLookup.h"
#include "app/BotScreens.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "src/meta/upgrades/UpgradeUI.h"
#include "src/save/GameSaveManager.h"
#include "src/ui/MainMenuScreen.h"

namespace zb {

bool BotHub::Step(BotScreens& screens, BotFinger& finger) {
    MainMenuScreen* menu = FindKept(_world, _menu, true);
    if (!menu || !menu->Opened()) {
        _visited = false;  // the next menu visit may buy again
        _menuSince = -1;
        return false;
    }
    if (_menuSince < 0) _menuSince = _world.time().unscaledTime;
    if (UpgradeUI* upgrades = FindKept(_world, _upgrades, true); upgrades && upgrades->Opened())
        return Upgrades(screens, finger, *upgrades);
    if (menu->TutorialRunning()) return Tutorial(screens, finger, *menu);
    if (_visited || !menu->IsShown(MainMenuButton::Upgrade)) return false;
    if (!screens.Tap(finger, menu->ButtonOf(MainMenuButton::Upgrade))) return false;
    UpgradesOpened();
    return true;
}

bool BotHub::Pending() {
    MainMenuScreen* menu = FindKept(_world, _menu, true);
    if (!menu || !menu->Opened() || _visited || !menu->IsRegistered(MainMenuButton::Upgrade)) return false;
    const auto shown = MainMenuScreen::ButtonsShown(menu->CurrentLevel(), menu->IsSkinShopTutorShowed(),
                                                    menu->IsMetaTutorShowed());
    return shown[int(MainMenuButton::Upgrade)] && _menuSince >= 0 &&
           _world.time().unscaledTime - _menuSince < PendingSeconds;
}

void BotHub::UpgradesOpened() {
    _visited = true;
    _bought = false;
    GameSaveManager* save = FindKept(_world, _save, true);
    // Taken at opening so that Upgrades can work out the price paid from the balance at closing.
    _coinsOnOpen = save ? save->GetCurrency(CurrencyType::Soft) : 0;
}

bool BotHub::Tutorial(BotScreens& screens, BotFinger& finger, MainMenuScreen& menu) {
    for (MainMenuButton slot : {MainMenuButton::Upgrade, MainMenuButton::SkinShop, MainMenuButton::Meta})
        if (menu.IsRegistered(slot) && screens.Tap(finger, menu.ButtonOf(slot))) {
            // A tutorial's press leads to the same panel, so it starts the purchase and the coin
            // count like an ordinary visit.
            if (slot == MainMenuButton::Upgrade) UpgradesOpened();
            return true;
        }
    return false;
}

bool BotHub::Upgrades(BotScreens& screens, BotFinger& finger, UpgradeUI& upgrades) {
    GameSaveManager* save = FindKept(_world, _save, true);
    const double coins = save ? save->GetCurrency(CurrencyType::Soft) : 0;
    if (!_bought) {
        Button* cheapest = nullptr;
        int best = std::numeric_limits<int>::max();
        const std::pair<DataType, Button*> rows[] = {{DataType::HP, upgrades.hpBtn.get()},
                                                     {DataType::ATTACK, upgrades.attackBtn.get()},
                                                     {DataType::SPEED, upgrades.speedBtn.get()}};
        for (auto [type, button] : rows) {
            const int cost = upgrades.Cost(type);
            // With 250 coins and costs of 300, 200 and 200 the attack row wins: HP is too dear,
            // and the strict comparison keeps the first of two equal costs.
            if (!upgrades.AtMaximum(type) && cost <= coins && cost < best && BotScreens::Pressable(button)) {
                best = cost;
                cheapest = button;
            }
        }
        if (cheapest && !screens.Tap(finger, cheapest)) return false;  // still popping in: wait
        // Also set when nothing can be bought, so the close button is tried in this same step.
        _bought = true;
        if (cheapest) return true;
    }
    if (!screens.Tap(finger, upgrades.closeBtn.get())) return false;
    // Opening with 500 and closing with 350 adds 150; a balance that rose adds nothing.
    if (_coinsOnOpen > coins) _spent += _coinsOnOpen - coins;
    return true;
}

}  // namespace zb
