/*
 * Mirrors the scene's physics components into a Bullet dynamics world. Registration creates a
 * record linked both ways with its component; body shapes and joints are only marked dirty, and
 * FlushPending builds them later, bodies before joints, because a joint needs its bodies in the
 * world. Step flushes, copies transforms in, applies forces and drive goals, simulates once,
 * writes poses back and dispatches contacts last. Records point at each other and Bullet holds
 * plain pointers to the objects they own, so every removal unlinks first and frees last.
 */
#include "engine/physics/detail/PhysicsWorldImpl.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/log/Log.h"
#include "engine/math/InPlaceSort.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/AngularLimitGate.h"
#include "engine/physics/detail/BodyBuilder.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/DriveConstraint.h"
#include "engine/physics/detail/JointConstraintBuilder.h"
#include "engine/physics/detail/LaneSolver.h"
#include "engine/physics/detail/RayCollector.h"
#include "engine/physics/detail/ShapeBuilder.h"
#include "engine/physics/detail/TransformSync.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace zb::detail {
namespace {

// Constant-time removal that doesn't keep the list's order: the last record moves into the freed
// place and takes over its slot number. Removing slot 1 of 4 moves the record from slot 3 to slot
// 1 and leaves three. The record is destroyed here, so the caller must not use item afterwards. An
// item that isn't at its own slot leaves the list untouched.
template <class T>
void SwapRemove(std::vector<std::unique_ptr<T>>& list, T* item) {
    size_t i = item->slot;
    if (i >= list.size() || list[i].get() != item) return;
    if (i != list.size() - 1) {
        list[i] = std::move(list.back());
        list[i]->slot = i;
    }
    list.pop_back();
}

// Linear search that keeps the order of the rest, drops duplicates too and does nothing when the
// item is absent, so callers needn't check first.
template <class T>
void EraseValue(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

int Depth(const Transform& t) {
    int d = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
    return d;
}

}  // namespace

// Returning false keeps the pair out of Bullet's pair cache, so it never reaches the narrow phase.
bool PhysicsWorldImpl::OverlapFilter::needBroadphaseCollision(btBroadphaseProxy* p0,
                                                              btBroadphaseProxy* p1) const {
    // Called for every overlapping box pair of every step, limbs of one ragdoll included, so it
    // reads only the proxies (layer bit against the layer's matrix row, ProxyLayer) and the two
    // objects' user indices (CollisionOwner::StampOn), never the records behind them.
    if ((p0->m_collisionFilterGroup & p1->m_collisionFilterMask) == 0) return false;
    const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    const int fa = a->getUserIndex2();
    const int fb = b->getUserIndex2();
    if (fa < 0 || fb < 0) return false;  // not stamped: no owner
    const bool ta = fa & CollisionOwner::kTriggerFlag;
    const bool tb = fb & CollisionOwner::kTriggerFlag;
    if (ta && tb) return false;
    // A trigger against a solid counts only if at least one side has a body, so a trigger without
    // one ignores static ground.
    if (ta || tb) {
        if (!((fa | fb) & CollisionOwner::kHasBodyFlag)) return false;
    } else if (!((fa | fb) & CollisionOwner::kDynamicFlag)) {
        // Two solids need at least one dynamic side: kinematic against static, or kinematic
        // against kinematic, makes no pair.
        return false;
    }
    // Zero means "none" in both of these indices, so two objects that both hold 0 still collide;
    // only equal non-zero values drop the pair.
    if (const int body = a->getUserIndex3(); body != 0 && body == b->getUserIndex3()) return false;
    if (const int group = a->getUserIndex(); group != 0 && group == b->getUserIndex()) return false;
    return true;
}

PhysicsWorldImpl::PhysicsWorldImpl(PhysicsWorld& owner, World& world, PhysicsSettings settings)
    : _owner(owner), _world(world), _settings(settings) {
    // Bullet's world keeps plain pointers to the configuration, dispatcher, broadphase and solver,
    // so they are made before it and must outlive it.
    _config = std::make_unique<btDefaultCollisionConfiguration>();
    _dispatcher = std::make_unique<btCollisionDispatcher>(_config.get());
    _broadphase = std::make_unique<btDbvtBroadphase>();
    _solver = std::make_unique<LaneSolver>();
    _dynamics = std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                          _config.get());
    _dynamics->setGravity(ToBt(_settings.gravity));
    // Settings of zero or less still give one solver iteration.
    _dynamics->getSolverInfo().m_numIterations = std::max(1, _settings.solverIterations);
    // Static ground is refreshed by hand when it moves; only active objects are re-boxed per step.
    _dynamics->setForceUpdateAllAabbs(false);
    _dynamics->getPairCache()->setOverlapFilterCallback(&_filter);
    _emptyShape = std::make_unique<btEmptyShape>();
}

PhysicsWorldImpl::~PhysicsWorldImpl() {
    DetachAll();
}

