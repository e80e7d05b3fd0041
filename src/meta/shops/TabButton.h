#pragma once
#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "src/save/SkinType.h"

namespace zb {

class ShopService;

/// One skin-type tab of the skin shop. It remembers its own page across tab switches.
class TabButton : public Component {
public:
    ShopService* _shopService = nullptr;
    bool _isActive = false;
    zb::SkinType SkinType = zb::SkinType::Weapon;
    Ref<GameObject> foreground;  ///< shown while the tab is not selected
    int32_t maxItemsCount = 0;   ///< coin-sold skins of this type
    int32_t firstId = 0;         ///< base-list index shown in the first slot
    int32_t currentPage = 0;

    void Construct(ShopService* shopService);
    void Inject(const Container& container) override;

    void SetActive();
    void SetInactive();
};

}  // namespace zb
