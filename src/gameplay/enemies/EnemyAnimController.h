#pragma once
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "src/gameplay/VictoryDance.h"
#include "src/gameplay/enemies/EnemyType.h"

namespace zb {

class Animator;
class GameStateManager;

/// Plays an enemy's named animation states: falling in when woken, landing once its hip comes
/// within 2 m of solid ground, walking when play starts, the kind's attack, the death pose, and a
/// dance when the hero loses.
class EnemyAnimController : public Component {
public:
    static constexpr const char* IDLE_2 = "Idle2";
    static constexpr const char* TPOSE = "TPose";
    static constexpr const char* WALKING_1 = "Walking1";
    static constexpr const char* WALKING_2 = "Walking2";
    static constexpr const char* FIGHT_1 = "Fight1";
    static constexpr const char* FIGHT_2 = "Fight2";
    static constexpr const char* BIG_ENEMY_ATTACK = "BigEnemyAttack";
    static constexpr const char* SHOOTING = "Shooting(walking)";
    static constexpr const char* THROW_BOMB = "ThrowBomb";
    static constexpr const char* DANCE_1 = VictoryDance::kDance1;
    static constexpr const char* DANCE_2 = VictoryDance::kDance2;
    static constexpr const char* DANCE_3 = VictoryDance::kDance3;
    static constexpr const char* FALLING_IDLE = "FallingIdle";
    static constexpr const char* LANDING = "Landing";
    static constexpr float LandingProbeDistance = 2.0f;  ///< m below the hip

    /// The hip whose height the landing probe tests.
    Ref<GameObject> HipTransform;

    void Construct(GameStateManager* gameStateManager);
    void Inject(const Container& container) override;

    /// Plays `newState` from its start unless it is already the current state.
    void ChangeAnimationState(std::string_view newState);
    /// Plays `newState` from its start even when it is the current state.
    void ChangeAnimationStateWithoutCheck(std::string_view newState);
    void DeadAnim();
    void StartIdleAnim();
    void RandomVictoryAnim();
    void RandomWalkAnim();
    void StartAttackAnim(EnemyType type);

    const std::string& currentState() const { return _currentState; }
    bool isStartAnimRun() const { return _isStartAnimRun; }
    Animator* animator() const { return _animator; }

    /// Fetches the animator on this object.
    void Awake() override;
    /// Falls in every time it is woken; subscribes to the bus the first time.
    void OnEnable() override;
    /// The landing probe.
    void Update() override;

private:
    GameStateManager* _gameStateManager = nullptr;
    Animator* _animator = nullptr;
    std::string _currentState;
    bool _isStartAnimRun = false;
    bool _subscribed = false;
};

}  // namespace zb
