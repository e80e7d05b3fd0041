/*
 * Owns the progress record while the game runs: wallet, chest keys, skins, town income and level
 * counters are changed through it. Awake loads the record, has it sanitized, fills empty lists and
 * subscribes to the level results; the other calls expect that to have happened. Most changes only
 * set a flag, and LateUpdate hands the record to the serializer at most once per frame. SaveNow
 * and Flush write at once, for changes that must not wait. Listeners are told through EventManager
 * after the wallet has changed.
 */
#include "src/save/GameSaveManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/inject/Container.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "src/core/EventManager.h"
#include "src/core/level/LevelManager.h"
#include "src/save/GameSaveDataSanitizer.h"
#include "src/save/SerializationManager.h"
#include "src/save/ShopService.h"

namespace zb {

GameSaveManager::GameSaveManager() = default;
GameSaveManager::GameSaveManager(SaveSettings settings) : _settings(std::move(settings)) {}

GameSaveManager::~GameSaveManager() = default;

// Settings given to the constructor win over those in the container. This must run before Awake,
// which reads the settings and the shop.
void GameSaveManager::Inject(const Container& container) {
    if (!_settings)
        if (const SaveSettings* s = container.TryResolve<SaveSettings>()) _settings = *s;
    _prefs = container.TryResolve<Prefs>();
    Construct(container.TryResolve<zb::LevelManager>(), container.TryResolve<zb::ShopService>());
}

void GameSaveManager::Construct(zb::LevelManager* levelManager, zb::ShopService* shopService) {
    this->levelManager = levelManager;
    this->shopService = shopService;
}

void GameSaveManager::Awake() {
    if (!_settings || _settings->dataDirectory.empty())
        Log::Warning("GameSaveManager: no data directory; progress is kept in memory only");
    // Without settings a default SaveSettings is used, so the serializer exists after Awake in
    // either case.
    _serialization = std::make_unique<SerializationManager>(_settings.value_or(SaveSettings{}));
    GameSaveData = _serialization->LoadGameData();

    GameSaveDataSanitizer::Limits limits;
    // A negative count would become a huge size_t, so it is raised to 0 first.
    limits.metaBuildings = size_t(std::max(0, metaBuildingCount));
    if (shopService) {
        limits.weapons = shopService->WeaponData.size();
        limits.bodyForms = shopService->BodyFormData.size();
        limits.hats = shopService->HatData.size();
        // The material list holds the shop's materials followed by the wheel's, so both counts
        // make up its limit.
        limits.materials =
            shopService->MaterialData.size() + size_t(std::max(0, materialsCountInFortuneWheel));
    } else {
        Log::Error("GameSaveManager: no ShopService bound; the skin lists are left as loaded");
    }
    const std::vector<std::string> repairs = GameSaveDataSanitizer::Sanitize(GameSaveData, limits);
    for (const std::string& n : repairs) Log::Warning(_serialization->gameSaveDataPath.string() + ": " + n);
    // The copy is taken before anything below can save, since a save would replace the file the
    // copy is meant to preserve.
    if (!repairs.empty()) _serialization->KeepLoadedGameCopy();
    FillInitialEntries();
    // The original is safe aside: the repaired record replaces it now, so the next start
    // neither repairs nor copies again.
    if (_serialization->gameDataRepaired()) Save();
    // A level's result is never left to the next second.
    EventManager::Subscribe(EventName::LevelComplete, this, &GameSaveManager::SaveNow);
    EventManager::Subscribe(EventName::LevelFail, this, &GameSaveManager::SaveNow);
}

// Several changes in one frame end up as a single write here.
void GameSaveManager::LateUpdate() {
    WriteIfChanged(false);
}

void GameSaveManager::OnDestroy() {
    Flush();
}

// Town income that was only accrued is marked as changed first, otherwise WriteIfChanged would
// leave it out. Before Awake there is no serializer to wait for and the result is true.
bool GameSaveManager::Flush() {
    SaveTownIncome();
    WriteIfChanged(true);
    return _serialization ? _serialization->Flush() : true;
}

// Only marks the record; the writing is done by LateUpdate, SaveNow or Flush.
void GameSaveManager::Save() {
    _changed = true;
}

void GameSaveManager::SaveNow() {
    _changed = true;
    WriteIfChanged(true);
}

void GameSaveManager::WriteIfChanged(bool atOnce) {
    if (!_changed) return;
    if (!_serialization) {
        Log::Error("GameSaveManager: saved before Awake; nothing written");
        // The changed flag stays set here, so the request is still pending once Awake has created
        // the serializer.
        return;
    }
    _changed = false;
    // The whole record goes out, accrued town income included, so nothing of it remains unsaved.
    _townIncomeUnsaved = false;
    // Features keep the record of a grant (a claim time, a streak) in the preferences: it is
    // handed over first and written at once too, never a second after the wallet.
    if (atOnce && _prefs) _prefs->WriteNow();
    _serialization->SaveGameData(GameSaveData, atOnce);
}

// Fills only lists that are entirely empty; a shorter list from an older save is not extended. IDs
// are given out in index order, as UseSkin needs. Three weapons become Use, Lock, Lock, matching
// the current ID of 0, while three hats all start as Lock because no hat is worn.
void GameSaveManager::FillInitialEntries() {
    auto fill = [](std::vector<SkinDataSave>& list, size_t count, bool wearFirst) {
        if (!list.empty()) return;
        for (size_t i = 0; i < count; ++i)
            list.emplace_back(int32_t(i), i == 0 && wearFirst ? SkinState::Use : SkinState::Lock);
    };
    if (shopService) {
        fill(GameSaveData.WeaponDataSaves, shopService->WeaponData.size(), true);
        fill(GameSaveData.BodyFormDataSaves, shopService->BodyFormData.size(), true);
        fill(GameSaveData.HatDataSaves, shopService->HatData.size(), false);
        fill(GameSaveData.MaterialDataSaves,
             shopService->MaterialData.size() + size_t(std::max(0, materialsCountInFortuneWheel)), true);
    }
    if (GameSaveData.MetaDataSaves.empty())
        for (int32_t i = 0; i < metaBuildingCount; ++i) GameSaveData.MetaDataSaves.push_back({i, 0});
}

// --- wallet ---

CurrencyData* GameSaveManager::FindCurrency(CurrencyType type) {
    for (CurrencyData& c : GameSaveData.Currencies)
        if (c.CurrencyType == type) return &c;
    return nullptr;
}

namespace {
// One observer serves the whole process, not one per manager; setting another replaces it.
GameSaveManager::WalletObserver g_walletObserver;

const char* CurrencyName(CurrencyType type) {
    return type == CurrencyType::Hard ? "Hard" : "Soft";
}

// Changes of zero are not reported, for instance a free purchase or keys already at their limit.
void NotifyWallet(const char* what, double delta, double balance) {
    if (g_walletObserver && delta != 0) g_walletObserver(what, delta, balance);
}
}  // namespace

void GameSaveManager::SetWalletObserver(WalletObserver observer) {
    g_walletObserver = std::move(observer);
}

// Returns the new balance, or 0 for IAP, which has no balance. The amount may be negative and the
// sum is not checked against the sanitizer's maximum. The record is marked before listeners run,
// so a listener that flushes writes the new balance.
double GameSaveManager::AddCurrency(CurrencyType currencyType, double amount) {
    if (currencyType == CurrencyType::IAP) return 0.0;
    if (!std::isfinite(amount)) {
        // One NaN would poison the balance for good.
        Log::Error("GameSaveManager.AddCurrency: refused a non-finite amount");
        const CurrencyData* c = FindCurrency(currencyType);
        return c ? c->Amount : 0.0;
    }
    double balance;
    if (CurrencyData* c = FindCurrency(currencyType)) {
        c->Amount += amount;
        balance = c->Amount;
    } else {
        GameSaveData.Currencies.push_back({currencyType, amount});
        balance = amount;
    }
    Save();
    NotifyWallet(CurrencyName(currencyType), amount, balance);
    EventManager::Raise(EventName::UpdateCurrency);
    return balance;
}

// Takes the amount without asking whether the balance covers it; TrySpend is the call that
// refuses.
double GameSaveManager::SpendCurrency(CurrencyType currencyType, double amount) {
    if (currencyType == CurrencyType::IAP) return 0.0;
    double balance;
    if (CurrencyData* c = FindCurrency(currencyType)) {
        c->Amount -= amount;
        balance = c->Amount;
    } else {
        GameSaveData.Currencies.push_back({currencyType, -std::fabs(amount)});
        balance = amount;
    }
    Save();
    NotifyWallet(CurrencyName(currencyType), -amount, balance);
    EventManager::Raise(EventName::UpdateCurrency);
    return balance;
}

// Pays and records the purchase in one step, or changes nothing and returns false. The callback
// must put what was bought into the record it is given, because the flush follows directly. An
// amount of 0 leaves the wallet alone but still runs the callback and the flush.
bool GameSaveManager::TrySpend(CurrencyType type, double amount,
                               const std::function<void(zb::GameSaveData&)>& record) {
    if (type == CurrencyType::IAP || !std::isfinite(amount) || amount < 0) {
        Log::Error("GameSaveManager.TrySpend: refused the amount " + std::to_string(amount));
        return false;
    }
    CurrencyData* c = FindCurrency(type);
    // Taken before the callback runs, so the balance reported below is worked out from this value
    // and not from a pointer the callback could have made stale by growing the list.
    const double balance = c ? c->Amount : 0.0;
    // Compares the exact stored value: 99.5 pays for a price of 99 but not for 100.
    if (balance < amount) return false;
    if (amount > 0) {
        if (!c) c = &GameSaveData.Currencies.emplace_back(CurrencyData{type, 0.0});
        c->Amount -= amount;
    }
    if (record) record(GameSaveData);
    // The payment and what it bought reach the disk together, before anyone can act on either.
    Save();
    Flush();
    NotifyWallet(CurrencyName(type), -amount, balance - amount);
    EventManager::Raise(EventName::UpdateCurrency);
    return true;
}

double GameSaveManager::GetCurrency(CurrencyType currencyType) {
    if (currencyType == CurrencyType::IAP) return 0.0;
    CurrencyData* c = FindCurrency(currencyType);
    if (!c) {
        // Reading a currency for the first time adds an empty entry, but does not mark the record
        // as changed.
        GameSaveData.Currencies.push_back({currencyType, 0.0});
        return 0.0;
    }
    // Read back through a 32-bit float; clamp first so the conversion is always defined.
    constexpr double fmax = std::numeric_limits<float>::max();
    // NaN needs its own test because std::clamp would return it unchanged.
    double a = std::isnan(c->Amount) ? 0.0 : std::clamp(c->Amount, -fmax, fmax);
    // Rounded down to whole units after the float conversion: 12.7 reads as 12, and 16777217 reads
    // as 16777216, the nearest float. The stored amount keeps its full precision.
    double v = std::floor(static_cast<double>(static_cast<float>(a)));
    return v < 0.0 ? 0.0 : v;
}

// --- keys ---

int32_t GameSaveManager::LogKeys() {
    Log::Info("GameSaveData.KeysForChests: " + std::to_string(GameSaveData.KeysForChests));
    return GameSaveData.KeysForChests;
}

// With three keys already held nothing is added, saved or reported.
int32_t GameSaveManager::AddKeyForChest() {
    if (GameSaveData.KeysForChests <= 2) {
        GameSaveData.KeysForChests += 1;
        Save();
        NotifyWallet("Keys", 1, GameSaveData.KeysForChests);
    }
    return LogKeys();
}

int32_t GameSaveManager::AddKeyForChest(int32_t keysNumber) {
    const int32_t before = GameSaveData.KeysForChests;
    // Summed in 64 bits so that a large argument cannot overflow before the clamp. With 2 keys,
    // adding 5 gives 7, which is clamped to 3, and the observer is told of the 1 key really
    // gained.
    int64_t k = int64_t(before) + keysNumber;
    GameSaveData.KeysForChests = int32_t(std::clamp<int64_t>(k, 0, GameSaveDataSanitizer::kMaxKeys));
    Save();
    NotifyWallet("Keys", GameSaveData.KeysForChests - before, GameSaveData.KeysForChests);
    return LogKeys();
}

int32_t GameSaveManager::UseKeyForChest() {
    return UseKeyForChest(1);
}

// Does not refuse when too few keys are held: using 3 with 1 left ends at 0 and reports a change
// of -1. A caller that must charge the full price has to check the count first.
int32_t GameSaveManager::UseKeyForChest(int32_t keysNumber) {
    const int32_t before = GameSaveData.KeysForChests;
    int64_t k = int64_t(before) - keysNumber;
    GameSaveData.KeysForChests = int32_t(std::clamp<int64_t>(k, 0, GameSaveDataSanitizer::kMaxKeys));
    Save();
    NotifyWallet("Keys", GameSaveData.KeysForChests - before, GameSaveData.KeysForChests);
    return LogKeys();
}

int32_t GameSaveManager::GetKeyForChest() {
    return LogKeys();
}

// --- skins ---

std::vector<SkinDataSave>* GameSaveManager::ListOf(SkinType skinType) {
    switch (skinType) {
        case SkinType::Weapon:
            return &GameSaveData.WeaponDataSaves;
        case SkinType::BodyForm:
            return &GameSaveData.BodyFormDataSaves;
        case SkinType::Hat:
            return &GameSaveData.HatDataSaves;
        case SkinType::Material:
            return &GameSaveData.MaterialDataSaves;
    }
    // Reached only by a number outside the enum; the callers turn it into an empty result.
    return nullptr;
}

// Gives a view into the record itself, so writes through it change the save, and it becomes
// invalid when the list is resized. For materials the wheel's entries at the end are left out: 12
// entries with 4 on the wheel give the first 8.
std::optional<std::span<SkinDataSave>> GameSaveManager::GetDataSaveByType(SkinType skinType) {
    std::vector<SkinDataSave>* list = ListOf(skinType);
    if (!list) return std::nullopt;
    std::span<SkinDataSave> all(*list);
    if (skinType != SkinType::Material) return all;
    size_t wheel = size_t(std::max(0, materialsCountInFortuneWheel));
    // A list no longer than the wheel's share gives an empty view instead of letting the
    // subtraction wrap.
    return all.first(all.size() > wheel ? all.size() - wheel : 0);
}

// The whole list, the wheel's materials included; UseSkin searches this one so that a wheel prize
// can be worn.
std::optional<std::span<SkinDataSave>> GameSaveManager::GetDataSaveByTypeAll(SkinType skinType) {
    std::vector<SkinDataSave>* list = ListOf(skinType);
    if (!list) return std::nullopt;
    return std::span<SkinDataSave>(*list);
}

// Searches the shorter view, so a material from the wheel gives null here.
SkinDataSave* GameSaveManager::GetSkinDataSaveByID(int id, SkinType skinType) {
    auto view = GetDataSaveByType(skinType);
    if (!view) return nullptr;
    for (SkinDataSave& s : *view)
        if (s.SkinID == id) return &s;
    return nullptr;
}

// Returns a reference into the record, so assigning to the result changes the worn skin.
int32_t& GameSaveManager::GetIDByType(SkinType skinType) {
    switch (skinType) {
        case SkinType::Weapon:
            return GameSaveData.CurrentWeaponID;
        case SkinType::BodyForm:
            return GameSaveData.CurrentBodyFormID;
        case SkinType::Hat:
            return GameSaveData.CurrentHatID;
        case SkinType::Material:
            return GameSaveData.CurrentMaterialID;
    }
    Log::Error("GetIDByType");
    return GameSaveData.CurrentMaterialID;
}

// Wears a skin and takes off the one worn before. Ownership and price are not checked, so a locked
// skin becomes worn as well. An unknown ID changes no skin, yet the record is still marked and the
// update event raised.
void GameSaveManager::UseSkin(int id, SkinType skinType) {
    SkinDataSave* entry = nullptr;
    if (auto all = GetDataSaveByTypeAll(skinType))
        for (SkinDataSave& s : *all)
            if (s.SkinID == id) {
                entry = &s;
                break;
            }
    if (entry) {
        // Raised before the state changes, so listeners still see the skin as locked. They must
        // not resize the skin lists, since entry points into one.
        if (entry->SkinState == SkinState::Lock) EventManager::Raise(EventName::BuyNewSkin);
        int32_t& current = GetIDByType(skinType);
        std::vector<SkinDataSave>& list = *ListOf(skinType);
        // The current ID serves as an index here, which holds because the sanitizer and the
        // initial fill keep SkinID equal to the position. The Use test keeps a locked entry from
        // being unlocked by accident, as with hat 0 while no hat is worn. Choosing the skin
        // already worn sets it to Unlock and then back to Use below.
        if (current >= 0 && size_t(current) < list.size() &&
            list[size_t(current)].SkinState == SkinState::Use)
            list[size_t(current)].SetState(SkinState::Unlock);
        current = id;
        entry->SetState(SkinState::Use);
    }
    Save();
    CallProperUpdateEventByType(skinType);
}

// Shows a skin by changing the record only while the update event is raised. Listeners must read
// the skin during that event, as the old values return right after it. Meanwhile the skin really
// worn keeps its Use state too, so the current ID is what tells them apart. The lists must not be
// resized by a listener.
void GameSaveManager::TryOnSkin(int id, SkinType skinType) {
    SkinDataSave* entry = GetSkinDataSaveByID(id, skinType);
    if (!entry) return;
    int32_t& current = GetIDByType(skinType);
    const SkinState oldState = entry->SkinState;
    const int32_t oldId = current;
    entry->SetState(SkinState::Use);
    current = id;
    CallProperUpdateEventByType(skinType);
    // Put back even if a listener saved meanwhile: a try-on never reaches the file.
    entry->SetState(oldState);
    current = oldId;
}

void GameSaveManager::CallProperUpdateEventByType(SkinType skinType) {
    switch (skinType) {
        case SkinType::Weapon:
            EventManager::Raise(EventName::UpdateWeaponSkin);
            return;
        case SkinType::BodyForm:
            EventManager::Raise(EventName::UpdateBodyFormSkin);
            return;
        case SkinType::Hat:
            EventManager::Raise(EventName::UpdateHatSkin);
            return;
        case SkinType::Material:
            EventManager::Raise(EventName::UpdateMaterialSkin);
            return;
    }
    // A type outside the enum refreshes all four kinds.
    EventManager::Raise(EventName::UpdateWeaponSkin);
    EventManager::Raise(EventName::UpdateBodyFormSkin);
    EventManager::Raise(EventName::UpdateHatSkin);
    EventManager::Raise(EventName::UpdateMaterialSkin);
}

// Goes through the full lists, so the wheel's materials are unlocked too. Worn skins keep Use,
// otherwise the current IDs would point at entries no longer marked as worn.
void GameSaveManager::UnlockAllSkins() {
    for (auto* list : {&GameSaveData.WeaponDataSaves, &GameSaveData.BodyFormDataSaves,
                       &GameSaveData.HatDataSaves, &GameSaveData.MaterialDataSaves})
        for (SkinDataSave& s : *list)
            if (s.SkinState != SkinState::Use) s.SetState(SkinState::Unlock);
    // Written now so a pack granted just before the game ends is not lost.
    SaveNow();
}

// Returns all locked entries in list order; the choice among them is left to the caller. Materials
// of the wheel are not included. The pointers lead into the record and are valid only until the
// list is resized.
std::vector<SkinDataSave*> GameSaveManager::GetRandomLockSkinDataSaveByType(SkinType skinType) {
    std::vector<SkinDataSave*> out;
    if (auto view = GetDataSaveByType(skinType))
        for (SkinDataSave& s : *view)
            if (s.SkinState == SkinState::Lock) out.push_back(&s);
    return out;
}

// --- town ---

int32_t GameSaveManager::GetMetaBuildingStateId(int32_t id) const {
    for (const MetaDataSave& m : GameSaveData.MetaDataSaves)
        if (m.MetaBuildingId == id) return m.MetaBuildingStateId;
    // An unknown building reads as 0, the state FillInitialEntries gives to new ones.
    return 0;
}

// An unknown ID is ignored without a save. The state is stored unchecked, and one outside 0 to
// kMaxMetaBuildingState would be reset to 0 by the sanitizer at the next load.
void GameSaveManager::SetMetaBuildingStateId(int32_t id, int32_t stateId) {
    for (MetaDataSave& m : GameSaveData.MetaDataSaves)
        if (m.MetaBuildingId == id) {
            m.MetaBuildingStateId = stateId;
            Save();
            return;
        }
}

void GameSaveManager::AddCoinsIncomeValue(double amount) {
    GameSaveData.CoinsIncomeValuePerMin += amount;
    Save();
}

void GameSaveManager::AddGemsIncomeValue(double amount) {
    GameSaveData.GemsIncomeValuePerMin += amount;
    Save();
}

void GameSaveManager::AddAccumulatedCoins(double amount) {
    GameSaveData.AccumulatedCoins += amount;
    Save();
}

void GameSaveManager::AddAccumulatedGems(double amount) {
    GameSaveData.AccumulatedGems += amount;
    Save();
}

// Lets a caller change several fields under a single save mark.
void GameSaveManager::ChangeTown(const std::function<void(zb::GameSaveData&)>& change) {
    if (change) change(GameSaveData);
    Save();
}

// Adds income without setting the changed flag, so steady accrual does not cause a write each
// frame. It reaches the file with the next save of anything else, or through SaveTownIncome or
// Flush. If either amount is not finite, neither is added.
void GameSaveManager::AccrueTownIncome(double coins, double gems) {
    if (!std::isfinite(coins) || !std::isfinite(gems)) return;
    GameSaveData.AccumulatedCoins += coins;
    GameSaveData.AccumulatedGems += gems;
    _townIncomeUnsaved = true;
}

void GameSaveManager::SaveTownIncome() {
    if (_townIncomeUnsaved) Save();
}

// Moves the stored income into the wallet, scaled by the multiplier: 120 coins at 2 pay 240 and
// leave 0 stored. A multiplier of 0 empties the store and pays nothing, while a negative or
// non-finite one leaves everything as it was.
GameSaveManager::TownClaim GameSaveManager::ClaimAccumulatedIncome(double multiplier) {
    if (!std::isfinite(multiplier) || multiplier < 0) return {};
    const TownClaim paid{GameSaveData.AccumulatedCoins * multiplier,
                         GameSaveData.AccumulatedGems * multiplier};
    // Looks the currency up anew for each payment, because adding a missing one may move the list
    // and would leave an earlier pointer stale.
    auto pay = [this](CurrencyType type, double amount) -> double {
        if (CurrencyData* c = FindCurrency(type)) return c->Amount += amount;
        GameSaveData.Currencies.push_back({type, amount});
        return amount;
    };
    const double coins = pay(CurrencyType::Soft, paid.coins);
    const double gems = pay(CurrencyType::Hard, paid.gems);
    GameSaveData.AccumulatedCoins = 0;
    GameSaveData.AccumulatedGems = 0;
    Save();
    // Both balances are final and the store is empty before anyone is told, so observers and
    // listeners do not see a half-paid claim.
    NotifyWallet("Soft", paid.coins, coins);
    NotifyWallet("Hard", paid.gems, gems);
    EventManager::Raise(EventName::UpdateCurrency);
    return paid;
}

// --- levels ---

void GameSaveManager::UpdateLevelCounters() {
    int32_t t = 0, s = 0;
    if (levelManager) {
        t = levelManager->TutorialLevelCount();
        s = levelManager->StartingLevelCount();
    } else {
        Log::Error(
            "GameSaveManager: no LevelManager bound; level counters use no tutorial or starting levels");
    }
    const int32_t overall = GameSaveData.OverallLevel;
    // The overall level fills the tutorial levels first and the starting levels after them. With 3
    // tutorial and 10 starting levels, an overall level of 5 gives 3 and 2.
    GameSaveData.TutorialLevel = std::min(overall, t);
    GameSaveData.StartingLevel = std::min(overall - t, s);
}

void GameSaveManager::IncreaseLevel() {
    // Bounded, so the level the player sees (one more) never overflows.
    if (GameSaveData.OverallLevel < GameSaveDataSanitizer::kMaxLevel) GameSaveData.OverallLevel += 1;
    UpdateLevelCounters();
    SaveNow();
}

void GameSaveManager::DecreaseLevel() {
    // At level 0 the result stays 0, but the counters are still worked out again and saved.
    GameSaveData.OverallLevel = std::max(GameSaveData.OverallLevel - 1, 0);
    UpdateLevelCounters();
    SaveNow();
}

// Starts over with a default record, so balances, keys and levels are gone, and refills the lists
// from the catalogue as a first start does. Views and pointers into the old lists must not be used
// afterwards.
void GameSaveManager::Reset() {
    GameSaveData = zb::GameSaveData{};
    FillInitialEntries();
    SaveNow();
}

}  // namespace zb
