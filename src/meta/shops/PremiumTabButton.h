#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace zb {

class ShopService;

/// A tab of the gem shop (rare skins, video sets); it shows its own page while selected.
class PremiumTabButton : public Component {
public:
    ShopService* _shopService = nullptr;
    bool _isActive = false;
    Ref<GameObject> foreground;
    Ref<GameObject> _content;

    void Inject(const Container& container) override;
    void SetActive();
    void SetInactive();
};

}  // namespace zb
