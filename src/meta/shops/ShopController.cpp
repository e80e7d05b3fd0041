/*
 * Fills the skin shop's fixed set of slots from the selected tab. Awake picks the first tab and
 * Start fills the slots; later tab and page switches refill them through ShopDateInit, while
 * currency changes and successful slot clicks use the lighter UpdateShopDate, which leaves each
 * slot's skin id alone. ActiveTabButton is the shared state: it holds the page position, and the
 * slots read their skin type from it.
 */
#include "src/meta/shops/ShopController.h"

#include "engine/inject/Container.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/core/EventManager.h"
#include "src/meta/shops/CurrentPageIndicators.h"
#include "src/meta/shops/ShopItem.h"
#include "src/meta/shops/ShopPrice.h"
#include "src/meta/shops/ShopPurchase.h"
#include "src/meta/shops/TabButton.h"
#include "src/save/GameSaveManager.h"
#include "src/save/PrefKeys.h"
#include "src/save/ShopService.h"
#include "src/ui/UIFacade.h"

namespace zb {

void ShopController::Construct(GameSaveManager* gameSaveManager, zb::UIFacade* uiFacade,
                               ShopService* shopService) {
    _gameSaveManager = gameSaveManager;
    _uiFacade = uiFacade;
    _shopService = shopService;
}

void ShopController::Inject(const Container& container) {
    Construct(container.TryResolve<GameSaveManager>(), container.TryResolve<zb::UIFacade>(),
              container.TryResolve<ShopService>());
}

// The tab is chosen here because Start fills the slots from it. With no first tab, ActiveTabButton
// stays empty and both refresh methods return early.
void ShopController::Awake() {
    for (const Ref<TabButton>& tab : TabButtons)
        if (tab) tab->SetInactive();
    if (!TabButtons.empty() && TabButtons.front()) {
        ActiveTabButton = TabButtons.front();
        ActiveTabButton->SetActive();
    }
    EventManager::Subscribe(EventName::UpdateCurrency, this, &ShopController::UpdateShopDate);
}

void ShopController::Start() {
    ShopDateInit();
}

// Names the same event, object and method as the subscription in Awake; otherwise a later currency
// change could reach a destroyed controller.
void ShopController::OnDestroy() {
    EventManager::Unsubscribe(EventName::UpdateCurrency, this, &ShopController::UpdateShopDate);
}

Prefs* ShopController::prefs() const {
    return world().services().TryResolve<Prefs>();
}

bool ShopController::ShopTutorialOn() const {
    Prefs* p = prefs();
    return p && PrefKeys::IsAvailableShowShopTutorial.GetFlag(*p);
}

void ShopController::ClearShopTutorial() {
    if (Prefs* p = prefs()) PrefKeys::IsAvailableShowShopTutorial.SetFlag(*p, false);
}

void ShopController::ShopDateInit() {
    if (!ActiveTabButton || !_shopService || !_gameSaveManager) return;
    TabButton& tab = *ActiveTabButton;
    if (CurrentPageIndicators) CurrentPageIndicators->InitPageIndicators(PageSize(), tab.maxItemsCount);
    const std::vector<SkinData>* list = _shopService->GetBaseDataByType(tab.SkinType);
    for (int i = 0; i < PageSize(); ++i) {
        ShopItem* item = _shopItems[size_t(i)].get();
        if (!item) continue;
        // Slot i shows list entry firstId + i. With 9 slots, firstId 9 and maxItemsCount 12, slots
        // 0 to 2 take entries 9 to 11 and the rest are hidden. A list shorter than maxItemsCount
        // hides slots the same way.
        const int index = tab.firstId + i;
        const bool shown = list && index < tab.maxItemsCount && size_t(index) < list->size();
        item->gameObject().SetActive(shown);
        if (!shown) continue;
        // Must come before Saved, which looks the skin up by the id stored here.
        item->SetItemData((*list)[size_t(index)]);
        if (SkinDataSave* saved = item->Saved()) item->UpdateDate(*saved);
    }
}

void ShopController::UpdateShopDate() {
    if (!ActiveTabButton) return;
    for (int i = 0; i < PageSize(); ++i) {
        ShopItem* item = _shopItems[size_t(i)].get();
        // Slots past the tab's end may still hold the id of an earlier page, so they are skipped.
        if (!item || ActiveTabButton->firstId + i >= ActiveTabButton->maxItemsCount) continue;
        if (SkinDataSave* saved = item->Saved()) item->UpdateDate(*saved);
    }
}

// With the tutorial flag off both lookups stay null and each slot's hint is cleared, so the same
// call also removes the hints.
void ShopController::ActivateShopItemsTutorialUI() {
    const bool on = ShopTutorialOn();
    const double coins = _gameSaveManager ? _gameSaveManager->GetCurrency(CurrencyType::Soft) : 0;
    for (const Ref<ShopItem>& ref : _shopItems) {
        ShopItem* item = ref.get();
        if (!item) continue;
        const SkinDataSave* saved = on ? item->Saved() : nullptr;
        const SkinData* skin = on ? item->Skin() : nullptr;
        if (saved && skin && saved->SkinState == SkinState::Lock && coins >= ShopPrice(*skin))
            item->ActivateTutorialUI();
        else
            item->DeactivateTutorialUI();
    }
}

void ShopController::UpdatePlayerSkins() {
    RaiseSkinUpdates();
}

void ShopController::SwitchTab(TabButton& tabbutton) {
    for (const Ref<TabButton>& tab : TabButtons)
        if (tab && tab.get() != &tabbutton) tab->SetInactive();
    tabbutton.SetActive();
    // Set before ShopDateInit, since the slots take their skin type from ActiveTabButton.
    ActiveTabButton = &tabbutton;
    // The dots follow the tab's own page, which each tab keeps.
    if (CurrentPageIndicators) CurrentPageIndicators->ActivatePage(tabbutton.currentPage);
    ShopDateInit();
    ActivateShopItemsTutorialUI();
}

void ShopController::SwitchShopPageNext() {
    // Moves on if the next page has at least one item. With 9 slots and 18 items, firstId 0
    // becomes 9, but 9 + 9 is not below 18, so the last page stays.
    if (ActiveTabButton && ActiveTabButton->firstId + PageSize() < ActiveTabButton->maxItemsCount) {
        ActiveTabButton->currentPage += 1;
        ActiveTabButton->firstId += PageSize();
        if (CurrentPageIndicators) CurrentPageIndicators->ActivatePage(ActiveTabButton->currentPage);
    }
    ShopDateInit();
    ActivateShopItemsTutorialUI();
}

void ShopController::SwitchShopPagePrevious() {
    if (ActiveTabButton && ActiveTabButton->firstId - PageSize() >= 0) {
        ActiveTabButton->currentPage -= 1;
        ActiveTabButton->firstId -= PageSize();
        if (CurrentPageIndicators) CurrentPageIndicators->ActivatePage(ActiveTabButton->currentPage);
    }
    ShopDateInit();
    ActivateShopItemsTutorialUI();
}

}  // namespace zb
