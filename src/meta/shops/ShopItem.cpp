/*
 * Turns clicks on one skin shop slot into try-ons and purchases, and draws the slot. The work
 * itself is done by SkinSlot: this class stores the skin id and builds a new SkinSlot for each
 * call, with the type from the controller's active tab and Soft as the currency. After a
 * successful click the controller refreshes the page.
 */
#include "src/meta/shops/ShopItem.h"

#include <string>

#include "engine/inject/Container.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "src/channel/OstrelManager.h"
#include "src/feedback/AudioSourceManager.h"
#include "src/meta/shops/ShopController.h"
#include "src/meta/shops/ShopSprites.h"
#include "src/meta/shops/SkinRecords.h"
#include "src/meta/shops/SkinSlot.h"
#include "src/meta/shops/TabButton.h"
#include "src/save/GameSaveManager.h"
#include "src/save/ShopService.h"

namespace zb {

void ShopItem::Construct(GameSaveManager* gameSaveManager, ShopService* shopService,
                         AudioSourceManager* audioSourceManager) {
    _gameSaveManager = gameSaveManager;
    _shopService = shopService;
    _audioSourceManager = audioSourceManager;
}

void ShopItem::Inject(const Container& container) {
    Construct(container.TryResolve<GameSaveManager>(), container.TryResolve<ShopService>(),
              container.TryResolve<AudioSourceManager>());
}

namespace {
SkinType TypeOf(const Ref<ShopController>& controller) {
    // Without a controller or a selected tab the slot falls back to weapons.
    return controller && controller->ActiveTabButton ? controller->ActiveTabButton->SkinType
                                                     : SkinType::Weapon;
}
}  // namespace

SkinSlot ShopItem::Slot() const {
    // Built on demand because SkinID and the active tab change as the page is refilled; a stored
    // copy could still point at the previous tab's skin.
    return {.save = _gameSaveManager,
            .shop = _shopService,
            .audio = _audioSourceManager,
            .currency = CurrencyType::Soft,
            .type = TypeOf(_shopController),
            .id = SkinID};
}

const SkinData* ShopItem::Skin() const {
    return Slot().Skin();
}

SkinDataSave* ShopItem::Saved() const {
    return Slot().Saved();
}

void ShopItem::SetItemData(const SkinData& skinData) {
    SkinID = skinData.ID;
    if (look.skinIcon) look.skinIcon->sprite = ShopSprites::Skin(scene(), skinData.SkinType, skinData.ID);
}

void ShopItem::UpdateDate(const SkinDataSave& skinDataSave) {
    if (_shopController) Slot().Show(world(), _shopController->ShopData, look, skinDataSave.SkinState);
}

void ShopItem::TryOnClick() {
    if (Slot().TryOn() && _shopController) _shopController->UpdateShopDate();
}

void ShopItem::BuyClick() {
    // One SkinSlot serves both the purchase and the report at the end, so both name the same type
    // and id.
    const SkinSlot slot = Slot();
    if (!slot.Buy()) return;
    if (_shopController) _shopController->UpdateShopDate();
    if (_shopController && _shopController->ShopTutorialOn()) {
        // The flag is cleared first, so that ActivateShopItemsTutorialUI finds it off and hides
        // the hint on each slot.
        _shopController->ClearShopTutorial();
        _shopController->ActivateShopItemsTutorialUI();
    }
    if (OstrelManager* channel = OstrelManager::instance.get())
        channel->OnTjCustom("skin", SkinTypeName(slot.type), std::to_string(slot.id));
}

void ShopItem::ActivateTutorialUI() {
    if (_highlight) _highlight->SetActive(true);
}

void ShopItem::DeactivateTutorialUI() {
    if (_highlight) _highlight->SetActive(false);
}

bool ShopItem::TutorialShown() const {
    return _highlight && _highlight->activeSelf();
}

}  // namespace zb