// Joints go first, since unbuilding one touches the records of both its bodies and Bullet's
// constraints refer to their rigid bodies. The components' back pointers are cleared so that a
// component outliving this world no longer points at a freed record. UnbuildJoint reads the joint
// component's settings, so the components must still exist here.
void PhysicsWorldImpl::DetachAll() {
    for (auto& j : _joints) {
        UnbuildJoint(*j);
        j->component->_physics = nullptr;
        j->component->_record = nullptr;
    }
    _joints.clear();
    for (auto& b : _bodies) {
        if (b->inWorld) {
            _dynamics->removeRigidBody(b->body.get());
            b->inWorld = false;
        }
        b->component->_physics = nullptr;
        b->component->_record = nullptr;
    }
    for (auto& c : _colliders) {
        // This edits _colliderObjects and _pendingPose but not _colliders, so the loop over
        // _colliders stays valid.
        DestroyColliderObject(*c);
        c->component->_physics = nullptr;
        c->component->_record = nullptr;
    }
    for (ConstantForce* f : _forces) {
        f->_physics = nullptr;
        f->_slot = -1;
    }
    _forces.clear();
    _colliders.clear();
    _bodies.clear();
    _ordered.clear();
    _dirtyBodies.clear();
    _pendingPose.clear();
    _colliderObjects.clear();
    _contacts.Clear();
}

// ---------------------------------------------------------------------------------------------
// Registration

void PhysicsWorldImpl::AddBody(Rigidbody& rb) {
    // Only the record is made here; the rigid body itself comes from BuildBody at the next flush.
    // The record lives on the heap, so the reference b stays valid when its owner moves into the
    // list.
    auto rec = std::make_unique<BodyRecord>();
    BodyRecord& b = *rec;
    b.component = &rb;
    b.transform = &rb.transform();
    b.kinematic = rb.isKinematic();
    b.serial = _nextSerial++;
    b.slot = _bodies.size();
    b.owner.kind = CollisionOwner::Kind::Body;
    b.owner.body = &b;
    b.owner.hasBody = true;
    b.owner.dynamic = !rb.isKinematic();
    b.owner.layer = rb.gameObject().layer;
    b.owner.group = rb.settings().collisionGroup;
    rb._record = &b;
    rb._physics = this;
    _bodies.push_back(std::move(rec));

    // Colliders that were already in the world (as ground) and belong to this body move onto it.
    std::vector<Collider*> colliders;
    // The search also returns colliders beneath a nested rigidbody. The check for the nearest
    // Rigidbody leaves those with their own body.
    rb.gameObject().GetComponentsInChildren<Collider>(colliders);
    for (Collider* c : colliders)
        if (c->_record && c->_physics == this && c->gameObject().GetComponentInParent<Rigidbody>() == &rb)
            AttachCollider(*c->_record, &b);

    b.shapeDirty = true;
    // AttachCollider may have queued this body already. A second entry does no harm: BuildBody
    // clears shapeDirty, and FlushPending skips entries without it.
    _dirtyBodies.push_back(&b);
    _orderDirty = true;
    // A joint that was waiting for this body gets another try at the next flush.
    _jointsDirty = true;
}

void PhysicsWorldImpl::RemoveBody(Rigidbody& rb) {
    BodyRecord* b = rb._record;
    if (!b) return;
    RemoveFromWorld(*b);
    // RemoveFromWorld returns early for a body that isn't in the world, so the joints are unbuilt
    // here as well, before the record they point to goes away.
    UnbuildJointsOf(*b);
    // Solids and triggers are gathered in a separate list because both of the body's own lists are
    // emptied before the colliders are attached anew.
    std::vector<ColliderRecord*> riders = b->solids;
    riders.insert(riders.end(), b->triggers.begin(), b->triggers.end());
    b->solids.clear();
    b->triggers.clear();
    for (ColliderRecord* c : riders) {
        DestroyColliderObject(*c);
        c->body = nullptr;
        c->childIndex = -1;
        // Only the body went away (component disabled or removed): its colliders stay as ground.
        if (c->component->isActiveAndEnabled()) AttachCollider(*c, nullptr);
    }
    EraseValue(_dirtyBodies, b);
    EraseValue(_ordered, b);
    // Parent links are only worked out again in SortBodies, so those to this record are cut now
    // rather than left dangling until then.
    for (auto& other : _bodies)
        if (other->parentBody == b) {
            other->parentBody = nullptr;
            other->directChild = false;
        }
    _orderDirty = true;
    rb._record = nullptr;
    rb._physics = nullptr;
    // This frees the record and the rigid body it owns, so everything that needs b has to come
    // before it.
    SwapRemove(_bodies, b);
    _jointsDirty = true;
}

