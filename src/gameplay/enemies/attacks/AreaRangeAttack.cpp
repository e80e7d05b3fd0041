/*
 * Runs an endless cycle of pause, throw animation, launch and regrowing the bomb in the hand.
 * Attack is called repeatedly but starts a new Throw routine only when isAttack is clear, and it
 * checks no distance to the hero. Throw handles the timing, while Launch takes a projectile from
 * the pool and sends it off. Setup, Awake and Init provide the hand, the pool and the enemy that
 * these steps depend on.
 */
#include "src/gameplay/enemies/attacks/AreaRangeAttack.h"

#include <cmath>

#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/pool/ObjectPool.h"
#include "engine/random/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "src/gameplay/enemies/EnemyController.h"
#include "src/gameplay/enemies/EnemyFacade.h"
#include "src/gameplay/enemies/attacks/BombController.h"
#include "src/gameplay/enemies/attacks/PlayerReach.h"
#include "src/gameplay/enemies/attacks/ProjectilePools.h"

namespace zb {

void AreaRangeAttack::Setup(Transform* bombCreator, GameObject* bombModel, bool isHalloweenEnemy) {
    _bombCreator = bombCreator ? &bombCreator->gameObject() : nullptr;
    _bombModel = bombModel;
    // The full size has to be recorded before the first launch shrinks the model to zero, since
    // regrowing returns to this value.
    if (bombModel) _bombModelScale = bombModel->transform().localScale;
    _isHalloweenEnemy = isHalloweenEnemy;
}

Transform* AreaRangeAttack::bombCreator() const {
    return _bombCreator ? &_bombCreator->transform() : nullptr;
}

void AreaRangeAttack::Awake() {
    _pool = world().services().TryResolve<ObjectPool>();
    _tweens = world().services().TryResolve<TweenManager>();
}

void AreaRangeAttack::Init(EnemyFacade& facade, EnemyController& controller) {
    _facade = facade;
    _controller = controller;
}

void AreaRangeAttack::Attack() {
    if (!isAttack) StartRoutine(Throw());
}

// Uses the horizontal distance d and the height difference y. For d = 10 and y = -5 the quotient
// is -1500 / -15 = 100, giving 10. The absolute value keeps the root real when y exceeds d and the
// quotient turns negative.
float AreaRangeAttack::BallisticVelocity(const Vec3& fromTo) {
    const float d = Vec3{fromTo.x, 0, fromTo.z}.Length();
    const float y = fromTo.y;
    // 0.49999997 is cos² 45° in single precision.
    const float v = std::sqrt(std::fabs((-15.0f * d * d) / ((y - d) * 2.0f * 0.49999997f)));
    // A target straight up at 45° divides by zero: no throw rather than an infinite one.
    return std::isfinite(v) ? v : 0.0f;
}

Routine AreaRangeAttack::Throw() {
    isAttack = true;
    co_await Wait(random().Range(MinPause, MaxPause));

    EnemyFacade* facade = _facade.get();
    EnemyController* controller = _controller.get();
    // A thrower killed while winding up never lets go.
    if (!facade || !controller || !facade->IsAlive()) co_return;
    facade->StartAttackAnim(controller->Type());
    co_await Wait(ThrowTime);

    facade = _facade.get();
    controller = _controller.get();
    if (!facade || !controller || !facade->IsAlive()) co_return;
    Launch(*facade, *controller);
    co_await Wait(EmptyHandTime);

    if (GameObject* model = _bombModel.get()) {
        // The tween runs alongside the routine, and the wait below lasts just as long, so the bomb
        // is back to full size before the next cycle. Without a tween manager the size returns at
        // once.
        if (_tweens)
            _tweens->Scale(*model, _bombModelScale, RegrowTime);
        else
            model->transform().localScale = _bombModelScale;
    }
    co_await Wait(RegrowTime);
    isAttack = false;
}

void AreaRangeAttack::Launch(EnemyFacade& facade, EnemyController& controller) {
    Transform* hand = bombCreator();
    Transform* hip = PlayerReach::Hip(facade);
    if (!hand || !hip) return;
    const char* poolName = _isHalloweenEnemy ? ProjectilePools::Pumpkins : ProjectilePools::Bombs;
    if (!_pool || !_pool->Has(poolName)) {
        // A missing pool would come up on every throw, so it is logged once per enemy.
        if (!_warnedNoPool)
            Log::Warning("enemy '" + gameObject().name + "': no \"" + poolName +
                         "\" pool; it throws nothing");
        _warnedNoPool = true;
        return;
    }
    const Vec3 from = hand->position();
    GameObject* go = _pool->Spawn(poolName, from);
    BombController* bomb = go ? go->GetComponent<BombController>() : nullptr;
    if (!bomb) return;
    // The bomb gets its thrower and damage before it is set moving.
    bomb->Init(facade, controller.Damage());
    const Vec3 fromTo = hip->position() - from;
    if (Rigidbody* body = bomb->Rigidbody()) {
        // The thrower's own limbs are in its group: the bomb leaves the hand without going off.
        if (Rigidbody* hipBody = facade.HipRigidbody())
            body->SetCollisionGroup(hipBody->settings().collisionGroup);
        // Adding up to the unit direction lifts the throw: a level target 10 away gives about 12.2
        // both forward and upward.
        body->SetVelocity((fromTo.Normalized() + Vec3::Up()) * BallisticVelocity(fromTo));
    }
    // Reached only after a bomb was spawned, so a failed launch leaves the model visible in the
    // hand.
    if (GameObject* model = _bombModel.get()) model->transform().localScale = Vec3::Zero();
}

}  // namespace zb
