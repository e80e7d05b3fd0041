/*
 * Runs one attack and one movement behaviour for an enemy. Setup must come before the first
 * OnEnable, because InitBehaviors reads the facade, the behaviour child and the kind only then.
 * After that Update drives the attack each frame and FixedUpdate the movement each physics step,
 * both stopping once the facade reports the enemy dead.
 */
#include "src/gameplay/enemies/EnemyController.h"

#include "engine/inject/Container.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "src/core/GameStateManager.h"
#include "src/gameplay/enemies/EnemyFacade.h"
#include "src/gameplay/enemies/FollowMove.h"

namespace zb {

void EnemyController::Construct(GameStateManager* gameStateManager) {
    _gameStateManager = gameStateManager;
}

void EnemyController::Inject(const Container& container) {
    Construct(container.TryResolve<GameStateManager>());
}

void EnemyController::Setup(EnemyFacade& facade, GameObject& behavior, const Settings& settings) {
    _facade = facade;
    _behavior = behavior;
    _type = settings.type;
    _speed = settings.speed;
    _damage = settings.damage;
    _attackDistance = settings.attackDistance;
    _attackCooldown = settings.attackCooldown;
}

void EnemyController::ChangeMovingBehaviors(std::unique_ptr<IMovable> movable) {
    // The controller owns the movement, so the previous one is destroyed here; attacks are only
    // referred to.
    _movable = std::move(movable);
}

void EnemyController::ChangeAttackBehaviors(IAttack* attack) {
    _attack = attack;
}

void EnemyController::InitBehaviors() {
    EnemyFacade* facade = _facade.get();
    if (!facade) return;
    _attack = _behavior ? _behavior->GetComponent<IAttack>() : nullptr;
    // Init hands the attack its facade and tuning source before any Attack call. A missing attack
    // is only logged, and the enemy can still walk.
    if (IAttack* attack = _attack.get())
        attack->Init(*facade, *this);
    else
        Log::Warning("enemy '" + gameObject().name + "' has no attack behaviour");
    switch (_type) {
        case EnemyType::Red:
        case EnemyType::Purple:
        case EnemyType::Pink:
        case EnemyType::Green:
            _movable = std::make_unique<FollowMove>(*facade, *this);
            break;
        default:
            _movable.reset();
            break;
    }
}

void EnemyController::OnEnable() {
    if (_initialized) return;
    // Set before the set-up runs, so waking again keeps the behaviours and whatever state they
    // hold.
    _initialized = true;
    InitBehaviors();
}

bool EnemyController::IsGameplay() const {
    return _gameStateManager && _gameStateManager->CurrentGameState() == GameState::Gameplay;
}

void EnemyController::Update() {
    EnemyFacade* facade = _facade.get();
    IAttack* attack = _attack.get();
    if (!attack || !facade || !IsGameplay() || !facade->IsAlive()) return;
    attack->Attack();
}

void EnemyController::FixedUpdate() {
    EnemyFacade* facade = _facade.get();
    if (!_movable || !facade || !facade->IsAlive()) return;
    // Turning comes before the gameplay test, so a live enemy faces its target while waiting.
    _movable->LookAt();
    if (IsGameplay()) _movable->Move();
}

}  // namespace zb
