#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "src/save/ShopData.h"

namespace zb {

class GameSaveManager;
class PremiumShopItem;
class PremiumShopSetRewardButton;
class PremiumTabButton;
class ShopService;

/// The gem shop's two pages: rare skins for gems, and skin sets for videos.
class PremiumShopController : public Component {
public:
    GameSaveManager* _gameSaveManager = nullptr;
    ShopService* _shopService = nullptr;
    zb::ShopData ShopData;
    std::vector<Ref<PremiumTabButton>> TabButtons;
    Ref<PremiumTabButton> ActiveTabButton;
    std::vector<Ref<PremiumShopItem>> _shopItems;  ///< slot i shows premium entry i
    std::vector<Ref<PremiumShopSetRewardButton>> premiumShopSetRewardButtons;

    void Inject(const Container& container) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ShopDateInit();
    void UpdateShopDate();
    void UpdatePlayerSkins();
    void SwitchTab(PremiumTabButton& tabButton);
};

}  // namespace zb
