/*
 * Times how long the hero stays in range and starts the attack animation whenever that time
 * reaches the cooldown; Attack does nothing until Init has supplied both references.
 */
#include "src/gameplay/enemies/PlaceholderMeleeAttack.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "src/gameplay/enemies/EnemyController.h"
#include "src/gameplay/enemies/EnemyFacade.h"

namespace zb {

void PlaceholderMeleeAttack::Init(EnemyFacade& facade, EnemyController& controller) {
    _facade = facade;
    _controller = controller;
}

void PlaceholderMeleeAttack::Attack() {
    EnemyFacade* facade = _facade.get();
    EnemyController* controller = _controller.get();
    if (!facade || !controller) return;
    PlayerTargetSeam* player = facade->PlayerController();
    Transform* hip = player ? player->TargetHip() : nullptr;
    Rigidbody* body = facade->HipRigidbody();
    // A missing hero hip or enemy body counts as out of range, so it clears the timer too.
    if (!hip || !body || Vec3::Distance(body->position(), hip->position()) >= controller->AttackDistance()) {
        _timer = 0;  // leaving range restarts the wind-up
        return;
    }
    _timer += time().deltaTime;
    if (_timer < controller->AttackCooldown()) return;
    facade->StartAttackAnim(controller->Type());
    ++_strikes;
    // Time beyond the cooldown is dropped: with a 1 s cooldown and 0.4 s frames, strikes come 1.2
    // s apart.
    _timer = 0;
}

}  // namespace zb
