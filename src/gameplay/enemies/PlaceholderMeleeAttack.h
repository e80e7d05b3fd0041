#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "src/gameplay/enemies/IAttack.h"

namespace zb {

/// Stands in for the kinds' real attacks: once the hero has stayed within attack distance for a
/// full cooldown it plays the kind's attack animation, and again every cooldown. It deals no
/// damage and makes no sound.
class PlaceholderMeleeAttack : public Component, public IAttack {
public:
    void Init(EnemyFacade& facade, EnemyController& controller) override;
    void Attack() override;

    /// How many times the attack animation was started.
    int strikes() const { return _strikes; }

private:
    Ref<EnemyFacade> _facade;
    Ref<EnemyController> _controller;
    float _timer = 0;
    int _strikes = 0;
};

}  // namespace zb
