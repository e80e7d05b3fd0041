/*
 * Runs one slot of the gem shop: it remembers which skin it shows and passes display, try-on and
 * purchase to a SkinSlot. SetItemData has to come first, since the other calls work on the id and
 * type it stores. After a successful click the controller redraws the whole shop.
 */
#include "src/meta/shops/PremiumShopItem.h"

#include <string>

#include "engine/inject/Container.h"
#include "engine/ui/Image.h"
#include "src/channel/OstrelManager.h"
#include "src/feedback/AudioSourceManager.h"
#include "src/meta/shops/PremiumShopController.h"
#include "src/meta/shops/ShopSprites.h"
#include "src/meta/shops/SkinSlot.h"
#include "src/save/GameSaveManager.h"
#include "src/save/ShopService.h"

namespace zb {

void PremiumShopItem::Inject(const Container& container) {
    _gameSaveManager = container.TryResolve<GameSaveManager>();
    _shopService = container.TryResolve<ShopService>();
    _audioSourceManager = container.TryResolve<AudioSourceManager>();
}

// Built afresh on each call, so it carries the current id and type; Hard makes this the gem price
// path.
SkinSlot PremiumShopItem::Slot() const {
    return {.save = _gameSaveManager,
            .shop = _shopService,
            .audio = _audioSourceManager,
            .currency = CurrencyType::Hard,
            .type = _skinType,
            .id = _id};
}

const SkinData* PremiumShopItem::Skin() const {
    return Slot().Skin();
}

SkinDataSave* PremiumShopItem::Saved() const {
    return Slot().Saved();
}

void PremiumShopItem::SetItemData(const SkinData& skinData) {
    _id = skinData.ID;
    _skinType = skinData.SkinType;
    if (look.skinIcon) look.skinIcon->sprite = ShopSprites::Skin(scene(), skinData.SkinType, skinData.ID);
}

void PremiumShopItem::UpdateDate(const SkinDataSave& skinDataSave) {
    // The controller owns the ShopData used for drawing, so an item without one draws nothing.
    if (_shopController) Slot().Show(world(), _shopController->ShopData, look, skinDataSave.SkinState);
}

void PremiumShopItem::TryOnClick() {
    if (Slot().TryOn() && _shopController) _shopController->UpdateShopDate();
}

void PremiumShopItem::BuyClick() {
    // When Buy returns false, nothing is redrawn and no event goes to the channel.
    if (!Slot().Buy()) return;
    if (_shopController) _shopController->UpdateShopDate();
    if (OstrelManager* channel = OstrelManager::instance.get())
        channel->OnTjCustom("rare", "rareskin", std::to_string(_id));
}

}  // namespace zb
