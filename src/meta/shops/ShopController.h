#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "src/save/ShopData.h"

namespace zb {

class CurrentPageIndicators;
class GameSaveManager;
class Prefs;
class ShopItem;
class ShopService;
class TabButton;
class UIFacade;

/// The skin shop's page: four type tabs, each with its own page of slots, and the tutorial hint
/// on the slots the player can buy while the main menu's shop tutorial is on.
class ShopController : public Component {
public:
    GameSaveManager* _gameSaveManager = nullptr;
    zb::UIFacade* _uiFacade = nullptr;
    ShopService* _shopService = nullptr;
    Ref<TabButton> ActiveTabButton;
    zb::ShopData ShopData;
    Ref<zb::CurrentPageIndicators> CurrentPageIndicators;
    std::vector<Ref<TabButton>> TabButtons;
    std::vector<Ref<ShopItem>> _shopItems;

    void Construct(GameSaveManager* gameSaveManager, zb::UIFacade* uiFacade, ShopService* shopService);
    void Inject(const Container& container) override;
    /// Selects the first tab and follows currency changes.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ShopDateInit();
    void UpdateShopDate();
    void ActivateShopItemsTutorialUI();
    /// Puts the equipped skins back on the hero (drops any try-on).
    void UpdatePlayerSkins();
    void SwitchTab(TabButton& tabbutton);
    void SwitchShopPageNext();
    void SwitchShopPagePrevious();
    zb::UIFacade* UIFacade() const { return _uiFacade; }

    /// The main menu's shop tutorial flag ("isAvailableShowShopTutorial").
    bool ShopTutorialOn() const;
    void ClearShopTutorial();

private:
    int PageSize() const { return static_cast<int>(_shopItems.size()); }
    Prefs* prefs() const;
};

}  // namespace zb
