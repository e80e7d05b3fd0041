/*
 * Runs a level's stages in order by counting deaths. Start computes a target for each stage and
 * wakes the current stage's enemies; each EnemyDeath event then raises one shared counter, and
 * reaching the target opens the next zipline or ends the level. Clearing a stage does not advance
 * the index: that waits for ActivatedCurrentZipline, so the cleared stage stays current until
 * then. Awake must run before Init, because it sizes the list that Init fills.
 */
#include "src/gameplay/world/StagesController.h"

#include "engine/inject/Container.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "src/core/EventManager.h"
#include "src/core/GameStateManager.h"
#include "src/gameplay/enemies/Enemy.h"
#include "src/gameplay/world/EnemyStage.h"
#include "src/gameplay/world/LevelStage.h"
#include "src/gameplay/world/Zipline.h"
#include "src/ui/UIFacade.h"
#include "src/ui/hud/GameplayScreen.h"
#include "src/ui/hud/LevelProgressUI.h"

namespace zb {

void StagesController::Construct(GameStateManager* gameStateManager, UIFacade* uIFacade) {
    _gameStateManager = gameStateManager;
    _uIFacade = uIFacade;
}

void StagesController::Inject(const Container& container) {
    Construct(container.TryResolve<GameStateManager>(), container.TryResolve<UIFacade>());
}

void StagesController::Awake() {
    for (const Ref<LevelStage>& stage : _activeLevelStages)
        if (stage) stage->StagesController = this;
    // Without a tagged object, a content parent that was set earlier is kept.
    if (GameObject* parent = scene().FindWithTag(ContentParentTag)) _contentParent = parent;
    _enemyCountOnStages.assign(_activeLevelStages.size(), 0);
    EventManager::Subscribe(EventName::EnemyDeath, this, &StagesController::CheckStageCompete);
}

void StagesController::Start() {
    Init();
    if (zb::LevelProgressUI* progress = LevelProgressUI()) progress->SetActiveStageUI(StageCount());
    ActiveCurrentEnemyStage();
}

void StagesController::Init() {
    for (size_t i = 0; i < _activeLevelStages.size(); ++i) {
        // With a multiplier of 2, a stage of 3 green and 1 red enemies gets a target of 8. An
        // empty handle gets 0, which keeps the indices of both lists in step.
        const LevelStage* s = _activeLevelStages[i].get();
        _enemyCountOnStages[i] = s ? EnemyMultiplier * (s->EnemyGreenCount + s->EnemyPinkCount +
                                                        s->EnemyPurpleCount + s->EnemyRedCount)
                                   : 0;
    }
}

// Gives nullptr for an index outside the list as well as for an emptied handle, so callers can ask
// for the stage after the last one and test a single result.
LevelStage* StagesController::StageAt(int32_t index) const {
    if (index < 0 || index >= StageCount()) return nullptr;
    return _activeLevelStages[static_cast<size_t>(index)].get();
}

// Inside the class the plain name means this method, so the type has to be written with zb::.
zb::LevelProgressUI* StagesController::LevelProgressUI() const {
    zb::GameplayScreen* screen = _uIFacade ? _uIFacade->GameplayScreen() : nullptr;
    return screen ? screen->LevelProgressUI.get() : nullptr;
}

LevelStage* StagesController::CurrentStage() const {
    return StageAt(_currentLevelStage);
}

void StagesController::ActiveCurrentEnemyStage() {
    LevelStage* stage = CurrentStage();
    if (!stage) return;
    stage->StageEnable();
    StartRoutine(EnemyActivating());
}

Routine StagesController::EnemyActivating() {
    // Held by handle: the stage may go with its level while this waits.
    Ref<LevelStage> stage = CurrentStage();
    // The handle and the list size are read again after each wait. An emptied slot activates
    // nothing but still costs its pause.
    for (size_t i = 0; stage && i < stage->AllEnemy.size(); ++i) {
        if (Enemy* enemy = stage->AllEnemy[i].get()) enemy->gameObject().SetActive(true);
        co_await Wait(random().Range(0.1f, 0.3f));
    }
}

void StagesController::CheckStageCompete() {
    ++_countDeathEnemy;
    if (_currentLevelStage < 0 || _currentLevelStage >= MaxStages) return;
    if (_currentLevelStage >= static_cast<int32_t>(_enemyCountOnStages.size())) return;
    // With a target of 5, the fifth death completes the stage and the counter then returns to 0
    // for the next one.
    if (_countDeathEnemy == _enemyCountOnStages[static_cast<size_t>(_currentLevelStage)]) {
        CurrentStageComplete();
        _countDeathEnemy = 0;
    }
}

void StagesController::CurrentStageComplete() {
    if (zb::LevelProgressUI* progress = LevelProgressUI()) progress->UnlockNextStage();
    LevelStage* stage = CurrentStage();
    // With 3 stages, index 2 is the last: there is no further zipline to open, so the level ends
    // here or the gold enemy appears.
    if (_currentLevelStage >= StageCount() - 1) {
        if (stage && stage->IsSpawnEnemyGold) {
            EnableEnemyGold();
        } else if (_gameStateManager) {
            _gameStateManager->SetGameState(GameState::LevelComplete);
        } else {
            Log::Error("StagesController: the last stage is cleared but there is no game state manager");
        }
        return;
    }
    if (LevelStage* next = StageAt(_currentLevelStage + 1); next && next->Zipline)
        next->Zipline->ActivateForSliding();
}

// The index moves last because both calls depend on the old one: at index 0, stage 0 is disabled,
// stage 1 is told of the boarding, and only then does 1 become current.
void StagesController::ActivatedCurrentZipline() {
    if (LevelStage* stage = CurrentStage()) stage->StageDisable();
    if (LevelStage* next = StageAt(_currentLevelStage + 1)) next->ZiplineActivated();
    ++_currentLevelStage;
}

void StagesController::EnableEnemyGold() {
    LevelStage* stage = CurrentStage();
    if (!stage || !stage->EnemyGold) return;
    // Placed before it is activated, so it appears at the enemy stage; without one it stays where
    // it was.
    if (stage->EnemyStage)
        stage->EnemyGold->transform().SetPosition(stage->EnemyStage->transform().position());
    stage->EnemyGold->SetActive(true);
}

}  // namespace zb
