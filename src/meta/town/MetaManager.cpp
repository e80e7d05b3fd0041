/*
 * Runs the town: the selected lot, purchases, the id of the next lot to build, income and the
 * conditions for the video offer. Awake hands lots and buttons their reference to this manager,
 * and Start relies on it to repair the income and restore the lots. A purchase changes the save
 * record first, then the model, the next-lot id and the screen. Update turns the saved per-minute
 * income into regular payouts.
 */
#include "src/meta/town/MetaManager.h"

#include <cmath>
#include <string>

#include "engine/inject/Container.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/channel/OstrelManager.h"
#include "src/core/EventManager.h"
#include "src/meta/town/MetaBuilding.h"
#include "src/meta/town/MetaConstructionObject.h"
#include "src/meta/town/MetaScreen.h"
#include "src/meta/town/SelectItemButton.h"
#include "src/meta/town/TownBuilder.h"
#include "src/save/CurrencyType.h"
#include "src/save/GameSaveManager.h"
#include "src/save/PrefKeys.h"
#include "src/ui/UIScale.h"

namespace zb {

void MetaManager::Construct(zb::GameSaveManager* gameSaveManager) {
    _gameSaveManager = gameSaveManager;
}

void MetaManager::Inject(const Container& container) {
    Construct(container.TryResolve<zb::GameSaveManager>());
}

Prefs* MetaManager::prefs() const {
    return world().services().TryResolve<Prefs>();
}

int MetaManager::TutorialMetaBuildingId() const {
    const Prefs* p = prefs();
    // Without a preference store the id reads as its default.
    return p ? PrefKeys::TutorialMetaBuildingId.Get(*p) : PrefKeys::TutorialMetaBuildingId.defaultValue;
}

void MetaManager::SetTutorialMetaBuildingId(int id) {
    if (Prefs* p = prefs()) PrefKeys::TutorialMetaBuildingId.Set(*p, id);
}

void MetaManager::SetCurrentSelectMetaBuilding(MetaBuilding* lot) {
    _currentSelectMetaBuilding = lot;
}

MetaBuilding* MetaManager::Lot(int id) const {
    MetaBuilding* found = nullptr;
    // Scans to the end, so the last lot with the id is returned, or nullptr if there is none.
    for (const Ref<MetaBuilding>& lot : _metaBuildings)
        if (lot && lot->ID() == id) found = lot.get();
    return found;
}

int MetaManager::CurrentLevel() const {
    // Turns the stored value into a level counted from 1: an OverallLevel of 7 is level 8. Without
    // a save it is level 1.
    return _gameSaveManager ? _gameSaveManager->GameSaveData.OverallLevel + 1 : 1;
}

void MetaManager::Awake() {
    // Must be done before Start: IncomeOf reaches the price table through this reference, and
    // RepairIncome would otherwise find zero income for the lots.
    for (const Ref<MetaBuilding>& lot : _metaBuildings)
        if (lot) lot->MetaManager = this;
    for (const Ref<SelectItemButton>& button : _selectItemButtons)
        if (button) button->MetaManager = this;
    EventManager::Subscribe(EventName::LevelLoaded, this, &MetaManager::SaveIncome);
}

void MetaManager::Start() {
    // Works from the state ids in the save, not from the lots' own states, so it can run before
    // they are restored.
    RepairIncome();
    UpdateBuildingDate();
    // Restoring comes after UpdateBuildingDate, so the saved state has the last word on which
    // model a lot shows.
    for (const Ref<MetaBuilding>& lot : _metaBuildings)
        if (lot)
            lot->StartFromSave(_gameSaveManager ? _gameSaveManager->GetMetaBuildingStateId(lot->ID()) : 0);
    SetTownShown(false);
}

void MetaManager::RepairIncome() {
    if (!_gameSaveManager) return;
    // The stored income is a cache of the lots' states; recompute it so it cannot drift.
    double coins = 0, gems = 0;
    for (const Ref<MetaBuilding>& lot : _metaBuildings) {
        if (!lot) continue;
        const int32_t id = _gameSaveManager->GetMetaBuildingStateId(lot->ID());
        // An id that is no known state adds nothing to the totals.
        if (!IsMetaBuildingState(id)) continue;
        const MetaBuilding::Income income = lot->IncomeOf(MetaBuildingState(id));
        coins += income.coins;
        gems += income.gems;
    }
    const auto& d = _gameSaveManager->GameSaveData;
    // Sums of doubles can differ by rounding, so a gap below 1e-9 counts as equal and causes no
    // warning or save.
    if (std::fabs(d.CoinsIncomeValuePerMin - coins) < 1e-9 &&
        std::fabs(d.GemsIncomeValuePerMin - gems) < 1e-9)
        return;
    Log::Warning("MetaManager: the stored town income (" + std::to_string(d.CoinsIncomeValuePerMin) +
                 " coins, " + std::to_string(d.GemsIncomeValuePerMin) +
                 " gems per minute) did not match the lots; set to " + std::to_string(coins) + " and " +
                 std::to_string(gems));
    _gameSaveManager->ChangeTown([&](GameSaveData& r) {
        r.CoinsIncomeValuePerMin = coins;
        r.GemsIncomeValuePerMin = gems;
    });
}

void MetaManager::SaveIncome() {
    if (_gameSaveManager) _gameSaveManager->SaveTownIncome();
}

void MetaManager::Update() {
    RewardsAccumulation();
}

void MetaManager::EnsurePictures() {
    TownBuilder::DrawPictures(*this);
}

void MetaManager::SetTownShown(bool shown, float delay) {
    // A pending delayed hide is cancelled first; otherwise it would switch off a town that has
    // been shown again in the meantime.
    StopRoutine(_hideTown);
    // The delay applies to hiding only; showing is immediate.
    if (!shown && delay > 0) {
        _hideTown = StartRoutine(HideTownLater(delay));
        return;
    }
    if (townVisuals && townVisuals->activeSelf() != shown) townVisuals->SetActive(shown);
}

Routine MetaManager::HideTownLater(float delay) {
    co_await Wait(delay);
    SetTownShown(false);
}

void MetaManager::UpdateBuildingDate() {
    const int next = TutorialMetaBuildingId();
    for (const Ref<MetaBuilding>& lot : _metaBuildings) {
        if (!lot) continue;
        const int id = lot->ID();
        // With next = 2, lot 2 gets the marker, lots 0 and 1 keep their buildings, lots from 2 up
        // show empty plots, and the select buttons of lots 0 to 2 are active.
        if (id == next)
            lot->ActivateBuildingArea();
        else
            lot->DeactivateBuildingArea();
        // A lot not built yet shows its empty plot (the next one with its marker around it).
        if (id >= next &&
            (lot->CurrentState() != MetaBuildingState::NotBuilt || !lot->_currentConstructionObject)) {
            // Clearing also sets the state back to NotBuilt, and the update then looks for the
            // model of that state.
            lot->ClearCurrentConstructionObject();
            lot->UpdateCurrentConstructionObject();
        }
        for (const Ref<SelectItemButton>& button : _selectItemButtons)
            if (button && button->BuildingId() == id) button->SetActiveButton(id <= next);
    }
}

void MetaManager::SelectMetaBuilding(int id) {
    // Selecting the same lot again does nothing, so its buy buttons are not reopened.
    if (_currentSelectMetaBuilding && _currentSelectMetaBuilding->ID() == id) return;
    // An unknown id keeps the earlier selection, whose buy buttons are then opened.
    if (MetaBuilding* lot = Lot(id)) _currentSelectMetaBuilding = lot;
    // With nothing selected the buy buttons simply stay hidden.
    if (_currentSelectMetaBuilding && _metaScreen) _metaScreen->OpenBuyButtons(*_currentSelectMetaBuilding);
}

void MetaManager::Tip(const char* text) {
    if (OstrelManager* channel = OstrelManager::instance.get()) channel->ShowTip(text);
}

void MetaManager::AdvanceNextLot(const MetaBuilding& lot) {
    const int next = TutorialMetaBuildingId();
    // Only building the next lot moves the id; changing the variant of an earlier lot does not. In
    // a town of 5 lots, building lot 4 moves it to 5, which matches no lot and ends the offers.
    if (lot.ID() != next || next >= LotCount()) return;
    // The id must move before the refresh: UpdateBuildingDate clears lots from that id upwards, so
    // the lot just built would fall back to its empty plot.
    SetTutorialMetaBuildingId(next + 1);
    UpdateBuildingDate();
}

void MetaManager::RefreshScreen(MetaBuilding& lot) {
    if (!_metaScreen) return;
    _metaScreen->UpdateIncomePanel();
    _metaScreen->UpdatePurchasedUI(lot);
}

void MetaManager::BuyMetaBuildingButton(MetaBuildingState state) {
    MetaBuilding* lot = _currentSelectMetaBuilding.get();
    if (!lot || !_gameSaveManager || state == MetaBuildingState::NotBuilt) return;
    MetaConstructionObject* variant = lot->GetConstructionObjectByState(state);
    // The lot's state, its income and (for a first build) the payment are one change and one save.
    auto record = [lot, state](GameSaveData& r) {
        lot->RemoveIncomeFromCurrentConstructionObject(r);
        lot->AddIncomeFromCurrentConstructionObject(state, r);
        for (MetaDataSave& m : r.MetaDataSaves)
            if (m.MetaBuildingId == lot->ID()) {
                m.MetaBuildingStateId = int32_t(state);
                break;
            }
    };

    // A variant bought before is switched to free of charge and without the celebration.
    if (variant && variant->IsPurchased()) {
        _gameSaveManager->ChangeTown(record);
        lot->SetCurrentConstructionObject(state, true);
        // Does nothing unless the id still points at this lot, as it can when the game stopped
        // after the save but before the id moved.
        AdvanceNextLot(*lot);
        RefreshScreen(*lot);
        return;
    }

    const MetaConfig::BuildingSettings* price = _metaConfig->GetBuildingSettingsByID(lot->ID());
    bool paid = false;
    switch (state) {
        case MetaBuildingState::BuildingForCoins:
            // The record change travels with the payment instead of following it. A missing price
            // counts as not paid, and the return comes before the model, the preference or the
            // next-lot id is touched.
            paid = price && _gameSaveManager->TrySpend(CurrencyType::Soft, price->PriceInCoins(), record);
            if (!paid) return Tip(NotEnoughCoinsTip);
            break;
        case MetaBuildingState::BuildingForGems:
            paid = price && _gameSaveManager->TrySpend(CurrencyType::Hard, price->PriceInGems(), record);
            if (!paid) return Tip(NotEnoughGemsTip);
            break;
        case MetaBuildingState::BuildingForAd:
            // Nothing is charged here; callers ask for this variant from the ad callback.
            _gameSaveManager->ChangeTown(record);
            break;
        case MetaBuildingState::NotBuilt:
            return;
    }
    if (_metaScreen && !_metaScreen->IsClaimButtonActive()) _metaScreen->ActivateClaimButton();
    lot->SetCurrentConstructionObject(state, false);
    // Needed because a later switch overwrites the lot's single saved state, and this variant must
    // still count as bought.
    if (variant) variant->SetIsPurchased(true);
    // Comes after the model is set, so the refresh inside already sees the finished lot.
    AdvanceNextLot(*lot);
    RefreshScreen(*lot);
}

bool MetaManager::CheckCanShowMetaGet() {
    // Only while a lot is left to build.
    if (TutorialMetaBuildingId() >= LotCount()) return false;
    OstrelManager* channel = OstrelManager::instance.get();
    if (!channel || !channel->CheckAdReady(AdPlacement)) return false;
    const int level = CurrentLevel();
    // Lets one level in three through above OfferFromLevel: with a remainder of 2, levels 8, 11
    // and 14 fit, while 9 and 10 do not.
    return level > OfferFromLevel && level % 3 == OfferLevelRemainder;
}

Sprite MetaManager::GetRandomIcon() const {
    const MetaBuilding* lot = Lot(TutorialMetaBuildingId());
    // When the id is past the last lot there is no picture to give, and the sprite is empty.
    return lot ? lot->ConstructionObjectForAdIcon() : Sprite{};
}

void MetaManager::RewardsAccumulation() {
    if (!_gameSaveManager) return;
    const GameSaveData& d = _gameSaveManager->GameSaveData;
    // With no income the timer stands still as well, so it does not build up time towards a
    // payout.
    if (d.CoinsIncomeValuePerMin == 0 && d.GemsIncomeValuePerMin == 0) return;
    accumulationTime += time().deltaTime;
    if (accumulationTime < accumulationPeriod) return;
    accumulationTime = 0;
    // Each payout is a sixtieth of the per-minute rate: 120 coins per minute gives 2. That adds up
    // to the full rate when accumulationPeriod is one second, so the divisor and the period must
    // be changed together.
    _gameSaveManager->AccrueTownIncome(d.CoinsIncomeValuePerMin / 60.0, d.GemsIncomeValuePerMin / 60.0);
    if (_metaScreen) _metaScreen->UpdateAccumulatedReward();
}

}  // namespace zb
