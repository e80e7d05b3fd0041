#pragma once
#include "engine/scene/Ref.h"
#include "src/ui/BaseMenuScreen.h"

namespace zb {

class Button;
class GameSaveManager;
class Image;
class MetaManager;
class ShopService;
class Transform;
class UIFacade;
class UiFactory;

/// Now and then, over the main menu: build the next town lot for a watched video. It opens after
/// a level load when the town controller allows it (levels 8, 11, 14 … with a video ready and a
/// lot left); its close button appears after a moment.
class GetScreen : public BaseMenuScreen {
public:
    static constexpr const char* AdPlacement = "dj_mfzs";
    static constexpr float HideVeskSeconds = 1.0f;
    static constexpr float ShowCloseSeconds = 3.0f;
    /// Scaled seconds after a level load before the offer tries to open (the menu is up by then).
    static constexpr float OfferDelay = 0.8f;

    Ref<Image> icon;
    Ref<GameObject> closeBtn;
    Ref<MetaManager> _metaManager;
    /// The buttons (what the bot presses).
    Ref<Button> buyButton, closeButton;

    static GetScreen& Build(UiFactory& ui, Transform& parent);

    void Consturct(GameSaveManager* gameSaveManager, ShopService* shopService, UIFacade* uIFacade);
    void Inject(const Container& container) override;
    void Awake() override;

    /// Opens only when the town controller allows the offer.
    void Open() override;
    /// Fast close, and the main menu's mini-video slot comes back.
    void Close() override;
    using BaseMenuScreen::Close;
    /// The video; once watched, the town opens and the next lot is built in its video variant.
    void BuyAd();
    void HideVesk();
    void ShowBtn();
    void GetRandonMetaBuilding();

private:
    void OnLevelLoaded();
    Routine OfferAfterLoad();
    Routine Schedule();
    UIFacade* Facade() const;

    GameSaveManager* _gameSaveManager = nullptr;
    ShopService* _shopService = nullptr;
    UIFacade* _uIFacade = nullptr;
    RoutineHandle _schedule;
};

}  // namespace zb
