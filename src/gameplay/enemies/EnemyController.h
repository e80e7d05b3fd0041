#pragma once
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "src/gameplay/enemies/EnemyType.h"
#include "src/gameplay/enemies/IAttack.h"
#include "src/gameplay/enemies/IMovable.h"
#include "src/gameplay/enemies/TrackedSeam.h"

namespace zb {

class EnemyFacade;
class GameStateManager;

/// An enemy's behaviour host: it sets up the movement and attack behaviours when the enemy first
/// wakes, turns and walks the enemy every physics step and lets the attack decide every frame.
/// Nothing moves or attacks once the enemy is dead; outside play a live enemy only turns.
class EnemyController : public Component {
public:
    /// The kind's tuning, from the enemy data.
    struct Settings {
        EnemyType type = EnemyType::Red;
        float speed = 0;           ///< N toward the hero every physics step
        int32_t damage = 0;        ///< hero health per hit
        float attackDistance = 0;  ///< m, hip to hip
        float attackCooldown = 0;  ///< s
    };

    void Construct(GameStateManager* gameStateManager);
    void Inject(const Container& container) override;
    /// Character data: the facade, the child carrying the IAttack component, and the tuning.
    void Setup(EnemyFacade& facade, GameObject& behavior, const Settings& settings);

    EnemyType Type() const { return _type; }
    float Speed() const { return _speed; }
    int32_t Damage() const { return _damage; }
    float AttackDistance() const { return _attackDistance; }
    float AttackCooldown() const { return _attackCooldown; }

    void ChangeMovingBehaviors(std::unique_ptr<IMovable> movable);
    void ChangeAttackBehaviors(IAttack* attack);
    /// The attack comes from the behaviour child; every kind follows the hero.
    void InitBehaviors();

    IMovable* movable() const { return _movable.get(); }
    IAttack* attack() const { return _attack.get(); }

    void OnEnable() override;
    void Update() override;
    void FixedUpdate() override;

private:
    bool IsGameplay() const;

    GameStateManager* _gameStateManager = nullptr;
    Ref<EnemyFacade> _facade;
    Ref<GameObject> _behavior;
    EnemyType _type = EnemyType::Red;
    float _speed = 0;
    int32_t _damage = 0;
    float _attackDistance = 0;
    float _attackCooldown = 0;
    std::unique_ptr<IMovable> _movable;
    TrackedSeam<IAttack> _attack;  // a component on _behavior; reads empty once destroyed
    bool _initialized = false;
};

}  // namespace zb
