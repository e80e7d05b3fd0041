/*
 * Switches one lot between its variant models and works out what a variant earns. StartFromSave
 * sets the state at startup, and purchases later go through SetCurrentConstructionObject; both
 * keep the current state and the current model in step. The income methods only edit the record
 * they are given, and the town manager decides when that record is changed and saved.
 */
#include "src/meta/town/MetaBuilding.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "src/meta/town/MetaConfig.h"
#include "src/meta/town/MetaConstructionObject.h"
#include "src/meta/town/MetaManager.h"
#include "src/save/GameSaveData.h"

namespace zb {

void MetaBuilding::StartFromSave(int32_t storedStateId) {
    // An integer outside the enum leaves the state as it was, which is NotBuilt on a fresh lot.
    if (IsMetaBuildingState(storedStateId)) _currentState = MetaBuildingState(storedStateId);
    UpdateCurrentConstructionObject();
}

MetaConstructionObject* MetaBuilding::GetConstructionObjectByState(MetaBuildingState state) const {
    for (const Ref<MetaConstructionObject>& o : _constructionObjects)
        if (o && o->MetaBuildingState == state) return o.get();
    return nullptr;
}

void MetaBuilding::UpdateCurrentConstructionObject() {
    for (const Ref<MetaConstructionObject>& o : _constructionObjects) {
        if (!o) continue;
        if (o->MetaBuildingState == _currentState) {
            // The old model is hidden before the pointer moves on, since afterwards nothing here
            // would refer to it as the current one.
            if (_currentConstructionObject && _currentConstructionObject != o)
                _currentConstructionObject->Hide();
            _currentConstructionObject = o;
            o->Show();
        } else {
            o->Hide();
        }
    }
}

void MetaBuilding::SetCurrentConstructionObject(MetaBuildingState state, bool isPurchased) {
    DeactivateBuildingArea();
    for (const Ref<MetaConstructionObject>& o : _constructionObjects) {
        if (!o || o->MetaBuildingState != state) continue;
        // Clearing has to come before the two assignments: it resets the state to NotBuilt and
        // drops the pointer, so running it later would wipe the new values.
        ClearCurrentConstructionObject();
        _currentState = state;
        _currentConstructionObject = o;
        o->Show();
        // A variant bought earlier is only switched to, so the effects play for a first build
        // alone.
        if (!isPurchased)
            for (const Ref<ParticleSystem>& fx : _buildingSuccessfulParticleSystems)
                if (fx) fx->Play();
    }
}

void MetaBuilding::ClearCurrentConstructionObject() {
    // With no current model it returns early, and the state is left untouched too.
    if (!_currentConstructionObject) return;
    _currentConstructionObject->Hide();
    _currentConstructionObject = nullptr;
    _currentState = MetaBuildingState::NotBuilt;
}

void MetaBuilding::ActivateBuildingArea() {
    if (_buildingArea) _buildingArea->SetActive(true);
}

void MetaBuilding::DeactivateBuildingArea() {
    if (_buildingArea) _buildingArea->SetActive(false);
}

MetaBuilding::Income MetaBuilding::IncomeOf(MetaBuildingState state) const {
    const MetaConfig* config = MetaManager ? &MetaManager->MetaConfig() : nullptr;
    const MetaConfig::BuildingSettings* s = config ? config->GetBuildingSettingsByID(_id) : nullptr;
    // No manager or no table entry for this lot counts as zero income, so callers need no check of
    // their own.
    if (!s) return {};
    switch (state) {
        case MetaBuildingState::BuildingForCoins:
        case MetaBuildingState::BuildingForAd:
            return {s->CoinsIncomePerMin(), 0};
        case MetaBuildingState::BuildingForGems:
            return {0, s->GemsIncomePerMin()};
        case MetaBuildingState::NotBuilt:
            break;
    }
    return {};
}

void MetaBuilding::AddIncomeFromCurrentConstructionObject(MetaBuildingState state,
                                                          GameSaveData& record) const {
    const Income income = IncomeOf(state);
    record.CoinsIncomeValuePerMin += income.coins;
    record.GemsIncomeValuePerMin += income.gems;
}

void MetaBuilding::RemoveIncomeFromCurrentConstructionObject(GameSaveData& record) const {
    // Uses the state the lot has now, so it must run before SetCurrentConstructionObject changes
    // it. For example, going from a coin variant worth 12 per minute to a gem variant worth 2
    // takes 12 off the coins here, and the add step then puts 2 on the gems.
    const Income income = IncomeOf(_currentState);
    record.CoinsIncomeValuePerMin -= income.coins;
    record.GemsIncomeValuePerMin -= income.gems;
}

}  // namespace zb
