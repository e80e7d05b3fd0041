#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "src/meta/town/MetaBuildingState.h"

namespace zb {

class MetaBuilding;
class UIScale;

/// One variant's model on a lot (the empty lot, or the coin, gem or video building). It is shown
/// by popping its scale in and hidden by shrinking it away.
class MetaConstructionObject : public Component {
public:
    Ref<zb::MetaBuilding> _metaBuilding;
    zb::MetaBuildingState MetaBuildingState = zb::MetaBuildingState::NotBuilt;
    Ref<UIScale> _uiScale;  ///< on this object, found at Awake

    void Awake() override;
    void Show();
    void Hide();

    /// Built once: the preference "<lot>.<object>.isPurchased" is 1, or the lot's saved state is
    /// this variant (the save is written before the preference, so a crash between them keeps it).
    bool IsPurchased() const;
    void SetIsPurchased(bool purchased);
    /// "<lot object's name>.<this object's name>.isPurchased".
    std::string PurchasedKey() const;
};

}  // namespace zb
