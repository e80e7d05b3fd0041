/*
 * Fills the gem shop's item slots from the premium skin list and keeps items, set buttons and tabs
 * up to date. ShopDateInit binds slots to entries at Start and on each tab switch, while
 * UpdateShopDate only redraws what is already bound. The redraw runs on the UpdateCurrency event
 * and when an item reports a purchase or try-on.
 */
#include "src/meta/shops/PremiumShopController.h"

#include "engine/inject/Container.h"
#include "engine/scene/GameObject.h"
#include "src/core/EventManager.h"
#include "src/meta/shops/PremiumShopItem.h"
#include "src/meta/shops/PremiumShopSetRewardButton.h"
#include "src/meta/shops/PremiumTabButton.h"
#include "src/meta/shops/ShopPurchase.h"
#include "src/save/GameSaveManager.h"
#include "src/save/ShopService.h"

namespace zb {

void PremiumShopController::Inject(const Container& container) {
    _gameSaveManager = container.TryResolve<GameSaveManager>();
    _shopService = container.TryResolve<ShopService>();
}

void PremiumShopController::Awake() {
    // All tabs are switched off before the first is switched on, so exactly one starts active
    // whatever state the scene left them in.
    for (const Ref<PremiumTabButton>& tab : TabButtons)
        if (tab) tab->SetInactive();
    if (!TabButtons.empty() && TabButtons.front()) {
        ActiveTabButton = TabButtons.front();
        ActiveTabButton->SetActive();
    }
    EventManager::Subscribe(EventName::UpdateCurrency, this, &PremiumShopController::UpdateShopDate);
}

void PremiumShopController::Start() {
    ShopDateInit();
}

void PremiumShopController::OnDestroy() {
    EventManager::Unsubscribe(EventName::UpdateCurrency, this, &PremiumShopController::UpdateShopDate);
}

void PremiumShopController::ShopDateInit() {
    if (!_shopService) return;
    const std::vector<SkinData>& list = _shopService->PremiumSkinData;
    for (size_t i = 0; i < _shopItems.size(); ++i) {
        PremiumShopItem* item = _shopItems[i].get();
        if (!item) continue;
        // Slots past the end of the list are hidden: with 3 entries and 5 slots, slots 3 and 4 go
        // dark.
        item->gameObject().SetActive(i < list.size());
        if (i >= list.size()) continue;
        // Must precede Saved, which looks up the record by the id and type stored here.
        item->SetItemData(list[i]);
        if (SkinDataSave* saved = item->Saved()) item->UpdateDate(*saved);
    }
}

void PremiumShopController::UpdateShopDate() {
    // Hidden slots are skipped, as they have no entry bound to them.
    for (const Ref<PremiumShopItem>& item : _shopItems)
        if (item && item->gameObject().activeSelf())
            if (SkinDataSave* saved = item->Saved()) item->UpdateDate(*saved);
    for (const Ref<PremiumShopSetRewardButton>& set : premiumShopSetRewardButtons)
        if (set) set->UpdateUI();
}

void PremiumShopController::UpdatePlayerSkins() {
    RaiseSkinUpdates();
}

void PremiumShopController::SwitchTab(PremiumTabButton& tabButton) {
    for (const Ref<PremiumTabButton>& tab : TabButtons)
        if (tab && tab.get() != &tabButton) tab->SetInactive();
    tabButton.SetActive();
    ActiveTabButton = &tabButton;
    // Binds the slots again, so the page shown has current data.
    ShopDateInit();
}

}  // namespace zb
