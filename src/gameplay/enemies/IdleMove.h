#pragma once
#include "src/gameplay/enemies/IMovable.h"

namespace zb {

class EnemyController;
class EnemyFacade;

/// Stands still but keeps facing the hero (a big enemy winding up its slam).
class IdleMove : public IMovable {
public:
    IdleMove(EnemyFacade& facade, EnemyController& controller) : _facade(facade), _controller(controller) {}

    void Move() override {}
    void LookAt() override;

private:
    EnemyFacade& _facade;
    [[maybe_unused]] EnemyController& _controller;
};

}  // namespace zb
