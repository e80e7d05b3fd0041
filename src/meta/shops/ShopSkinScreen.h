#pragma once
#include "engine/scene/Ref.h"
#include "src/ui/BaseMenuScreen.h"

namespace zb {

class Button;
class CameraModeSeam;
class ShopController;
class ShopReward;
class Transform;
class UIFacade;
class UiFactory;
struct ShopData;

/// The coin shop of the four skin types. Open: the hero in the shop view wears the selection;
/// close: it wears the equipped skins again and the camera returns to the menu view.
class ShopSkinScreen : public BaseMenuScreen {
public:
    static constexpr int SlotsPerPage = 6;

    CameraModeSeam* _cameraController = nullptr;
    UIFacade* _uiFacade = nullptr;
    Ref<ShopController> _shopController;
    Ref<ShopReward> _shopReward;
    Ref<Button> _closeButton;
    Ref<Button> _nextPageButton;
    Ref<Button> _previousPageButton;
    Ref<Button> _freeCoinsButton;

    /// Builds the screen (hidden) under `parent`, the interface root.
    static ShopSkinScreen& Build(UiFactory& ui, Transform& parent, const ShopData& shopData);

    void Construct(CameraModeSeam* cameraController, UIFacade* uiFacade);
    void Inject(const Container& container) override;
    void Awake() override;

    void Open() override;
    using BaseMenuScreen::Close;
    void Close() override;
    void Reset() override { Close(); }
    /// The close button: back to the main menu through the switchboard.
    void Back();
};

}  // namespace zb
