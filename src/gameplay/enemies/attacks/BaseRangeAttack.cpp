/*
 * Fires pooled bullets from the muzzle at the hero's hip on a jittered cooldown. Awake finds the
 * pool, and Setup and Init supply the muzzle, impulse, facade and controller; then Attack, called
 * once per frame, advances the timer and passes to Fire when it is due. Fire decides whether the
 * timer restarts, so a shot that could not be made can be tried again.
 */
#include "src/gameplay/enemies/attacks/BaseRangeAttack.h"

#include "engine/inject/Container.h"
#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/pool/ObjectPool.h"
#include "engine/random/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "src/feedback/AudioSourceManager.h"
#include "src/gameplay/enemies/EnemyController.h"
#include "src/gameplay/enemies/EnemyFacade.h"
#include "src/gameplay/enemies/attacks/BulletController.h"
#include "src/gameplay/enemies/attacks/PlayerReach.h"
#include "src/gameplay/enemies/attacks/ProjectilePools.h"

namespace zb {

void BaseRangeAttack::Construct(zb::AudioSourceManager* audioSourceManager) {
    _audioSourceManager = audioSourceManager;
}

void BaseRangeAttack::Inject(const Container& container) {
    Construct(container.TryResolve<zb::AudioSourceManager>());
}

void BaseRangeAttack::Setup(Transform* bulletCreator, float speed) {
    _bulletCreator = bulletCreator ? &bulletCreator->gameObject() : nullptr;
    _speed = speed;
}

Transform* BaseRangeAttack::bulletCreator() const {
    return _bulletCreator ? &_bulletCreator->transform() : nullptr;
}

void BaseRangeAttack::Awake() {
    // The pool may be missing; Fire checks for that, so an enemy without one still animates.
    _pool = world().services().TryResolve<ObjectPool>();
}

void BaseRangeAttack::Init(EnemyFacade& facade, EnemyController& controller) {
    _facade = facade;
    _controller = controller;
}

void BaseRangeAttack::Attack() {
    EnemyFacade* facade = _facade.get();
    EnemyController* controller = _controller.get();
    if (!facade || !controller) return;
    facade->StartAttackAnim(controller->Type());
    _timer += time().deltaTime;
    // The draw is new on each call. With a 2 s cooldown no shot comes before 1.7 s, and from 2.3 s
    // on every draw passes; as one low draw is enough, at usual frame rates most shots come before
    // 2 s.
    const float jitter = random().Range(-CooldownJitter, CooldownJitter);
    if (_timer < controller->AttackCooldown() + jitter) return;
    Fire(*facade, *controller);
}

void BaseRangeAttack::Fire(EnemyFacade& facade, EnemyController& controller) {
    Transform* muzzle = bulletCreator();
    Transform* hip = PlayerReach::Hip(facade);
    if (!muzzle || !hip) return;  // nothing to aim at yet: shoot once there is
    // Unlike a missing target, a missing pool restarts the timer, so it is checked again only
    // after another cooldown, and the warning is logged once per enemy.
    if (!_pool || !_pool->Has(ProjectilePools::Bullets)) {
        if (!_warnedNoPool)
            Log::Warning("enemy '" + gameObject().name + "': no \"Bullets\" pool; it does not shoot");
        _warnedNoPool = true;
        _timer = 0;
        return;
    }
    const Vec3 from = muzzle->position();
    GameObject* go = _pool->Spawn(ProjectilePools::Bullets, from);
    BulletController* bullet = go ? go->GetComponent<BulletController>() : nullptr;
    // Returning here leaves the timer running, so the next calls try again without a new cooldown.
    if (!bullet) return;
    bullet->Init(facade, controller.Damage());
    if (Rigidbody* body = bullet->Rigidbody()) {
        // The shooter's own limbs are in its group: the bullet leaves the gun without hitting them.
        if (Rigidbody* hipBody = facade.HipRigidbody())
            body->SetCollisionGroup(hipBody->settings().collisionGroup);
        // As an impulse, the speed gained depends on the bullet's mass: 2 N·s on 0.1 kg adds 20
        // m/s. The aim is a straight line to where the hip is now, with no lead for a moving hero.
        body->AddForce((hip->position() - from).Normalized() * _speed, ForceMode::Impulse);
    }
    _timer = 0;
    if (_audioSourceManager) _audioSourceManager->EnemyPinkAttackSound();
}

}  // namespace zb
