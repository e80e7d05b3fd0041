#pragma once
#include "src/gameplay/enemies/IMovable.h"

namespace zb {

class EnemyController;
class EnemyFacade;

/// Walks toward the hero's hip (a force on the enemy's hip every physics step, no stopping
/// distance) and turns the body to face it. An enemy far from the hero hurries: a hero who runs
/// along the walls is still caught, so no fight stalls.
class FollowMove : public IMovable {
public:
    static constexpr float CatchUpFrom = 2.0f;  ///< metres; nearer than this: the enemy's own speed
    static constexpr float CatchUpFull = 6.0f;  ///< metres; this far or more: MaxCatchUp times it
    static constexpr float MaxCatchUp = 2.5f;
    /// The force factor at a distance from the hero.
    static float CatchUp(float distance);

    FollowMove(EnemyFacade& facade, EnemyController& controller) : _facade(facade), _controller(controller) {}

    void Move() override;
    void LookAt() override;

private:
    EnemyFacade& _facade;
    EnemyController& _controller;
};

}  // namespace zb
