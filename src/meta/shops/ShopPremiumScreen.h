#pragma once
#include "engine/scene/Ref.h"
#include "src/ui/BaseMenuScreen.h"

namespace zb {

class Button;
class CameraModeSeam;
class PremiumShopController;
class ShopReward;
class Transform;
class UIFacade;
class UiFactory;
struct ShopData;

/// The gem shop: rare skins for gems, skin sets for videos, and free gems for a video.
class ShopPremiumScreen : public BaseMenuScreen {
public:
    CameraModeSeam* _cameraController = nullptr;
    Ref<PremiumShopController> _shopController;
    Ref<ShopReward> _shopReward;
    Ref<Button> _closeButton;
    Ref<Button> _freeGemsButton;
    UIFacade* _uiFacade = nullptr;

    static ShopPremiumScreen& Build(UiFactory& ui, Transform& parent, const ShopData& shopData);

    void Inject(const Container& container) override;
    void Awake() override;
    void Open() override;
    using BaseMenuScreen::Close;
    void Close() override;
    void Reset() override { Close(); }
    void Back();
};

}  // namespace zb
