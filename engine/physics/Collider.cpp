/*
 * Ties a collider's enabled life to the physics world of its World and passes later changes on to
 * it. OnEnable asks the world to add the collider; from then on a non-null _physics marks it as
 * registered, and removal and change notices go through that pointer.
 */
#include "engine/physics/Collider.h"

#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace zb {

Collider::Collider(ColliderSettings settings) : _settings(settings) {}

Collider::~Collider() {
    if (_physics) _physics->RemoveCollider(*this);
}

void Collider::OnEnable() {
    if (_physics) return;
    PhysicsWorld* pw = PhysicsWorld::Of(world());
    if (!pw) {
        Log::Warning("collider on '" + gameObject().name + "' has no PhysicsWorld in its World");
        return;
    }
    pw->impl().AddCollider(*this);
}

void Collider::OnDisable() {
    if (_physics) _physics->RemoveCollider(*this);
}

void Collider::ShapeChanged() {
    // Outside a physics world there is nobody to tell; the new value simply stays stored.
    if (_physics) _physics->ColliderChanged(*this);
}

void Collider::SetTrigger(bool trigger) {
    // An unchanged flag returns early and spares the physics world an update.
    if (_settings.isTrigger == trigger) return;
    _settings.isTrigger = trigger;
    ShapeChanged();
}

void Collider::SetCenter(const Vec3& center) {
    _settings.center = center;
    ShapeChanged();
}

void Collider::SetFriction(float friction) {
    _settings.friction = friction;
    ShapeChanged();
}

void Collider::SetBounciness(float bounciness) {
    _settings.bounciness = bounciness;
    ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    // Null while unregistered, and also when the record has no body.
    return (_record && _record->body) ? _record->body->component : nullptr;
}

}  // namespace zb
