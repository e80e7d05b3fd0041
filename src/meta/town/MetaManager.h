#pragma once
#include <memory>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Sprite.h"
#include "src/meta/town/MetaBuildingState.h"
#include "src/meta/town/MetaConfig.h"

namespace zb {

class GameSaveManager;
class MetaBuilding;
class MetaScreen;
class Prefs;
class SelectItemButton;

/// The town's controller: which lot is next (the preference "TutorialMetaBuildingId"), what the
/// player selected, building and switching variants, and the income tick. One in the game scene.
///
/// The income gathers in memory and is written with the next save: a claim, a level load, pause
/// and quit (GameSaveManager::Flush), or any other change of the record.
class MetaManager : public Component {
public:
    static constexpr const char* AdPlacement = "dj_mfzs";
    static constexpr const char* NotEnoughCoinsTip = "金币不足";
    static constexpr const char* NotEnoughGemsTip = "钻石不足";
    /// The build-next-lot offer shows on levels above this one …
    static constexpr int OfferFromLevel = 6;
    /// … whose number leaves this remainder divided by three (8, 11, 14 …).
    static constexpr int OfferLevelRemainder = 2;

    std::vector<Ref<SelectItemButton>> _selectItemButtons;
    std::vector<Ref<MetaBuilding>> _metaBuildings;
    Ref<zb::MetaScreen> _metaScreen;
    std::shared_ptr<const zb::MetaConfig> _metaConfig = std::make_shared<zb::MetaConfig>();
    Ref<MetaBuilding> _currentSelectMetaBuilding;
    float accumulationPeriod = 1;  ///< scaled seconds per income tick
    float accumulationTime = 0;
    /// The town's models and scenery: drawn only while the town is looked at.
    Ref<GameObject> townVisuals;

    void Construct(zb::GameSaveManager* gameSaveManager);
    void Inject(const Container& container) override;
    zb::GameSaveManager* GameSaveManager() const { return _gameSaveManager; }
    const zb::MetaConfig& MetaConfig() const { return *_metaConfig; }

    int TutorialMetaBuildingId() const;
    void SetTutorialMetaBuildingId(int id);
    MetaBuilding* CurrentSelectMetaBuilding() const { return _currentSelectMetaBuilding.get(); }
    void SetCurrentSelectMetaBuilding(MetaBuilding* lot);

    /// Gives every lot and select button this controller; saves gathered income on level loads.
    void Awake() override;
    /// Repairs the stored income from the lots' states, shows the lots (UpdateBuildingDate, then
    /// each lot's stored state) and hides the town until it is looked at.
    void Start() override;
    void Update() override;

    /// Selects the lot `id` and shows its buy buttons; the same lot again, or an id no lot has,
    /// changes nothing.
    void SelectMetaBuilding(int id);
    /// Builds, or switches to, `state` on the selected lot. The video variant's caller has shown
    /// the video first.
    void BuyMetaBuildingButton(MetaBuildingState state);
    /// Shows, hides and enables the lots from the next lot to build.
    void UpdateBuildingDate();
    /// The build-next-lot offer may open: a lot is left, a video is ready, and the level fits.
    bool CheckCanShowMetaGet();
    /// The video variant's picture of the next lot; an empty sprite when every lot is built.
    Sprite GetRandomIcon() const;
    /// The income tick (every frame): one sixtieth of the per-minute income per period of scaled
    /// time; the time left over a period is dropped.
    void RewardsAccumulation();

    /// Draws the variants' pictures from their models the first time they are needed.
    void EnsurePictures();
    /// Draws the town or not (the town screen shows it while open). A hide may wait `delay`
    /// scaled seconds (the camera is still turning away); showing cancels it.
    void SetTownShown(bool shown, float delay = 0);
    int LotCount() const { return static_cast<int>(_metaBuildings.size()); }
    MetaBuilding* Lot(int id) const;

private:
    void Tip(const char* text);
    void AdvanceNextLot(const MetaBuilding& lot);
    void RepairIncome();
    void SaveIncome();
    void RefreshScreen(MetaBuilding& lot);
    int CurrentLevel() const;
    Prefs* prefs() const;

    Routine HideTownLater(float delay);

    zb::GameSaveManager* _gameSaveManager = nullptr;
    RoutineHandle _hideTown;
};

}  // namespace zb
