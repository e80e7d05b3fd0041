#pragma once
#include <string>
#include <vector>

#include "engine/pool/ObjectPool.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/channel/OstrelManager.h"
#include "src/meta/town/GetScreen.h"
#include "src/meta/town/MetaBuilding.h"
#include "src/meta/town/MetaConfig.h"
#include "src/meta/town/MetaConstructionObject.h"
#include "src/meta/town/MetaManager.h"
#include "src/meta/town/MetaScreen.h"
#include "src/meta/town/SelectItemButton.h"
#include "src/save/CurrencyType.h"
#include "src/save/PrefKeys.h"
#include "src/save/SerializationManager.h"
#include "src/ui/UIScale.h"
#include "src/ui/hud/CurrencyAnimator.h"
#include "tests/ui/GameBootFixture.h"

namespace zb::test {

/// The booted game with its town, at a chosen level and wallet, with the tips recorded.
struct TownBoot : GameBoot {
    std::vector<std::string> tips;

    /// Lot n (from 0) costs 100 (n + 1) coins or 10 (n + 1) gems; its coin and video variants pay
    /// 60 (n + 1) coins a minute and its gem variant 30 (n + 1) gems.
    void UseRoundPrices() {
        std::string lots;
        for (int id = 0; id < 8; ++id) {
            const std::string k = std::to_string(id + 1);
            lots += std::string(id ? "," : "") + "{\"id\": " + std::to_string(id) +
                    ", \"priceInCoins\": " + k + "00, \"priceInGems\": " + k +
                    "0, \"coinsIncomePerMin\": " + std::to_string(60 * (id + 1)) +
                    ", \"gemsIncomePerMin\": " + std::to_string(30 * (id + 1)) + "}";
        }
        WriteAsset("catalogues/town.json", "{\"buildingSettings\": [" + lots + "]}");
    }

    /// Boots to the main menu of level `level` (as the player counts) with `coins` and `gems`.
    void BootAt(int level, double coins = 0, double gems = 0, const std::string& extraSave = "") {
        WriteText(saveDir.path / "SaveData.json",
                  "{\"OverallLevel\": " + std::to_string(level - 1) +
                      ", \"Currencies\": [{\"CurrencyType\": 0, "
                      "\"Amount\": " +
                      std::to_string(coins) + "}, {\"CurrencyType\": 1, \"Amount\": " + std::to_string(gems) +
                      "}]" + extraSave + "}");
        KeepSelfOpeningPopupsShut();
        ASSERT_TRUE(BootToMainMenu());
        OstrelManager::instance->m_tip = [this](const std::string& tip) { tips.push_back(tip); };
        Frames(2);
    }

    MetaManager& town() const { return Find<MetaManager>(); }
    MetaScreen& screen() const { return Find<MetaScreen>(); }
    GetScreen& offer() const { return Find<GetScreen>(); }
    MetaBuilding& lot(int id) const { return *town().Lot(id); }
    const GameSaveData& record() const { return save().GameSaveData; }
    double Coins() const { return record().Currencies.at(0).Amount; }
    double Gems() const { return record().Currencies.at(1).Amount; }
    int NextLot() const { return town().TutorialMetaBuildingId(); }
    /// Flying coin icons now in the air.
    size_t CoinsInFlight() const {
        return pool.MemberCount(CurrencyAnimator::CoinIconsPool) -
               pool.AvailableCount(CurrencyAnimator::CoinIconsPool);
    }
    size_t GemsInFlight() const {
        return pool.MemberCount(CurrencyAnimator::GemIconsPool) -
               pool.AvailableCount(CurrencyAnimator::GemIconsPool);
    }
    const MetaConfig::BuildingSettings& Price(int id) const {
        return *town().MetaConfig().GetBuildingSettingsByID(id);
    }

    /// Opens the town and selects lot `id`, as the player's taps do.
    void OpenAndSelect(int id) {
        facade().OpenMetaScreen();
        town().SelectMetaBuilding(id);
        Frames(1);
    }
    void Buy(MetaBuildingState state) {
        town().BuyMetaBuildingButton(state);
        Frames(1);
    }
    /// The record as the save file holds it now (what a crash right now would leave).
    GameSaveData OnDisk() {
        save().Flush();
        return SerializationManager(saveSettings).LoadGameData();
    }
};

}  // namespace zb::test
