#pragma once
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Sprite.h"
#include "src/meta/town/MetaBuildingState.h"

namespace zb {

class MetaConstructionObject;
class MetaManager;
class ParticleSystem;
struct GameSaveData;

/// One building lot of the town: its variant models (the empty lot and the coin, gem and video
/// buildings), the marker shown while it is the next to build, and the celebration of a first build.
class MetaBuilding : public Component {
public:
    int32_t _id = 0;
    /// The variants' pictures for the buy buttons (drawn from the models).
    Sprite _constructionObjectForCoinsIcon, _constructionObjectForGemsIcon, _constructionObjectForAdIcon;
    MetaBuildingState _currentState = MetaBuildingState::NotBuilt;
    Ref<GameObject> _buildingArea;
    std::vector<Ref<MetaConstructionObject>> _constructionObjects;
    std::vector<Ref<ParticleSystem>> _buildingSuccessfulParticleSystems;
    Ref<MetaConstructionObject> _currentConstructionObject;
    /// Set by the town controller when it wakes.
    Ref<zb::MetaManager> MetaManager;

    int32_t ID() const { return _id; }
    MetaBuildingState CurrentState() const { return _currentState; }
    const Sprite& ConstructionObjectForCoinsIcon() const { return _constructionObjectForCoinsIcon; }
    const Sprite& ConstructionObjectForGemsIcon() const { return _constructionObjectForGemsIcon; }
    const Sprite& ConstructionObjectForAdIcon() const { return _constructionObjectForAdIcon; }

    /// The lot's first frame: the stored state (0..3; others ignored) becomes current and is shown.
    void StartFromSave(int32_t storedStateId);

    MetaConstructionObject* GetConstructionObjectByState(MetaBuildingState state) const;
    /// Shows the model of the current state, hides the others.
    void UpdateCurrentConstructionObject();
    /// Hides the marker and shows the model of `state`; a first build (not purchased) celebrates.
    void SetCurrentConstructionObject(MetaBuildingState state, bool isPurchased);
    void ClearCurrentConstructionObject();
    void ActivateBuildingArea();
    void DeactivateBuildingArea();

    /// Income per minute a variant of this lot yields: coins for the coin and video variants,
    /// gems for the gem variant, nothing for the empty lot or a lot the table lacks.
    struct Income {
        double coins = 0;
        double gems = 0;
    };
    Income IncomeOf(MetaBuildingState state) const;
    /// Adds the income of `state` to the stored per-minute values of `record`.
    void AddIncomeFromCurrentConstructionObject(MetaBuildingState state, GameSaveData& record) const;
    /// Takes the current state's income off `record`.
    void RemoveIncomeFromCurrentConstructionObject(GameSaveData& record) const;
};

}  // namespace zb
