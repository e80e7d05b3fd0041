#include "src/meta/shops/ShopItem.h"

#include <string>

#include "engine/inject/Container.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "src/channel/OstrelManager.h"
#include "src/feedback/AudioSourceManager.h"
#include "src/feedback/VibrationService.h"
#include "src/meta/shops/ShopController.h"
#include "src/meta/shops/ShopPrice.h"
#include "src/meta/shops/ShopPurchase.h"
#include "src/meta/shops/ShopSprites.h"
#include "src/meta/shops/SkinRecords.h"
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
    return controller && controller->ActiveTabButton ? controller->ActiveTabButton->SkinType : SkinType::Weapon;
}
}  // namespace

const SkinData* ShopItem::Skin() const {
    return _shopService ? _shopService->GetDataByTypeAndID(TypeOf(_shopController), SkinID) : nullptr;
}

SkinDataSave* ShopItem::Saved() const {
    return _gameSaveManager ? _gameSaveManager->GetSkinDataSaveByID(SkinID, TypeOf(_shopController)) : nullptr;
}

void ShopItem::SetItemData(const SkinData& skinData) {
    SkinID = skinData.ID;
    if (look.skinIcon) look.skinIcon->sprite = ShopSprites::Skin(world(), skinData.SkinType, skinData.ID);
}

void ShopItem::UpdateDate(const SkinDataSave& skinDataSave) {
    const SkinData* skin = Skin();
    if (!skin || !_shopController || !_gameSaveManager) return;
    look.Apply(world(), _shopController->ShopData, ShopSlotLook::Currency::Coins, skinDataSave.SkinState,
               ShopPrice(*skin), _gameSaveManager->GetCurrency(CurrencyType::Soft));
}

void ShopItem::TryOnClick() {
    SkinDataSave* saved = Saved();
    if (!saved || !_gameSaveManager) return;
    VibrationService::ButtonClick();
    const SkinType type = TypeOf(_shopController);
    if (saved->SkinState == SkinState::Lock)
        _gameSaveManager->TryOnSkin(SkinID, type);
    else
        _gameSaveManager->UseSkin(SkinID, type);
    if (_shopController) _shopController->UpdateShopDate();
}

void ShopItem::BuyClick() {
    SkinDataSave* saved = Saved();
    const SkinData* skin = Skin();
    if (!saved || !skin || !_gameSaveManager) return;
    if (saved->SkinState != SkinState::Lock) {
        VibrationService::ButtonClick();
        return;
    }
    const SkinType type = TypeOf(_shopController);
    const int id = SkinID;
    if (!BuySkin(*_gameSaveManager, CurrencyType::Soft, ShopPrice(*skin), type, id)) {
        if (_audioSourceManager) _audioSourceManager->NotEnoughMoneySound();
        return;
    }
    if (_shopController) _shopController->UpdateShopDate();
    VibrationService::BuySkin();
    if (_audioSourceManager) _audioSourceManager->SkinBoughtSound();
    if (_shopController && _shopController->ShopTutorialOn()) {
        _shopController->ClearShopTutorial();
        _shopController->ActivateShopItemsTutorialUI();
    }
    if (OstrelManager* channel = OstrelManager::instance.get())
        channel->OnTjCustom("skin", SkinTypeName(type), std::to_string(id));
}

void ShopItem::ActivateTutorialUI() {
    if (_highlight) _highlight->SetActive(true);
}

void ShopItem::DeactivateTutorialUI() {
    if (_highlight) _highlight->SetActive(false);
}

bool ShopItem::TutorialShown() const { return _highlight && _highlight->activeSelf(); }

}  // namespace zb
