#pragma once

namespace zb {

class EnemyController;
class EnemyFacade;

/// An enemy's attack behaviour: a component on the enemy's behaviour child. Init runs once when
/// the enemy first wakes; Attack every frame of play while the enemy lives, and it keeps its own
/// timers.
class IAttack {
public:
    virtual ~IAttack() = default;
    virtual void Attack() = 0;
    virtual void Init(EnemyFacade& facade, EnemyController& controller) = 0;
};

}  // namespace zb
