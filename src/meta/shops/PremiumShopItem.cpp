#include "src/meta/shops/PremiumShopItem.h"

#include <string>

#include "engine/inject/Container.h"
#include "engine/ui/Image.h"
#include "src/channel/OstrelManager.h"
#include "src/feedback/AudioSourceManager.h"
#include "src/feedback/VibrationService.h"
#include "src/meta/shops/PremiumShopController.h"
#include "src/meta/shops/ShopPrice.h"
#include "src/meta/shops/ShopPurchase.h"
#include "src/meta/shops/ShopSprites.h"
#include "src/save/GameSaveManager.h"
#include "src/save/ShopService.h"

namespace zb {

void PremiumShopItem::Inject(const Container& container) {
    _gameSaveManager = container.TryResolve<GameSaveManager>();
    _shopService = container.TryResolve<ShopService>();
    _audioSourceManager = container.TryResolve<AudioSourceManager>();
}

const SkinData* PremiumShopItem::Skin() const {
    return _shopService ? _shopService->GetDataByTypeAndID(_skinType, _id) : nullptr;
}

SkinDataSave* PremiumShopItem::Saved() const {
    return _gameSaveManager ? _gameSaveManager->GetSkinDataSaveByID(_id, _skinType) : nullptr;
}

void PremiumShopItem::SetItemData(const SkinData& skinData) {
    _id = skinData.ID;
    _skinType = skinData.SkinType;
    if (look.skinIcon) look.skinIcon->sprite = ShopSprites::Skin(world(), skinData.SkinType, skinData.ID);
}

void PremiumShopItem::UpdateDate(const SkinDataSave& skinDataSave) {
    const SkinData* skin = Skin();
    if (!skin || !_shopController || !_gameSaveManager) return;
    look.Apply(world(), _shopController->ShopData, ShopSlotLook::Currency::Gems, skinDataSave.SkinState,
               ShopPrice(*skin), _gameSaveManager->GetCurrency(CurrencyType::Hard));
}

void PremiumShopItem::TryOnClick() {
    SkinDataSave* saved = Saved();
    if (!saved || !_gameSaveManager) return;
    VibrationService::ButtonClick();
    if (saved->SkinState == SkinState::Lock)
        _gameSaveManager->TryOnSkin(_id, _skinType);
    else
        _gameSaveManager->UseSkin(_id, _skinType);
    if (_shopController) _shopController->UpdateShopDate();
}

void PremiumShopItem::BuyClick() {
    SkinDataSave* saved = Saved();
    const SkinData* skin = Skin();
    if (!saved || !skin || !_gameSaveManager) return;
    if (saved->SkinState != SkinState::Lock) {
        VibrationService::ButtonClick();
        return;
    }
    if (!BuySkin(*_gameSaveManager, CurrencyType::Hard, ShopPrice(*skin), _skinType, _id)) {
        if (_audioSourceManager) _audioSourceManager->NotEnoughMoneySound();
        return;
    }
    VibrationService::BuySkin();
    if (_audioSourceManager) _audioSourceManager->SkinBoughtSound();
    if (_shopController) _shopController->UpdateShopDate();
    if (OstrelManager* channel = OstrelManager::instance.get())
        channel->OnTjCustom("rare", "rareskin", std::to_string(_id));
}

}  // namespace zb
