#pragma once
#include <cstdint>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace zb {

class GameStateManager;
class LevelProgressUI;
class LevelStage;
class UIFacade;

/// The stage sequencer of a level (one per level, on its root): wakes the current stage's
/// enemies, counts enemy deaths against the stage's target, shows the next zipline when a stage
/// is cleared and wins the level (or shows the gold enemy) after the last one.
class StagesController : public Component {
public:
    static constexpr const char* ContentParentTag = "ContentParent";
    /// A level has at most this many stages; deaths on a later index complete nothing.
    static constexpr int32_t MaxStages = 4;

    /// The gameplay screen's stage progress is reached through it (none: not shown).
    UIFacade* _uIFacade = nullptr;
    GameStateManager* _gameStateManager = nullptr;
    /// The stages in playing order.
    std::vector<Ref<LevelStage>> _activeLevelStages;
    /// The level's hero: its controller and skin controller components (level data).
    Ref<Component> _playerController;
    Ref<Component> _playerSkinController;
    Ref<GameObject> _contentParent;
    std::vector<int32_t> _enemyCountOnStages;
    int32_t _currentLevelStage = 0;
    int32_t _countDeathEnemy = 0;
    /// Every enemy count of every stage is multiplied by it.
    int32_t EnemyMultiplier = 1;

    Component* PlayerController() const { return _playerController.get(); }
    Component* PlayerSkinController() const { return _playerSkinController.get(); }
    GameObject* ContentParent() const { return _contentParent.get(); }
    void ContentParent(GameObject* parent) { _contentParent = parent; }

    void Construct(GameStateManager* gameStateManager, UIFacade* uIFacade);
    void Inject(const Container& container) override;
    /// Hands itself to every stage, finds the content parent, subscribes to EnemyDeath.
    void Awake() override;
    /// Init, the progress layout, then wakes stage 0.
    void Start() override;

    /// Each stage's target: EnemyMultiplier × its enemy counts.
    void Init();
    void ActiveCurrentEnemyStage();
    /// Activates the current stage's enemies one by one, 0.1 to 0.3 s apart.
    Routine EnemyActivating();
    void CurrentStageComplete();
    /// The hero boarded the next zipline: the current stage's walls go off, the boarded zipline
    /// is switched off and the next stage becomes current.
    void ActivatedCurrentZipline();
    /// EnemyDeath handler.
    void CheckStageCompete();
    void EnableEnemyGold();

    int32_t StageCount() const { return static_cast<int32_t>(_activeLevelStages.size()); }
    LevelStage* CurrentStage() const;

private:
    LevelStage* StageAt(int32_t index) const;
    /// The gameplay screen's stage progress, or nullptr.
    zb::LevelProgressUI* LevelProgressUI() const;
};

}  // namespace zb
