/*
 * Forwards calls on the component to a Bullet body held in a record, and works from stored
 * settings, pending velocities and the Transform while there is no such body. OnEnable hands the
 * component to the world implementation, which as a friend class fills in _physics and _record;
 * the other methods test these pointers before using them. Setting changes are stored first and
 * then reapplied to the record. SetPosition and SetRotation teleport at once, whereas MovePosition
 * and MoveRotation leave a target in the record for the next step.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace zb {

Rigidbody::Rigidbody(RigidbodySettings settings) : _settings(settings) {
    // Bullet treats a mass of 0 as an immovable body, so zero and negative values are raised to
    // 1e-4 kg; SetMass applies the same floor.
    _settings.mass = std::max(1e-4f, _settings.mass);
}

Rigidbody::~Rigidbody() {
    // The body's record points back at this component, so it has to be removed before the
    // component is gone.
    if (_physics) _physics->RemoveBody(*this);
}

void Rigidbody::OnEnable() {
    // A set _physics means the body is already registered, and adding it again would give it a
    // second record.
    if (_physics) return;
    PhysicsWorld* pw = PhysicsWorld::Of(world());
    if (!pw) {
        Log::Warning("rigidbody on '" + gameObject().name + "' has no PhysicsWorld in its World");
        return;
    }
    pw->impl().AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (_physics) _physics->RemoveBody(*this);
}

namespace {
// The change runs before ApplySettings because the settings are read back from the component. With
// no record it simply stays in _settings.
template <class Fn>
void Reapply(detail::PhysicsWorldImpl* physics, detail::BodyRecord* record, Fn&& change) {
    change();
    if (physics && record) physics->ApplySettings(*record);
}
}  // namespace

void Rigidbody::SetMass(float kg) {
    Reapply(_physics, _record, [&] { _settings.mass = std::max(1e-4f, kg); });
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (_settings.isKinematic == kinematic) return;
    Reapply(_physics, _record, [&] { _settings.isKinematic = kinematic; });
    // Speed from the previous mode is dropped and the Transform's present pose becomes the
    // reference, so the switch itself is not seen as a move. Passing true to activate matters:
    // without it Bullet skips static and kinematic objects.
    if (_record && _record->body) {
        _record->body->setLinearVelocity(btVector3(0, 0, 0));
        _record->body->setAngularVelocity(btVector3(0, 0, 0));
        _record->SetLastPose(transform().position(), transform().rotation());
        _record->teleport = true;
        _record->body->activate(true);
    }
}

void Rigidbody::SetUseGravity(bool use) {
    Reapply(_physics, _record, [&] { _settings.useGravity = use; });
}

void Rigidbody::SetDrag(float drag, float angularDrag) {
    Reapply(_physics, _record, [&] {
        _settings.drag = drag;
        _settings.angularDrag = angularDrag;
    });
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    if (_settings.constraints == constraints) return;
    Reapply(_physics, _record, [&] { _settings.constraints = constraints; });
    // A newly frozen axis stops at once; Bullet's factors only stop it from changing further.
    auto frozen = [&](RigidbodyConstraints bit) {
        // FreezePosition is 7 and FreezePositionY is 2, so 7 & 2 is non-zero and Y counts as
        // frozen.
        return (static_cast<uint32_t>(constraints) & static_cast<uint32_t>(bit)) != 0;
    };
    Vec3 v = velocity();
    if (frozen(RigidbodyConstraints::FreezePositionX)) v.x = 0;
    if (frozen(RigidbodyConstraints::FreezePositionY)) v.y = 0;
    if (frozen(RigidbodyConstraints::FreezePositionZ)) v.z = 0;
    Vec3 w = angularVelocity();
    if (frozen(RigidbodyConstraints::FreezeRotationX)) w.x = 0;
    if (frozen(RigidbodyConstraints::FreezeRotationY)) w.y = 0;
    if (frozen(RigidbodyConstraints::FreezeRotationZ)) w.z = 0;
    // The getters and setters fall back on the pending values, so freezing Y turns a velocity of
    // (3, -2, 0) into (3, 0, 0) even before a body exists.
    if (!isKinematic()) {
        SetVelocity(v);
        SetAngularVelocity(w);
    }
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
    Reapply(_physics, _record, [&] { _settings.collisionDetection = mode; });
}

void Rigidbody::SetSleepingAllowed(bool allowed) {
    Reapply(_physics, _record, [&] { _settings.sleepingAllowed = allowed; });
}

void Rigidbody::SetCollisionGroup(int group) {
    Reapply(_physics, _record, [&] { _settings.collisionGroup = group; });
}

Vec3 Rigidbody::velocity() const {
    if (_record && _record->body) return detail::FromBt(_record->body->getLinearVelocity());
    return _pendingVelocity;
}

void Rigidbody::SetVelocity(const Vec3& v) {
    if (_record && _record->body) {
        if (_settings.isKinematic) return;
        _record->body->setLinearVelocity(detail::ToBt(v));
        // Bullet does not move a sleeping body, so a non-zero velocity has to wake it; setting
        // zero lets it sleep on.
        if (v.SqrLength() > 0) _record->body->activate(true);
    } else {
        _pendingVelocity = v;
    }
}

Vec3 Rigidbody::angularVelocity() const {
    if (_record && _record->body) return detail::FromBt(_record->body->getAngularVelocity());
    return _pendingAngularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vec3& w) {
    if (_record && _record->body) {
        if (_settings.isKinematic) return;
        _record->body->setAngularVelocity(detail::ToBt(w));
        if (w.SqrLength() > 0) _record->body->activate(true);
    } else {
        _pendingAngularVelocity = w;
    }
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    // Unlike a velocity, a force given while there is no body is dropped, not kept for later. The
    // last argument selects force (false) or torque (true).
    if (_physics && _record) _physics->AddForce(*_record, force, static_cast<int>(mode), false);
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
    if (_physics && _record) _physics->AddForce(*_record, torque, static_cast<int>(mode), true);
}

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode) {
    AddForce(force, mode);
    // Torque is the lever arm crossed with the force: 10 along +y applied 2 m along +x from the
    // centre gives (0, 0, 20). Both parts use the same mode.
    AddTorque(Vec3::Cross(worldPoint - worldCenterOfMass(), force), mode);
}

Vec3 Rigidbody::position() const {
    if (_record && _record->body && _record->inWorld) {
        const btTransform& t = _record->body->getWorldTransform();
        Quat q = detail::FromBt(t.getRotation());
        // Bullet's body origin is the centre of mass, so the offset, turned into world axes, is
        // taken off to get the pivot. With no rotation, an origin at y = 3 and an offset of y = 1
        // give a pivot at y = 2.
        return detail::FromBt(t.getOrigin()) - q * _record->comOffset;
    }
    return transform().position();
}

Quat Rigidbody::rotation() const {
    if (_record && _record->body && _record->inWorld)
        return detail::FromBt(_record->body->getWorldTransform().getRotation());
    return transform().rotation();
}

void Rigidbody::SetPosition(const Vec3& p) {
    transform().SetPosition(p);
    if (_physics && _record) _physics->Teleport(*_record, p, transform().rotation());
}

void Rigidbody::SetRotation(const Quat& q) {
    transform().SetRotation(q);
    // Teleport gets the position from the Transform and a normalized rotation, so a q that is not
    // unit length does not reach the body.
    if (_physics && _record) _physics->Teleport(*_record, transform().position(), q.Normalized());
}

void Rigidbody::MovePosition(const Vec3& p) {
    if (!_record) {
        transform().SetPosition(p);
        return;
    }
    // The target is a full pose. The first of the two move calls fills the other half from the
    // Transform; a later one must leave that half alone, or it would undo a MoveRotation already
    // waiting.
    if (!_record->hasMoveTarget) _record->moveRotation = transform().rotation();
    _record->movePosition = p;
    _record->hasMoveTarget = true;
}

void Rigidbody::MoveRotation(const Quat& q) {
    if (!_record) {
        transform().SetRotation(q);
        return;
    }
    if (!_record->hasMoveTarget) _record->movePosition = transform().position();
    _record->moveRotation = q.Normalized();
    _record->hasMoveTarget = true;
}

bool Rigidbody::IsSleeping() const {
    // A body that is missing or outside the world counts as not sleeping.
    return _record && _record->body && _record->inWorld && !_record->body->isActive();
}

void Rigidbody::WakeUp() {
    if (_record && _record->body) _record->body->activate(true);
}

Vec3 Rigidbody::worldCenterOfMass() const {
    if (_record && _record->body) return detail::FromBt(_record->body->getCenterOfMassPosition());
    return transform().position();
}

}  // namespace zb