void PhysicsWorldImpl::AddCollider(Collider& c) {
    auto rec = std::make_unique<ColliderRecord>();
    ColliderRecord& r = *rec;
    r.component = &c;
    r.serial = _nextSerial++;
    r.trigger = c.isTrigger();
    r.slot = _colliders.size();
    c._record = &r;
    c._physics = this;
    _colliders.push_back(std::move(rec));
    BuildColliderShape(r);

    Rigidbody* rb = c.gameObject().GetComponentInParent<Rigidbody>();
    BodyRecord* body = (rb && rb->_physics == this) ? rb->_record : nullptr;
    // The record stays registered, but without AttachCollider it gets neither a collision object
    // of its own nor a place among the body's solids.
    if (body && c.shape().kind == ColliderShape::Kind::Mesh && !r.trigger) {
        Log::Warning("MeshCollider on '" + c.gameObject().name +
                     "' belongs to a moving body; left out of its shape");
        return;
    }
    AttachCollider(r, body);
}

void PhysicsWorldImpl::RemoveCollider(Collider& c) {
    ColliderRecord* r = c._record;
    if (!r) return;
    if (BodyRecord* b = r->body) {
        if (r->trigger) {
            EraseValue(b->triggers, r);
        } else {
            // Taken off the list first, so that the rebuild makes the body's shape without it.
            // That rebuild also unbuilds the body's joints, which return at the next flush.
            EraseValue(b->solids, r);
            // The compound must stop pointing at this shape before it is freed.
            if (b->body) BuildBody(*b);
            _jointsDirty = true;
        }
    }
    DestroyColliderObject(*r);
    EraseValue(_pendingPose, r);
    c._record = nullptr;
    c._physics = nullptr;
    SwapRemove(_colliders, r);
}

// The collider gets a new record with a new serial, so pointers to the old record are invalid
// afterwards. A solid on a body also moves to the end of its solids: with A and B, changing A
// gives B, A, and as BuildBody takes friction and bounciness from the first solid, the body then
// uses B's.
void PhysicsWorldImpl::ColliderChanged(Collider& c) {
    RemoveCollider(c);
    AddCollider(c);
}

// Chooses between two forms. A solid with a body becomes part of that body's shape and has no
// collision object; a trigger or a collider without a body gets its own. An object from an earlier
// form is therefore destroyed first.
void PhysicsWorldImpl::AttachCollider(ColliderRecord& c, BodyRecord* body) {
    DestroyColliderObject(c);
    c.body = body;
    if (body && !c.trigger) {
        if (std::find(body->solids.begin(), body->solids.end(), &c) == body->solids.end())
            body->solids.push_back(&c);
        // The flag doubles as "already queued", so several colliders attached in a row cause one
        // rebuild.
        if (!body->shapeDirty) {
            body->shapeDirty = true;
            _dirtyBodies.push_back(body);
        }
        return;
    }
    if (body && std::find(body->triggers.begin(), body->triggers.end(), &c) == body->triggers.end())
        body->triggers.push_back(&c);
    MakeColliderObject(c);
}

