#pragma once
#include "src/gameplay/enemies/IMovable.h"

namespace zb {

class EnemyController;
class EnemyFacade;

/// Walks toward the hero's hip (a force on the enemy's hip every physics step, no stopping
/// distance) and turns the body to face it.
class FollowMove : public IMovable {
public:
    FollowMove(EnemyFacade& facade, EnemyController& controller) : _facade(facade), _controller(controller) {}

    void Move() override;
    void LookAt() override;

private:
    EnemyFacade& _facade;
    EnemyController& _controller;
};

}  // namespace zb
