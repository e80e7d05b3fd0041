#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "src/meta/town/MetaBuildingState.h"

namespace zb {

class MetaManager;

/// One of the town screen's three buy buttons: builds, or switches to, its variant of the
/// selected lot. The video button asks for a video first and does nothing once that variant is built.
class BuyMetaBuildingButton : public Component {
public:
    static constexpr const char* AdPlacement = "dj_mfzs";

    Ref<MetaManager> _metaManager;
    MetaBuildingState _state = MetaBuildingState::BuildingForCoins;
    /// The built mark, shown instead of the price once the variant is built.
    Ref<GameObject> purchased;

    void ClickToBuyMetaBuilding();
};

}  // namespace zb
