/*
 * Takes a pooled bomb through one flight at a time. Init restores what the last blast switched off
 * and starts a release timer; a contact leads to Explode, which swaps that timer for a shorter
 * one. Each timer is started only after the old ones are stopped, so a single release is pending
 * per flight. Setup must have supplied the parts first, though each may be null and is then
 * skipped.
 */
#include "src/gameplay/enemies/attacks/BombController.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "src/feedback/AudioSourceManager.h"
#include "src/gameplay/enemies/EnemyFacade.h"
#include "src/gameplay/enemies/attacks/PlayerReach.h"
#include "src/gameplay/enemies/attacks/ProjectilePools.h"
#include "src/gameplay/player/controller/PlayerHealthSeam.h"

namespace zb {

void BombController::Setup(const Parts& parts) {
    _rigidbody = parts.rigidbody;
    _collider = parts.collider;
    _model = parts.model;
    _explosionFX = parts.explosionFX;
    _fuseFX = parts.fuseFX;
    _extraGravity = parts.extraGravity;
}

void BombController::Init(EnemyFacade& facade, int damage) {
    _playerHealthController = PlayerReach::Health(facade);
    Transform* hip = PlayerReach::Hip(facade);
    _playerTransform = hip ? &hip->gameObject() : nullptr;
    _audioSourceManager = facade.AudioSourceManager();
    _damage = damage;
    _armed = true;
    _exploded = false;
    if (ParticleSystem* fuse = _fuseFX.get()) fuse->Play();
    // Explode leaves the collider off, the body kinematic and the model hidden, so a reused bomb
    // needs all three undone before it can fly.
    if (zb::Collider* collider = _collider.get()) collider->SetEnabled(true);
    zb::Rigidbody* body = _rigidbody.get();
    if (body) body->SetKinematic(false);
    if (zb::ConstantForce* extra = _extraGravity.get(); extra && body) {
        const PhysicsWorld* physics = PhysicsWorld::Of(world());
        const float worldGravity = physics ? physics->gravity().Length() : 0.0f;
        // Only the shortfall is added: under a world gravity of 15 a 0.5 kg bomb gets 15 × 0.5 =
        // 7.5 N downward. Gravity above LobGravity gives zero, not lift, and a body that ignores
        // gravity gets no extra force.
        const float missing = body->useGravity() ? std::max(0.0f, LobGravity - worldGravity) : 0.0f;
        extra->force = Vec3{0, -missing * body->mass(), 0};
    }
    if (GameObject* model = _model.get()) model->SetActive(true);
    // A timer left from an earlier flight would send this one back to the pool too soon.
    StopAllRoutines();
    StartRoutine(ReleaseAfter(UnusedLifetime));
}

void BombController::OnCollisionEnter(const Collision& /*collision*/) {
    // One blast per throw: the spent bomb lingers a second and must not go off again.
    if (!_armed || _exploded || !gameObject().activeInHierarchy()) return;
    Explode();
}

void BombController::Explode() {
    _exploded = true;
    if (_audioSourceManager) _audioSourceManager->EnemyGreenAttackSound();
    if (ParticleSystem* blast = _explosionFX.get()) blast->Play();
    if (ParticleSystem* fuse = _fuseFX.get()) fuse->Stop();
    // Kinematic, the bomb stays where it burst while the blast effect plays.
    if (zb::Rigidbody* body = _rigidbody.get()) body->SetKinematic(true);
    // Nothing should bump into a bomb that is no longer there.
    if (zb::Collider* collider = _collider.get()) collider->SetEnabled(false);
    if (GameObject* model = _model.get()) model->SetActive(false);

    GameObject* hip = _playerTransform.get();
    // Damage is all or nothing: a hip at 2.9 m takes the full amount, one at exactly 3 m none.
    if (hip && Vec3::Distance(transform().position(), hip->transform().position()) < BlastRadius)
        if (PlayerHealthSeam* health = _playerHealthController.get()) health->ApplyDamage(_damage);

    // The flight timer has to go, or a bomb bursting 3.9 s after its throw would vanish 0.1 s into
    // its blast.
    StopAllRoutines();
    StartRoutine(ReleaseAfter(AfterBlastTime));
}

Routine BombController::ReleaseAfter(float seconds) {
    co_await Wait(seconds);
    _armed = false;
    ProjectilePools::Release(gameObject());
}

}  // namespace zb
