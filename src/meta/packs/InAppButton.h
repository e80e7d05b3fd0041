#pragma once
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "src/meta/packs/InAppProductIds.h"

namespace zb {

class Button;
class Clock;
class GameSaveManager;
class Prefs;
class ShopService;
class Text;

/// One pack of the pack screen, earned by rewarded videos: daily coins and gems (once a day,
/// back at local midnight), the all-skins pack and the four skin sets (after a number of videos,
/// for good). Every grant is recorded before it is paid, and a pack already claimed pays nothing
/// however many videos complete.
class InAppButton : public Component {
public:
    static constexpr const char* ItemVideo = "item_mfzs";
    static constexpr const char* SetVideo = "skin_mfzs";
    static constexpr double DailyCoinsAmount = 2000;
    static constexpr double DailyGemsAmount = 200;
    static constexpr double SetCoins = 250000;

    InAppProductIds inAppProductId = InAppProductIds::dailycoins;
    std::vector<Ref<GameObject>> notPurchasedObjects;
    std::vector<Ref<GameObject>> purchasedObjects;
    Ref<Button> button;
    Ref<Text> costText;
    GameSaveManager* gameSaveManager = nullptr;
    ShopService* shopService = nullptr;
    int32_t allSkinMaxCount = 5;

    void Consturct(GameSaveManager* gameSaveManager, ShopService* shopService);
    void Inject(const Container& container) override;
    void Awake() override;
    void OnDestroy() override;
    /// Brings a claimed daily pack back when its midnight comes.
    void Update() override;

    void ButtonPress();
    void ProcessPurchase(std::string_view productId);
    void UpdateUI();
    void SetPrices();
    std::string_view ProductId() const { return ToString(inAppProductId); }
    bool Claimed() const;

private:
    void Reward(InAppProductIds product);
    void ShowNextDayTime();
    Prefs* prefs() const;
    const Clock* clock() const;

    int64_t _returnsAt = -1;  // UTC seconds at which a claimed daily pack returns; -1: none
};

}  // namespace zb
