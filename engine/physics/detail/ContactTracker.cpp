#include "engine/physics/detail/ContactTracker.h"

#include <algorithm>

#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriggerExitHandler.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/Records.h"
#include "engine/scene/GameObject.h"

namespace zb::detail {
namespace {

// Which collider of an object a manifold point belongs to (compound child index for bodies).
ColliderRecord* ResolveCollider(const btCollisionObject* object, int index) {
    auto* owner = static_cast<CollisionOwner*>(object->getUserPointer());
    if (!owner) return nullptr;
    if (owner->kind != CollisionOwner::Kind::Body) return owner->collider;
    BodyRecord* body = owner->body;
    if (!body || body->solids.empty()) return nullptr;
    if (body->compound) {
        if (index < 0 || index >= static_cast<int>(body->solids.size())) return nullptr;
        return body->solids[static_cast<size_t>(index)];
    }
    return body->solids.front();
}

// Deliver to the collider's object and, when different, to its body's object.
template <class Fn>
void ForEachReceiver(Collider& collider, Fn&& fn) {
    GameObject* first = &collider.gameObject();
    GameObject* second = nullptr;
    if (Rigidbody* rb = collider.attachedRigidbody(); rb && &rb->gameObject() != first)
        second = &rb->gameObject();
    for (GameObject* go : {first, second}) {
        if (!go || go->IsDestroyed() || !go->activeInHierarchy()) continue;
        const auto& comps = go->components();
        for (size_t i = 0; i < comps.size(); ++i) {
            Component* c = comps[i].get();
            if (!c->IsDestroyed()) fn(*c);
        }
    }
}

Vec3 BodyVelocity(const ColliderRecord* r) {
    return r->body ? r->body->preVelocity : Vec3{};
}

// Grows a buffer to twice what this step needs once it falls short, so contacts building up
// over a fight reach a new high-water mark only rarely instead of every few steps, and keeps it
// at no less than `floor`.
template <class V>
void ReserveAhead(V& v, size_t need, size_t floor) {
    if (v.capacity() < need) v.reserve(2 * need);
    if (v.capacity() < floor) v.reserve(floor);
}

}  // namespace

void ContactTracker::Collect(btDispatcher& dispatcher, size_t colliders) {
    _samples.clear();
    _order.clear();
    const int manifolds = dispatcher.getNumManifolds();
    // Every point gives at most one sample, pair and event: the bound of all the buffers. They
    // are kept ahead of the contacts to come: a manifold exists while its bodies are near, before
    // they touch, and every buffer holds two entries per collider at least. Colliders change
    // only when things are made, so that floor moves in eventful frames, and a fight building up
    // does not reach a new high-water mark frame after frame.
    size_t points = 0;
    for (int m = 0; m < manifolds; ++m)
        points += static_cast<size_t>(dispatcher.getManifoldByIndexInternal(m)->getNumContacts());
    points = std::max(points, static_cast<size_t>(manifolds));
    const size_t floor = 2 * colliders;
    ReserveAhead(_samples, points, floor);
    ReserveAhead(_order, points, floor);
    ReserveAhead(_nextPairs, _pairs.size() + points, floor);
    ReserveAhead(_pairs, _pairs.size() + points, floor);  // swapped with _nextPairs below
    ReserveAhead(_contacts, _contacts.size() + points, floor);
    ReserveAhead(_triggers, _triggers.size() + _pairs.size() + points, floor);
    for (int m = 0; m < manifolds; ++m) {
        btPersistentManifold* mf = dispatcher.getManifoldByIndexInternal(m);
        const int n = mf->getNumContacts();
        if (n == 0) continue;
        const btCollisionObject* o0 = mf->getBody0();
        const btCollisionObject* o1 = mf->getBody1();
        Sample* last = nullptr;
        for (int i = 0; i < n; ++i) {
            const btManifoldPoint& pt = mf->getContactPoint(i);
            ColliderRecord* c0 = ResolveCollider(o0, pt.m_index0);
            ColliderRecord* c1 = ResolveCollider(o1, pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            bool swap = c0->serial > c1->serial;
            ColliderRecord* a = swap ? c1 : c0;
            ColliderRecord* b = swap ? c0 : c1;
            uint64_t key = (static_cast<uint64_t>(a->serial) << 32) | b->serial;
            if (!last || last->key != key) {
                _order.push_back(Slot{key, static_cast<uint32_t>(_samples.size())});
                _samples.push_back(
                    Sample{key, a, b, a->trigger || b->trigger, false, btVector3(0, 0, 0), 0, {}});
                last = &_samples.back();
            }
            // Bullet's normal points from body1 to body0.
            btVector3 normalOnA = swap ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB;
            float impulse = pt.getAppliedImpulse();
            float dist = pt.getDistance();
            if (last->trigger)
                last->touching |= dist < 0.0f;
            else
                last->touching |= dist <= 0.0f || impulse > 0.0f;
            last->impulseOnA += normalOnA * impulse;
            if (last->count < Collision::kMaxContacts)
                last->points[static_cast<size_t>(last->count++)] = PointSample{
                    (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f, normalOnA, dist};
        }
    }
    // Key order (the samples stay where they are: only small slots move). Compound children give
    // one manifold each; a pair seen twice is merged into its first sample, in manifold order.
    std::sort(_order.begin(), _order.end(), [](const Slot& x, const Slot& y) {
        return x.key != y.key ? x.key < y.key : x.index < y.index;
    });
    size_t w = 0;
    for (size_t r = 0; r < _order.size(); ++r) {
        if (w > 0 && _order[w - 1].key == _order[r].key) {
            Sample& d = _samples[_order[w - 1].index];
            const Sample& s = _samples[_order[r].index];
            d.touching |= s.touching;
            d.impulseOnA += s.impulseOnA;
            for (int i = 0; i < s.count && d.count < Collision::kMaxContacts; ++i)
                d.points[static_cast<size_t>(d.count++)] = s.points[static_cast<size_t>(i)];
        } else {
            _order[w++] = _order[r];
        }
    }
    _order.resize(w);

    // Merge with last step's pairs (both sorted by key).
    _nextPairs.clear();
    size_t p = 0;
    auto endPair = [&](const Pair& old) {
        if (old.trigger && old.a && old.b) {
            bool aIsTrigger = old.a->isTrigger();
            _triggers.push_back(TriggerEvent{aIsTrigger ? old.a : old.b, aIsTrigger ? old.b : old.a, false});
        }
    };
    for (const Slot& slot : _order) {
        const Sample& s = _samples[slot.index];
        while (p < _pairs.size() && _pairs[p].key < s.key) endPair(_pairs[p++]);
        bool known = p < _pairs.size() && _pairs[p].key == s.key;
        if (known) {
            _nextPairs.push_back(_pairs[p++]);
            continue;
        }
        if (!s.touching) continue;
        _nextPairs.push_back(
            Pair{s.key, s.trigger, Ref<Collider>(s.a->component), Ref<Collider>(s.b->component)});
        if (s.trigger) {
            bool aIsTrigger = s.a->trigger;
            ColliderRecord* trig = aIsTrigger ? s.a : s.b;
            ColliderRecord* other = aIsTrigger ? s.b : s.a;
            _triggers.push_back(
                TriggerEvent{Ref<Collider>(trig->component), Ref<Collider>(other->component), true});
        } else {
            ContactEvent e;
            e.a = s.a->component;
            e.b = s.b->component;
            e.bodyA = s.a->body ? s.a->body->component : nullptr;
            e.bodyB = s.b->body ? s.b->body->component : nullptr;
            e.impulseOnA = FromBt(s.impulseOnA);
            e.velocityA = BodyVelocity(s.a);
            e.velocityB = BodyVelocity(s.b);
            e.count = s.count;
            e.points = s.points;
            _contacts.push_back(e);
        }
    }
    while (p < _pairs.size()) endPair(_pairs[p++]);
    _pairs.swap(_nextPairs);
}

void ContactTracker::Dispatch() {
    for (size_t i = 0; i < _contacts.size(); ++i) {
        ContactEvent& e = _contacts[i];
        Collider* a = e.a.get();
        Collider* b = e.b.get();
        if (!a || !b) continue;
        for (int side = 0; side < 2; ++side) {
            Collider* self = side == 0 ? a : b;
            Collider* other = side == 0 ? b : a;
            if (!e.a || !e.b) break;  // an earlier callback destroyed one side
            float sign = side == 0 ? 1.0f : -1.0f;
            Collision c;
            c.collider = other;
            c.rigidbody = side == 0 ? e.bodyB.get() : e.bodyA.get();
            c.gameObject = &other->gameObject();
            c.thisCollider = self;
            c.impulse = e.impulseOnA * sign;
            Vec3 vs = side == 0 ? e.velocityA : e.velocityB;
            Vec3 vo = side == 0 ? e.velocityB : e.velocityA;
            c.relativeVelocity = vo - vs;
            c.contactCount = e.count;
            for (int k = 0; k < e.count; ++k) {
                const PointSample& ps = e.points[static_cast<size_t>(k)];
                c.points[static_cast<size_t>(k)] =
                    ContactPoint{FromBt(ps.point), FromBt(ps.normalOnA) * sign, ps.separation, self, other};
            }
            ForEachReceiver(*self, [&](Component& comp) { comp.OnCollisionEnter(c); });
        }
    }
    for (size_t i = 0; i < _triggers.size(); ++i) {
        TriggerEvent e = _triggers[i];
        Collider* trig = e.trigger.get();
        Collider* other = e.other.get();
        if (!trig || !other) continue;
        if (e.enter) {
            ForEachReceiver(*trig, [&](Component& comp) {
                if (e.other) comp.OnTriggerEnter(*other);
            });
            if (!e.trigger || !e.other) continue;
            ForEachReceiver(*other, [&](Component& comp) {
                if (e.trigger) comp.OnTriggerEnter(*trig);
            });
        } else {
            ForEachReceiver(*trig, [&](Component& comp) {
                if (auto* h = dynamic_cast<TriggerExitHandler*>(&comp); h && e.other)
                    h->OnTriggerExit(*other);
            });
            if (!e.trigger || !e.other) continue;
            ForEachReceiver(*other, [&](Component& comp) {
                if (auto* h = dynamic_cast<TriggerExitHandler*>(&comp); h && e.trigger)
                    h->OnTriggerExit(*trig);
            });
        }
    }
    _contacts.clear();
    _triggers.clear();
}

void ContactTracker::Clear() {
    _samples.clear();
    _order.clear();
    _pairs.clear();
    _nextPairs.clear();
    _contacts.clear();
    _triggers.clear();
}

}  // namespace zb::detail
