#include "src/meta/shops/ShopPurchase.h"

#include "src/core/EventManager.h"
#include "src/meta/shops/SkinRecords.h"
#include "src/save/GameSaveManager.h"

namespace zb {

bool BuySkin(GameSaveManager& save, CurrencyType currency, double price, SkinType type, int id) {
    if (!save.TrySpend(currency, price, [type, id](GameSaveData& data) { MarkOwned(data, type, id); }))
        return false;
    // Owned before it is worn, so equipping no longer sees it locked; announce the new skin here.
    EventManager::Raise(EventName::BuyNewSkin);
    save.UseSkin(id, type);
    return true;
}

void RaiseSkinUpdates() {
    EventManager::Raise(EventName::UpdateWeaponSkin);
    EventManager::Raise(EventName::UpdateBodyFormSkin);
    EventManager::Raise(EventName::UpdateHatSkin);
    EventManager::Raise(EventName::UpdateMaterialSkin);
}

}  // namespace zb
