/*
 * Plays the town for the bot, at most one tap per call. Step answers an open offer first and
 * otherwise moves the visit along: from the menu into the town, then claiming, selecting a lot,
 * buying and leaving over successive calls. Pending reports whether any of this is open or still
 * expected. The visited level limits Visit to one trip per level, and the action count and built
 * flag are cleared as it starts a trip.
 */
#include "app/BotTown.h"

#include "app/BotFinger.h"
#include "app/BotLookup.h"
#include "app/BotScreens.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "src/channel/OstrelManager.h"
#include "src/meta/town/GetScreen.h"
#include "src/meta/town/MetaBuilding.h"
#include "src/meta/town/MetaConfig.h"
#include "src/meta/town/MetaManager.h"
#include "src/meta/town/MetaScreen.h"
#include "src/meta/town/SelectItemButton.h"
#include "src/save/CurrencyType.h"
#include "src/save/GameSaveManager.h"
#include "src/ui/MainMenuScreen.h"

namespace zb {
namespace {

constexpr int kTownFromLevel = 4;

}  // namespace

// OverallLevel 3 gives level 4, the first with a visit. Without a save the level is 1, so no visit
// starts.
int BotTown::Level() {
    auto* save = FindKept(_world, _save, true);
    return save ? save->GameSaveData.OverallLevel + 1 : 1;
}

bool BotTown::Step(BotScreens& screens, BotFinger& finger) {
    return Offer(screens, finger) || Visit(screens, finger);
}

bool BotTown::Offer(BotScreens& screens, BotFinger& finger) {
    GetScreen* offer = FindKept(_world, _offer, true);
    if (!offer || !offer->Opened()) return false;
    // Closing is the fallback for when the buy button cannot be tapped.
    return screens.Tap(finger, offer->buyButton.get()) || screens.Tap(finger, offer->closeButton.get());
}

bool BotTown::Pending() {
    MetaScreen* town = FindKept(_world, _town, true);
    GetScreen* offer = FindKept(_world, _offer, true);
    if ((town && town->Opened()) || (offer && offer->Opened())) return true;
    MainMenuScreen* menu = FindKept(_world, _menu, true);
    const int level = Level();
    if (!menu || !menu->Opened()) return false;
    const double now = _world.time().unscaledTime;
    // The wait is timed per level, from the first call that finds the menu open at that level with
    // no town or offer open.
    if (_menuLevel != level) {
        _menuLevel = level;
        _menuSince = now;
    }
    const double waited = now - _menuSince;
    // A waiting offer keeps this true without the time limit that applies to the town button.
    if (OfferDue()) return true;
    // The town button is still popping in.
    return level >= kTownFromLevel && _visitedLevel != level && menu->IsRegistered(MainMenuButton::Meta) &&
           waited < MenuWaitSeconds;
}

bool BotTown::OfferDue() {
    GetScreen* offer = FindKept(_world, _offer, true);
    return offer && offer->Waiting();
}

bool BotTown::Visit(BotScreens& screens, BotFinger& finger) {
    MetaScreen* town = FindKept(_world, _town, true);
    if (town && town->Opened()) return InTown(screens, finger, *town);
    // Cleared while the town is not open, so that its next opening waits out SettleSeconds afresh.
    _openedAt = -1;
    MainMenuScreen* menu = FindKept(_world, _menu, true);
    const int level = Level();
    // The tap must stay last in this chain: the visit is marked and the counters cleared only once
    // it has landed, so a failed tap can be tried again on a later call.
    if (!menu || !menu->Opened() || menu->TutorialRunning() || level < kTownFromLevel ||
        _visitedLevel == level || OfferDue() || !menu->IsShown(MainMenuButton::Meta) ||
        !screens.Tap(finger, menu->ButtonOf(MainMenuButton::Meta)))
        return false;
    _visitedLevel = level;
    _actions = 0;
    _built = false;
    return true;
}

bool BotTown::InTown(BotScreens& screens, BotFinger& finger, MetaScreen& town) {
    const double now = _world.time().unscaledTime;
    if (_openedAt < 0) _openedAt = now;
    // Marked here as well, so a town opened by something other than Visit still uses up this
    // level's trip.
    _visitedLevel = Level();
    MetaManager* manager = town._metaManager.get();
    GameSaveManager* save = FindKept(_world, _save, true);
    if (!manager || !save || now - _openedAt < SettleSeconds) return false;
    auto leave = [&] { return screens.Tap(finger, town.closeButton.get()); };
    if (_actions >= MaxActions) return leave();

    const auto& d = save->GameSaveData;
    if ((d.AccumulatedCoins >= 1 || d.AccumulatedGems >= 1) && screens.Tap(finger, town.claimButton.get()))
        return ++_actions, true;

    const int next = manager->TutorialMetaBuildingId();
    const MetaConfig::BuildingSettings* price = manager->MetaConfig().GetBuildingSettingsByID(next);
    // The built flag ends the trip after one purchase, whatever lot comes next. The price is
    // null-checked here, before it is read below.
    if (_built || next >= manager->LotCount() || !price) return leave();
    const bool coins = save->GetCurrency(CurrencyType::Soft) >= price->PriceInCoins();
    const bool gems = save->GetCurrency(CurrencyType::Hard) >= price->PriceInGems();
    OstrelManager* channel = OstrelManager::instance.get();
    const bool video = channel && channel->CheckAdReady(MetaManager::AdPlacement);
    if (!coins && !gems && !video) return leave();

    MetaBuilding* selected = manager->CurrentSelectMetaBuilding();
    // Buying waits for a later call, once the manager reports the wanted lot as selected. A
    // selection that fails counts as an action too, so repeated failures end at MaxActions.
    if (!selected || selected->ID() != next) {
        for (const Ref<SelectItemButton>& select : manager->_selectItemButtons)
            if (select && select->BuildingId() == next && screens.Tap(finger, select->_button.get()))
                return ++_actions, true;
        return ++_actions, false;
    }
    // For a price of 300 coins or 5 gems, a save with 200 coins and 8 gems takes the gems button.
    // The video is reached only when neither currency covers the price.
    Button* buy = coins  ? town.buyWithCoinsButton.get()
                  : gems ? town.buyWithGemsButton.get()
                         : town.buyWithAdButton.get();
    if (!screens.Tap(finger, buy)) return false;
    ++_actions;
    _built = true;
    return true;
}

}  // namespace zb
