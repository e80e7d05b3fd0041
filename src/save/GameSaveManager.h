#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "src/core/level/LevelProgressSource.h"
#include "src/save/CurrencyType.h"
#include "src/save/GameSaveData.h"
#include "src/save/SaveSettings.h"
#include "src/save/SkinState.h"
#include "src/save/SkinType.h"

namespace zb {

class LevelManager;
class Prefs;
class ShopService;
class SerializationManager;

/// The one owner of the progress record: wallet, chest keys, skins, town and level counters.
/// A change marks the record; it is serialised once at the end of the frame (LateUpdate), so a
/// burst of pick-ups costs one serialisation, and the worker replaces the file crash-safely at
/// most about once a second. A level's end, a new level and Flush() (a purchase, pause, quit)
/// write at once. Project scope.
class GameSaveManager : public Component, public LevelProgressSource {
public:
    /// Settings may also come from a SaveSettings bound in the container (the app's --data-dir).
    GameSaveManager();
    explicit GameSaveManager(SaveSettings settings);
    ~GameSaveManager() override;

    /// The live record; other features read it directly.
    zb::GameSaveData GameSaveData;
    Ref<zb::ShopService> shopService;
    Ref<zb::LevelManager> levelManager;
    /// Wheel-only materials that follow the shop's in MaterialDataSaves.
    int32_t materialsCountInFortuneWheel = 5;
    int32_t metaBuildingCount = 8;

    void Inject(const Container& container) override;
    void Construct(zb::LevelManager* levelManager, zb::ShopService* shopService);
    LevelProgress levelProgress() const override {
        return {GameSaveData.OverallLevel, GameSaveData.TutorialLevel, GameSaveData.StartingLevel};
    }
    /// Loads SaveData.json and fills empty lists (not saved until the first change).
    void Awake() override;
    /// End of the frame: a changed record is serialised and handed to the writer.
    void LateUpdate() override;
    void OnDestroy() override;

    /// Sees every wallet and key change: what changed ("Soft", "Hard", "Keys"), the signed
    /// amount and the balance after it (the app's trace). One observer for all; empty to remove.
    using WalletObserver = std::function<void(const char* what, double delta, double balance)>;
    static void SetWalletObserver(WalletObserver observer);

    // Wallet. IAP is refused (0). Balances are 64-bit; GetCurrency reads back through a 32-bit float.
    /// A NaN or infinite amount is refused: nothing changes and the balance is returned.
    double AddCurrency(CurrencyType currencyType, double amount);
    double SpendCurrency(CurrencyType currencyType, double amount);
    double GetCurrency(CurrencyType currencyType);
    /// The one way to pay for something. Refuses (false, nothing changed, nothing written) an
    /// amount that is negative, NaN or infinite, the IAP type, and a balance below `amount`.
    /// Otherwise spends, applies `record` to the save record (what was bought) and writes both in
    /// one durable save before returning true.
    bool TrySpend(CurrencyType type, double amount,
                  const std::function<void(zb::GameSaveData&)>& record = {});

    // Chest keys, 0 to 3; each logs "GameSaveData.KeysForChests: <count>".
    int32_t AddKeyForChest();
    int32_t AddKeyForChest(int32_t keysNumber);
    int32_t UseKeyForChest();
    int32_t UseKeyForChest(int32_t keysNumber);
    int32_t GetKeyForChest();

    // Skins. Views point into the record (valid until Reset).
    /// The shop view: for materials, without the wheel's. nullopt for a type outside the four.
    std::optional<std::span<SkinDataSave>> GetDataSaveByType(SkinType skinType);
    std::optional<std::span<SkinDataSave>> GetDataSaveByTypeAll(SkinType skinType);
    SkinDataSave* GetSkinDataSaveByID(int id, SkinType skinType);
    int32_t& GetIDByType(SkinType skinType);
    void UseSkin(int id, SkinType skinType);
    void TryOnSkin(int id, SkinType skinType);
    void CallProperUpdateEventByType(SkinType skinType);
    /// Every skin not worn becomes owned; saved at once.
    void UnlockAllSkins();
    std::vector<SkinDataSave*> GetRandomLockSkinDataSaveByType(SkinType skinType);

    // Town.
    int32_t GetMetaBuildingStateId(int32_t id) const;
    void SetMetaBuildingStateId(int32_t id, int32_t stateId);
    void AddCoinsIncomeValue(double amount);
    void AddGemsIncomeValue(double amount);
    void AddAccumulatedCoins(double amount);
    void AddAccumulatedGems(double amount);
    /// Applies a town change (lot states, incomes) to the record and writes it once.
    void ChangeTown(const std::function<void(zb::GameSaveData&)>& change);
    /// The income tick: adds to the accumulated amounts in memory only; they reach the file with
    /// the next save (a claim, SaveTownIncome, Flush, or any other change).
    void AccrueTownIncome(double coins, double gems);
    /// Writes the record when the income tick changed it since the last save.
    void SaveTownIncome();
    /// What a claim paid.
    struct TownClaim {
        double coins = 0;
        double gems = 0;
    };
    /// Pays the accumulated coins and gems times `multiplier` and zeroes them, in one save, so a
    /// crash can neither pay twice nor lose the income. Non-finite or negative multipliers pay nothing.
    TownClaim ClaimAccumulatedIncome(double multiplier = 1);

    // Levels.
    void IncreaseLevel();
    void DecreaseLevel();
    /// A fresh record, filled and saved; raises nothing (debug tools).
    void Reset();

    /// Writes the record (with unsaved town income) now and blocks until it is on disk (purchase,
    /// pause, quit). False when it could not be written.
    bool Flush();
    /// Marks the record changed (what every change calls); written at the end of the frame.
    void Save();
    /// Marks the record changed and has it written at once, without waiting (a level's end).
    void SaveNow();
    const SerializationManager* serialization() const { return _serialization.get(); }

private:
    CurrencyData* FindCurrency(CurrencyType type);
    std::vector<SkinDataSave>* ListOf(SkinType skinType);
    void FillInitialEntries();
    void UpdateLevelCounters();
    int32_t LogKeys();
    void WriteIfChanged(bool atOnce);

    std::optional<SaveSettings> _settings;
    std::unique_ptr<SerializationManager> _serialization;
    Prefs* _prefs = nullptr;
    bool _changed = false;
    bool _townIncomeUnsaved = false;
};

}  // namespace zb