void PhysicsWorldImpl::MakeColliderObject(ColliderRecord& c) {
    auto obj = std::make_unique<btCollisionObject>();
    obj->setCollisionShape(c.shape.get());
    c.owner.kind = c.trigger ? CollisionOwner::Kind::Trigger : CollisionOwner::Kind::Static;
    c.owner.collider = &c;
    c.owner.body = c.body;
    c.owner.hasBody = c.body != nullptr;
    c.owner.dynamic = false;
    c.owner.layer = c.component->gameObject().layer;
    c.owner.group = c.body ? c.body->owner.group : 0;
    obj->setUserPointer(&c.owner);
    // The stamp has to be on the object before it is added: the broadphase can test pairs during
    // the add, and the overlap filter rejects an object whose index is still negative.
    c.owner.StampOn(*obj);
    int flags = obj->getCollisionFlags();
    if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // A trigger that rides on a body moves with it and so is kinematic; a collider without a body
    // is static.
    flags |= c.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    obj->setCollisionFlags(flags);
    obj->setFriction(c.component->friction());
    obj->setRestitution(c.component->bounciness());
    Transform& t = c.component->transform();
    // The object sits at the collider's centre in world space, not at the transform's origin, so
    // the centre offset is turned and scaled with the transform.
    c.lastPosition = t.TransformPoint(c.component->center());
    c.lastRotation = t.rotation();
    obj->setWorldTransform(ToBt(c.lastPosition, c.lastRotation));
    const ProxyLayer pl = ProxyLayer::Of(c.owner.layer, _settings.layers);
    _dynamics->addCollisionObject(obj.get(), pl.group, pl.mask);
    // Riding triggers are re-posed every step; ground sleeps until it is moved.
    obj->forceActivationState(c.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    c.object = std::move(obj);
    _colliderObjects.push_back(&c);
    // Queued so that the next flush syncs its pose even if that flush comes from a raycast and not
    // from a step.
    _pendingPose.push_back(&c);
}

// Bullet must let go of the object before it is freed. The record and its shape remain, so
// AttachCollider can make a new object from them.
void PhysicsWorldImpl::DestroyColliderObject(ColliderRecord& c) {
    if (!c.object) return;
    _dynamics->removeCollisionObject(c.object.get());
    c.object.reset();
    EraseValue(_colliderObjects, &c);
    EraseValue(_pendingPose, &c);
}

// ---------------------------------------------------------------------------------------------
// Bodies

void PhysicsWorldImpl::BuildBody(BodyRecord& b) {
    // A rebuild may shift the centre of mass, and the joints' pivots are measured from it, so they
    // are unbuilt here and built again at the next flush.
    RemoveFromWorld(b);
    Rigidbody& rb = *b.component;
    Transform& t = rb.transform();
    const Vec3 pivotPos = t.position();
    const Quat pivotRot = t.rotation();
    // Bullet treats a mass of zero as a static body, so the mass is kept just above it.
    const float mass = std::max(1e-4f, rb.mass());

    btCollisionShape* shape = BuildBodyShape(b, *_emptyShape, pivotPos, pivotRot, mass);
    // Both values are read only after BuildBodyShape has worked on the record; read earlier, they
    // would belong to the previous shape.
    const Vec3 com = b.comOffset;
    const btVector3 inertia = b.localInertia;

    // Bullet places a body's origin at its centre of mass, the scene at the pivot. An unrotated
    // pivot at (0, 1, 0) with an offset of (0, 0.5, 0) puts the Bullet body at (0, 1.5, 0).
    btTransform pose(ToBt(pivotRot), ToBt(pivotPos + pivotRot * com));
    // The rigid body is created once and kept through later rebuilds, so its velocity survives a
    // change of colliders. Velocity gathered before it existed is handed over here and then
    // zeroed.
    if (!b.body) {
        btRigidBody::btRigidBodyConstructionInfo ci(mass, nullptr, shape, inertia);
        b.body = std::make_unique<btRigidBody>(ci);
        b.body->setUserPointer(&b.owner);
        b.body->setLinearVelocity(ToBt(rb._pendingVelocity));
        b.body->setAngularVelocity(ToBt(rb._pendingAngularVelocity));
        rb._pendingVelocity = {};
        rb._pendingAngularVelocity = {};
    } else {
        b.body->setCollisionShape(shape);
    }
    b.body->setWorldTransform(pose);
    // Bullet derives a kinematic body's velocity from the difference between these two transforms,
    // so they are set together to avoid a false jump.
    b.body->setInterpolationWorldTransform(pose);
    b.SetLastPose(pivotPos, pivotRot);
    if (!b.solids.empty()) {
        b.body->setFriction(b.solids[0]->component->friction());
        b.body->setRestitution(b.solids[0]->component->bounciness());
    }
    b.shapeDirty = false;
    // Runs before the body is added, so the collision filter already finds its flags and group
    // stamped on it.
    ApplySettings(b);
    AddToWorld(b);
    _jointsDirty = true;
}

void PhysicsWorldImpl::ApplySettings(BodyRecord& b) {
    b.kinematic = b.component->isKinematic();
    if (!b.body) return;
    const RigidbodySettings& s = b.component->settings();
    btRigidBody& body = *b.body;
    const bool wasIn = b.inWorld;
    // Goes straight to Bullet instead of through RemoveFromWorld, which would unbuild the joints.
    // Adding the body again makes Bullet sort and pair it by its new settings.
    if (wasIn) _dynamics->removeRigidBody(&body);

    ApplyBodySettings(b, _settings.gravity);
    b.owner.dynamic = !s.isKinematic;
    b.owner.group = s.collisionGroup;
    b.owner.StampOn(body);
    // Riding triggers hold their own copy of the collision group and would keep filtering by the
    // old one.
    for (ColliderRecord* t : b.triggers) {
        t->owner.group = s.collisionGroup;
        if (t->object) t->owner.StampOn(*t->object);
    }
    if (wasIn) AddRigidBody(b);
    UpdateSleepState(b);
}

// Keeps kinematic bodies, bodies that may not sleep and bodies with a driven joint awake for good.
// Otherwise it lifts that state, or wakes a sleeping body, with a fresh sleep timer. The state is
// forced because Bullet's ordinary setter won't leave DISABLE_DEACTIVATION.
void PhysicsWorldImpl::UpdateSleepState(BodyRecord& b) {
    if (!b.body) return;
    const RigidbodySettings& s = b.component->settings();
    if (s.isKinematic || !s.sleepingAllowed || b.drivingJoints > 0) {
        b.body->forceActivationState(DISABLE_DEACTIVATION);
    } else if (b.body->getActivationState() == DISABLE_DEACTIVATION ||
               b.body->getActivationState() == ISLAND_SLEEPING) {
        b.body->forceActivationState(ACTIVE_TAG);
        b.body->setDeactivationTime(0);
    }
}

void PhysicsWorldImpl::AddToWorld(BodyRecord& b) {
    if (b.inWorld || !b.body) return;
    AddRigidBody(b);
    b.inWorld = true;
    UpdateSleepState(b);
    b.wasActive = true;
}

void PhysicsWorldImpl::AddRigidBody(BodyRecord& b) {
    const ProxyLayer pl = ProxyLayer::Of(b.owner.layer, _settings.layers);
    _dynamics->addRigidBody(b.body.get(), pl.group, pl.mask);
}

void PhysicsWorldImpl::RemoveFromWorld(BodyRecord& b) {
    if (!b.inWorld) return;
    // The constraints refer to this rigid body, so they leave the world before it does.
    // UnbuildJoint marks the joints dirty, which brings them back once the body has returned.
    UnbuildJointsOf(b);
    _dynamics->removeRigidBody(b.body.get());
    b.inWorld = false;
}

// Takes the pivot's pose and converts it to the centre of mass for Bullet. Before the body is
// built only the last pose is recorded.
void PhysicsWorldImpl::Teleport(BodyRecord& b, const Vec3& pos, const Quat& rot) {
    b.SetLastPose(pos, rot);
    if (!b.body) return;
    btTransform pose(ToBt(rot), ToBt(pos + rot * b.comOffset));
    b.body->setWorldTransform(pose);
    b.body->setInterpolationWorldTransform(pose);
    if (b.component->isKinematic())
        b.teleport = true;
    else
        b.body->activate(true);
    // The box is refreshed at once so that a raycast before the next step finds the body in its
    // new place.
    if (b.inWorld) _dynamics->updateSingleAabb(b.body.get());
}

void PhysicsWorldImpl::AddForce(BodyRecord& b, const Vec3& f, int modeValue, bool torque) {
    const auto mode = static_cast<ForceMode>(modeValue);
    Rigidbody& rb = *b.component;
    if (rb.isKinematic()) return;
    if (!b.body) {
        // Not built yet (enabled this frame): keep what changes velocity at once.
        float inv = 1.0f / std::max(1e-4f, rb.mass());
        // An impulse of 10 on a mass of 2 adds 5 to the velocity. Force and Acceleration act over
        // a step's duration, so before the body exists they add nothing.
        Vec3 dv = mode == ForceMode::Impulse ? f * inv : mode == ForceMode::VelocityChange ? f : Vec3{};
        (torque ? rb._pendingAngularVelocity : rb._pendingVelocity) += dv;
        return;
    }
    btRigidBody& body = *b.body;
    body.activate(true);
    btVector3 v = ToBt(f);
    if (!torque) {
        switch (mode) {
            case ForceMode::Force:
                body.applyCentralForce(v);
                break;
            case ForceMode::Acceleration:
                // Bullet divides a force by the mass, so multiplying by it first leaves the
                // requested acceleration whatever the mass.
                body.applyCentralForce(v * rb.mass());
                break;
            case ForceMode::Impulse:
                body.applyCentralImpulse(v);
                break;
            case ForceMode::VelocityChange:
                // The linear factor scales each axis, so an axis whose factor is 0 stays locked
                // even when velocity is set directly.
                body.setLinearVelocity(body.getLinearVelocity() + v * body.getLinearFactor());
                break;
        }
        return;
    }
    switch (mode) {
        case ForceMode::Force:
            body.applyTorque(v);
            break;
        case ForceMode::Acceleration: {
            // The torque for a given angular acceleration is the inertia tensor times that
            // acceleration, and Bullet stores the inverse tensor, so it is inverted back. With a
            // determinant near zero, as when rotation about an axis is locked, there is no usable
            // inverse and no torque is applied.
            btMatrix3x3 inv = body.getInvInertiaTensorWorld();
            if (std::fabs(inv.determinant()) > 1e-12f) body.applyTorque(inv.inverse() * v);
            break;
        }
        case ForceMode::Impulse:
            body.applyTorqueImpulse(v);
            break;
        case ForceMode::VelocityChange:
            body.setAngularVelocity(body.getAngularVelocity() + v * body.getAngularFactor());
            break;
    }
}

// ---------------------------------------------------------------------------------------------
// Joints

void PhysicsWorldImpl::AddJoint(ConfigurableJoint& j) {
    auto rec = std::make_unique<JointRecord>();
    rec->component = &j;
    rec->slot = _joints.size();
    j._record = rec.get();
    j._physics = this;
    _joints.push_back(std::move(rec));
    _jointsDirty = true;
}

void PhysicsWorldImpl::RemoveJoint(ConfigurableJoint& j) {
    JointRecord* r = j._record;
    if (!r) return;
    // Must come before SwapRemove, because Bullet and both bodies still point into this record
    // while the joint is built.
    UnbuildJoint(*r);
    j._record = nullptr;
    j._physics = nullptr;
    SwapRemove(_joints, r);
}

void PhysicsWorldImpl::JointChanged(ConfigurableJoint& j) {
    if (!j._record) return;
    UnbuildJoint(*j._record);
    // UnbuildJoint sets this only for a joint that was built; one still waiting needs the mark
    // too, as its new settings may let it be built.
    _jointsDirty = true;
}

// Returns without changing the record's built state when a side isn't ready, and the joint is
// tried again the next time _jointsDirty is set. The joint's own body is Bullet's body B and the
// connected one is A; without a connected body, A is Bullet's shared fixed body.
void PhysicsWorldImpl::BuildJoint(JointRecord& j) {
    ConfigurableJoint& jc = *j.component;
    if (j.built || jc.IsDestroyed()) return;
    Rigidbody* own = jc.gameObject().GetComponent<Rigidbody>();
    if (!own || own->_physics != this || !own->_record || !own->_record->inWorld) return;
    BodyRecord* a = nullptr;
    if (jc._hasConnectedBody && !jc.connectedBody()) return;  // its other side is gone
    if (Rigidbody* conn = jc.connectedBody()) {
        if (conn->_physics != this || !conn->_record || !conn->_record->inWorld) return;
        a = conn->_record;
    }
    // Measured only while _measured is unset, so a joint rebuilt after a body change keeps its
    // first start pose rather than taking the current one.
    if (!jc._measured) jc.MeasureStart();
    BodyRecord* b = own->_record;
    if (a == b) return;
    const JointSettings& s = jc.settings();
    btRigidBody& rbB = *b->body;
    btRigidBody& rbA = a ? *a->body : btTypedConstraint::getFixedBody();
    const Vec3 comA = a ? a->comOffset : Vec3{};
    // A locked pivot rides on the drive constraint, which then also keeps the pair from colliding.
    const bool locked = LinearLocked(jc);
    j.constraint = MakeJointConstraint(jc, rbA, rbB, comA, b->comOffset);
    if (j.constraint) _dynamics->addConstraint(j.constraint.get(), !locked && !s.enableCollision);
    if (auto* sixDof = dynamic_cast<btGeneric6DofSpring2Constraint*>(j.constraint.get())) {
        j.limits.emplace(*sixDof);
        if (!j.limits->any()) j.limits.reset();
    }
    // A locked pivot needs this constraint even when spring and damper are both zero.
    if (s.drive.spring > 0 || s.drive.damper > 0 || locked) {
        j.drive = std::make_unique<DriveConstraint>(rbA, rbB, s.drive);
        // With an identity target the goal is simply the start rotation; any other target is
        // inverted and applied on top of it.
        j.drive->SetGoal(ToBt(jc.startLocalRotation()) * ToBt(Quat::Inverse(jc.targetRotation())));
        if (locked) j.drive->LockPivots(PivotInA(jc, comA), PivotInB(jc, b->comOffset), kJointErp);
        _dynamics->addConstraint(j.drive.get(), locked && !s.enableCollision);
    }

    j.body = b;
    j.connected = a;
    // Both sides list the joint, so removing either body finds it and unbuilds it.
    b->joints.push_back(&j);
    if (a) a->joints.push_back(&j);
    if (s.drive.spring > 0 || s.drive.damper > 0) {
        // A driven joint has to be able to move its bodies whenever its target changes, so each
        // side counts such joints and stays awake while the count is above zero.
        ++b->drivingJoints;
        UpdateSleepState(*b);
        if (a) {
            ++a->drivingJoints;
            UpdateSleepState(*a);
        }
    }
    j.built = true;
}

void PhysicsWorldImpl::UnbuildJoint(JointRecord& j) {
    if (!j.built) return;
    // Constraints leave the world while both bodies still exist, since Bullet also edits the
    // bodies' own constraint lists. The limits were made from the constraint and are dropped
    // before it.
    if (j.constraint) _dynamics->removeConstraint(j.constraint.get());
    if (j.drive) _dynamics->removeConstraint(j.drive.get());
    j.limits.reset();
    j.constraint.reset();
    j.drive.reset();
    const JointDrive& d = j.component->settings().drive;
    bool driving = d.spring > 0 || d.damper > 0;
    for (BodyRecord* side : {j.body, j.connected}) {
        if (!side) continue;
        EraseValue(side->joints, &j);
        if (driving && side->drivingJoints > 0) {
            --side->drivingJoints;
            UpdateSleepState(*side);
        }
    }
    j.body = nullptr;
    j.connected = nullptr;
    j.built = false;
    // Lets a joint that was only taken down for a rebuild return at the next flush; BuildJoint
    // refuses one whose component is destroyed.
    _jointsDirty = true;
}

// UnbuildJoint erases the joint from this same list, so the loop takes the last entry until none
// is left instead of iterating.
void PhysicsWorldImpl::UnbuildJointsOf(BodyRecord& b) {
    while (!b.joints.empty()) UnbuildJoint(*b.joints.back());
}

int PhysicsWorldImpl::builtJointCount() const {
    int n = 0;
    for (auto& j : _joints) n += j->built ? 1 : 0;
    return n;
}

// Solids merged into a body's shape have no object of their own and aren't counted.
int PhysicsWorldImpl::staticCount() const {
    int n = 0;
    for (auto& c : _colliders) n += (c->object && !c->trigger) ? 1 : 0;
    return n;
}

int PhysicsWorldImpl::triggerCount() const {
    int n = 0;
    for (auto& c : _colliders) n += (c->object && c->trigger) ? 1 : 0;
    return n;
}

void PhysicsWorldImpl::ApplyJointDrives(float dt) {
    for (size_t i = 0; i < _joints.size(); ++i) {
        JointRecord& j = *_joints[i];
        if (!j.built) continue;
        ConfigurableJoint& jc = *j.component;
        if (jc.IsDestroyed()) {
            // Destroy is deferred to the end of the frame; the limb goes limp from this step on.
            UnbuildJoint(j);
            continue;
        }
        // The goal is set again on every step, so a new target rotation takes effect without a
        // rebuild of the joint.
        if (j.drive)
            j.drive->SetGoal(ToBt(jc.startLocalRotation()) * ToBt(Quat::Inverse(jc.targetRotation())));
        if (j.limits) j.limits->Update(dt);
    }
}

// ---------------------------------------------------------------------------------------------
// Constant forces

int PhysicsWorldImpl::AddConstantForce(ConstantForce& f) {
    _forces.push_back(&f);
    f._physics = this;
    return static_cast<int>(_forces.size() - 1);
}

void PhysicsWorldImpl::RemoveConstantForce(ConstantForce& f) {
    EraseValue(_forces, &f);
    f._physics = nullptr;
    f._slot = -1;
}

void PhysicsWorldImpl::ApplyConstantForces() {
    for (ConstantForce* f : _forces) {
        Rigidbody* rb = f->gameObject().GetComponent<Rigidbody>();
        // A body in the world has its rigid body built, so the dereference below relies on this
        // check.
        if (!rb || !rb->_record || !rb->_record->inWorld || rb->isKinematic()) continue;
        btRigidBody& body = *rb->_record->body;
        const btQuaternion q = body.getOrientation();
        // The relative part turns with the body: after a quarter turn about Y, a relative (0, 0,
        // 1) pushes along (1, 0, 0). Bullet clears forces after a step, so they are applied anew
        // each time.
        btVector3 force = ToBt(f->force) + quatRotate(q, ToBt(f->relativeForce));
        btVector3 torque = ToBt(f->torque) + quatRotate(q, ToBt(f->relativeTorque));
        // A zero sum doesn't wake the body, so an idle component lets it sleep.
        if (force.length2() > 0) {
            body.applyCentralForce(force);
            body.activate();
        }
        if (torque.length2() > 0) {
            body.applyTorque(torque);
            body.activate();
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Step

void PhysicsWorldImpl::SortBodies() {
    _ordered.clear();
    for (auto& b : _bodies) {
        b->depth = Depth(*b->transform);
        b->parentBody = nullptr;
        b->written = false;  // measured against the old parents
        // Walks up to the nearest ancestor with a rigidbody in this world, passing over plain
        // objects in between.
        for (Transform* t = b->transform->parent(); t && !b->parentBody; t = t->parent())
            if (auto* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->_physics == this)
                b->parentBody = rb->_record;
        Transform* parent = b->transform->parent();
        // Holds only when the body's transform is the immediate parent and its world scale is one;
        // a scaled parent or an object in between rules it out.
        b->directChild = b->parentBody && parent == b->parentBody->transform &&
                         Vec3::Distance(parent->lossyScale(), Vec3::One()) < 1e-6f;
        _ordered.push_back(b.get());
    }
    // Parents come before their children, and the serial settles ties so the order doesn't depend
    // on the list that SwapRemove shuffles. Depth and serial pairs (2, 1), (0, 5), (2, 3) come out
    // as (0, 5), (2, 1), (2, 3).
    std::sort(_ordered.begin(), _ordered.end(), [](const BodyRecord* x, const BodyRecord* y) {
        return x->depth != y->depth ? x->depth < y->depth : x->serial < y->serial;
    });
    _orderDirty = false;
}

void PhysicsWorldImpl::FlushPending() {
    // Bodies come first: BuildBody puts them in the world, which BuildJoint requires, and marks
    // the joints dirty for the block below.
    if (!_dirtyBodies.empty()) {
        // BuildBody may queue nothing new, but copy in case a rebuild touches the list.
        for (size_t i = 0; i < _dirtyBodies.size(); ++i)
            if (_dirtyBodies[i]->shapeDirty) BuildBody(*_dirtyBodies[i]);
        _dirtyBodies.clear();
    }
    if (_jointsDirty) {
        _jointsDirty = false;
        for (size_t i = 0; i < _joints.size(); ++i)
            if (!_joints[i]->built) BuildJoint(*_joints[i]);
        // Joints that could not be built don't keep the flag set, so they cost nothing until
        // another change raises it.
        _jointsDirty = false;
    }
    if (_orderDirty) SortBodies();
    if (!_pendingPose.empty()) SyncCollidersFromTransforms(true);
}

void PhysicsWorldImpl::SyncCollidersFromTransforms(bool onlyPending) {
    if (onlyPending) {
        for (size_t i = 0; i < _pendingPose.size(); ++i)
            SyncColliderPose(*_pendingPose[i], true, *_dynamics, _settings.layers);
    } else {
        for (ColliderRecord* c : _colliderObjects) SyncColliderPose(*c, false, *_dynamics, _settings.layers);
    }
    // Clearing is right after a full pass too, because every pending collider has an object and is
    // therefore in _colliderObjects.
    _pendingPose.clear();
}

// The same intake as at the start of Step, without simulating. The boxes are refreshed by hand so
// that queries see moved bodies right away.
void PhysicsWorldImpl::SyncTransforms() {
    FlushPending();
    SyncBodiesFromTransforms(_ordered, *_dynamics, _settings.layers);
    SyncCollidersFromTransforms(false);
    for (BodyRecord* b : _ordered)
        if (b->inWorld) _dynamics->updateSingleAabb(b->body.get());
}

void PhysicsWorldImpl::Step(float dt) {
    if (dt <= 0) return;
    FlushPending();
    // Poses come in before the forces, since relative forces are turned by the body's current
    // orientation.
    SyncBodiesFromTransforms(_ordered, *_dynamics, _settings.layers);
    SyncCollidersFromTransforms(false);
    ApplyConstantForces();
    ApplyJointDrives(dt);
    // maxSubSteps 0: exactly one internal step of dt, never 0 or 2 from accumulated rounding.
    _dynamics->stepSimulation(dt, 0, dt);
    WriteBackPoses(_ordered);
    _contacts.Collect(*_dispatcher);
    ++_steps;
    // Comes last, when poses are written back and the step is counted, so that handlers see the
    // finished step and no loop here is running if they add or remove components.
    _contacts.Dispatch();
}

void PhysicsWorldImpl::SetGravity(const Vec3& g) {
    _settings.gravity = g;
    _dynamics->setGravity(ToBt(g));
    // Bullet's own call passes over sleeping bodies, so built bodies that use gravity get the new
    // value here and are woken. Bodies not yet built take it from _settings in ApplySettings.
    for (auto& b : _bodies)
        if (b->body && b->component->useGravity() && !b->component->isKinematic()) {
            b->body->setGravity(ToBt(g));
            b->body->activate();
        }
}

void PhysicsWorldImpl::SetLayerMatrix(const LayerMatrix& m) {
    _settings.layers = m;
    // Cached broadphase pairs were filtered with the old matrix.
    btCollisionObjectArray& objs = _dynamics->getCollisionObjectArray();
    for (int i = 0; i < objs.size(); ++i) {
        // The new bits must be on the proxy first, because the refresh creates its replacement
        // from the old proxy's group and mask. A pair tested while the other object still has its
        // old bits is dropped and tested again when that object's turn comes.
        if (auto* owner = static_cast<CollisionOwner*>(objs[i]->getUserPointer()))
            ProxyLayer::Of(owner->layer, m).ApplyTo(*objs[i]);
        _dynamics->refreshBroadphaseProxy(objs[i]);
    }
}

// ---------------------------------------------------------------------------------------------
// Queries

size_t PhysicsWorldImpl::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t mask,
                                 QueryTriggerInteraction triggers, bool closestOnly,
                                 std::vector<RaycastHit>& out) {
    out.clear();
    Vec3 dir = direction.Normalized();
    // A direction without length gives no hits, and the negated comparison also turns away a NaN
    // distance.
    if (dir.SqrLength() == 0 || !(maxDistance > 0)) return 0;
    // Makes components added since the last step visible to the ray. Bodies whose transforms were
    // merely moved are not synced here; SyncTransforms or Step does that.
    FlushPending();
    // An infinite distance would give an infinite end point, so the ray is cut at 100,000 units.
    float length = std::min(maxDistance, 1.0e5f);
    RayCollector cb;
    cb.mask = mask;
    cb.hitTriggers = triggers == QueryTriggerInteraction::Collide;
    cb.closestOnly = closestOnly;
    cb.length = length;
    cb.from = ToBt(origin);
    cb.to = ToBt(origin + dir * length);
    cb.out = &out;
    _dynamics->rayTest(cb.from, cb.to, cb);
    // Hits at equal distance keep the order in which they were collected.
    StableSortInPlace(out.begin(), out.end(),
                      [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    // Sorted first, so the one hit that remains is the nearest even if the collector gathered
    // several.
    if (closestOnly && out.size() > 1) out.resize(1);
    return out.size();
}

}  // namespace zb::detail
