/*
 * Grants a pack directly by product name, with no video involved: it writes the claimed flag, pays
 * through GameSaveManager and then announces the purchase. The amounts are its own constants,
 * separate from the ones InAppButton pays.
 */
#include "src/meta/packs/InAppPurchaseService.h"

#include <string>

#include "engine/inject/Container.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/World.h"
#include "src/core/EventManager.h"
#include "src/meta/packs/InAppProductIds.h"
#include "src/meta/packs/SkinSets.h"
#include "src/save/GameSaveManager.h"

namespace zb {

void InAppPurchaseService::Inject(const Container& container) {
    _gameSaveManager = container.TryResolve<GameSaveManager>();
}

void InAppPurchaseService::ProcessPurchase(std::string_view productId) {
    const std::optional<InAppProductIds> product = ParseInAppProductId(productId);
    Prefs* prefs = world().services().TryResolve<Prefs>();
    if (!product || !prefs || !_gameSaveManager) return;
    // InAppButton::Claimed reads this same key and expects exactly 1.
    prefs->SetInt(std::string(productId), 1);
    switch (*product) {
        case InAppProductIds::dailycoins:
            _gameSaveManager->AddCurrency(CurrencyType::Soft, DailyCoins);
            break;
        case InAppProductIds::dailygems:
            _gameSaveManager->AddCurrency(CurrencyType::Hard, DailyGems);
            break;
        case InAppProductIds::allskins:
            _gameSaveManager->UnlockAllSkins();
            break;
        // Nothing is paid here; the flag and the event are the whole effect.
        case InAppProductIds::removeads:
            break;
        // The four skin sets arrive here, and Find supplies the skins to wear.
        default:
            if (const SkinSet* set = SkinSets::Find(*product)) {
                _gameSaveManager->AddCurrency(CurrencyType::Soft, SetCoins);
                SkinSets::Wear(*_gameSaveManager, *set);
            }
            break;
    }
    // Raised last, so listening buttons redraw from the flag already written.
    EventManager::Raise(EventName::PurchaseComplete);
    Log::Info("Product: " + std::string(productId) + " purchased");
}

}  // namespace zb
