/*
 * Carries out a slot's actions on the save, with their haptics and sounds. Skin and Saved look the
 * skin up afresh on each call, and the other methods stop early when what they need is missing.
 */
#include "src/meta/shops/SkinSlot.h"

#include "src/feedback/AudioSourceManager.h"
#include "src/feedback/VibrationService.h"
#include "src/meta/shops/ShopPrice.h"
#include "src/meta/shops/ShopPurchase.h"
#include "src/meta/shops/ShopSlotLook.h"
#include "src/save/GameSaveManager.h"
#include "src/save/ShopService.h"

namespace zb {

const SkinData* SkinSlot::Skin() const {
    return shop ? shop->GetDataByTypeAndID(type, id) : nullptr;
}

SkinDataSave* SkinSlot::Saved() const {
    return save ? save->GetSkinDataSaveByID(id, type) : nullptr;
}

void SkinSlot::Show(World& world, const ShopData& shopData, const ShopSlotLook& look, SkinState state) const {
    const SkinData* skin = Skin();
    if (!skin || !save) return;
    const auto pictures =
        currency == CurrencyType::Hard ? ShopSlotLook::Currency::Gems : ShopSlotLook::Currency::Coins;
    // The price comes from ShopPrice here and in Buy, so the amount shown and the amount charged
    // agree. The state is the caller's and is not read from the save.
    look.Apply(world, shopData, pictures, state, ShopPrice(*skin), save->GetCurrency(currency));
}

bool SkinSlot::TryOn() const {
    SkinDataSave* saved = Saved();
    if (!saved) return false;
    // Comes after the entry check, so a slot without a saved entry gives no haptic.
    VibrationService::ButtonClick();
    if (saved->SkinState == SkinState::Lock)
        save->TryOnSkin(id, type);
    else
        save->UseSkin(id, type);
    return true;
}

bool SkinSlot::Buy() const {
    SkinDataSave* saved = Saved();
    const SkinData* skin = Skin();
    if (!saved || !skin) return false;
    // Owned skins are turned away before BuySkin, so a second press can't charge again.
    if (saved->SkinState != SkinState::Lock) {
        VibrationService::ButtonClick();
        return false;
    }
    // Any refusal by BuySkin is answered with the not-enough-money sound. The purchase haptic and
    // sound follow only a success.
    if (!BuySkin(*save, currency, ShopPrice(*skin), type, id)) {
        if (audio) audio->NotEnoughMoneySound();
        return false;
    }
    VibrationService::BuySkin();
    if (audio) audio->SkinBoughtSound();
    return true;
}

}  // namespace zb
