/*
 * Carries a pooled bullet from Init to its return to the pool, which comes from either the first
 * contact or the flight timer. Both ways clear _inFlight before releasing, so later contacts are
 * ignored until the next Init.
 */
#include "src/gameplay/enemies/attacks/BulletController.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "src/gameplay/GameLayers.h"
#include "src/gameplay/enemies/attacks/PlayerReach.h"
#include "src/gameplay/enemies/attacks/ProjectilePools.h"
#include "src/gameplay/player/controller/PlayerHealthSeam.h"

namespace zb {

void BulletController::Setup(zb::Rigidbody& rigidbody, zb::Collider& collider, uint32_t damagedLayers) {
    _rigidbody = rigidbody;
    _collider = collider;
    _damagedLayers = damagedLayers;
}

void BulletController::Init(EnemyFacade& facade, int damage) {
    _playerHealthController = PlayerReach::Health(facade);
    _damage = damage;
    _inFlight = true;
    // A timer surviving from the last shot would cut this one short.
    StopAllRoutines();
    StartRoutine(ReleaseAfter(MaxFlightTime));
}

void BulletController::OnCollisionEnter(const Collision& collision) {
    if (!_inFlight || !gameObject().activeInHierarchy()) return;
    _inFlight = false;
    // The layer of the object hit decides about damage, not its distance from the hero; walls and
    // other objects outside the mask just end the flight.
    if (collision.gameObject && GameLayers::InMask(_damagedLayers, collision.gameObject->layer))
        if (PlayerHealthSeam* health = _playerHealthController.get()) health->ApplyDamage(_damage);
    // Otherwise the timer could later release a bullet the pool had already handed out again.
    StopAllRoutines();
    Release();
}

Routine BulletController::ReleaseAfter(float seconds) {
    co_await Wait(seconds);
    _inFlight = false;
    Release();
}

void BulletController::Release() {
    ProjectilePools::Release(gameObject());
    transform().SetPosition(Vec3::Zero());
    transform().SetRotation(Quat::Identity());
}

}  // namespace zb
