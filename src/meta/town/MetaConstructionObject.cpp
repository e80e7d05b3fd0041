/*
 * Shows and hides one variant's model through its scale animation and tells whether that variant
 * has been bought. The answer comes from a preference first, then from the game save, which is
 * reached through the lot and its town manager.
 */
#include "src/meta/town/MetaConstructionObject.h"

#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/meta/town/MetaBuilding.h"
#include "src/meta/town/MetaManager.h"
#include "src/save/GameSaveManager.h"
#include "src/save/PrefKeys.h"
#include "src/ui/UIScale.h"

namespace zb {

void MetaConstructionObject::Awake() {
    // A scale assigned beforehand is kept.
    if (!_uiScale) _uiScale = gameObject().GetComponent<UIScale>();
}

void MetaConstructionObject::Show() {
    if (_uiScale) _uiScale->Play();
}

void MetaConstructionObject::Hide() {
    if (_uiScale) _uiScale->Hide();
}

std::string MetaConstructionObject::PurchasedKey() const {
    const std::string lot = _metaBuilding ? _metaBuilding->gameObject().name : std::string();
    return PrefKeys::ConstructionObjectPurchasedKey(lot, gameObject().name);
}

bool MetaConstructionObject::IsPurchased() const {
    // The empty plot is never a purchase, even though its state matches the save of an unbuilt
    // lot.
    if (MetaBuildingState == zb::MetaBuildingState::NotBuilt) return false;
    const Prefs* prefs = world().services().TryResolve<Prefs>();
    if (prefs && prefs->GetInt(PurchasedKey(), PrefKeys::kConstructionObjectPurchasedDefault) == 1)
        return true;
    // The save holds only the lot's present variant, so one that was switched away from is known
    // by its preference alone. A missing lot, manager or save gives false.
    const MetaBuilding* lot = _metaBuilding.get();
    const MetaManager* manager = lot ? lot->MetaManager.get() : nullptr;
    const GameSaveManager* save = manager ? manager->GameSaveManager() : nullptr;
    return save && save->GetMetaBuildingStateId(lot->ID()) == int32_t(MetaBuildingState);
}

void MetaConstructionObject::SetIsPurchased(bool purchased) {
    if (Prefs* prefs = world().services().TryResolve<Prefs>())
        prefs->SetInt(PurchasedKey(), purchased ? 1 : 0);
}

}  // namespace zb
