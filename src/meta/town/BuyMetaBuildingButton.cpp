/*
 * Turns a click into a purchase request to the town manager: the video variant asks from the ad
 * callback, any other state at once.
 */
#include "src/meta/town/BuyMetaBuildingButton.h"

#include "engine/scene/GameObject.h"
#include "src/channel/OstrelManager.h"
#include "src/meta/town/MetaManager.h"

namespace zb {

void BuyMetaBuildingButton::ClickToBuyMetaBuilding() {
    if (!_metaManager) return;
    if (_state != MetaBuildingState::BuildingForAd) {
        _metaManager->BuyMetaBuildingButton(_state);
        return;
    }
    OstrelManager* channel = OstrelManager::instance.get();
    if (!channel || !purchased || purchased->activeSelf()) return;
    Ref<MetaManager> manager = _metaManager;
    const MetaBuildingState state = _state;
    // Manager and state are copied, so the callback needs nothing of this button.
    channel->OnShowAd(AdPlacement, [manager, state] {
        if (manager) manager->BuyMetaBuildingButton(state);
    });
}

}  // namespace zb
