#pragma once
// Private to engine/physics: turns Bullet's manifolds into collider-pair reports.
#include <array>
#include <cstdint>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <LinearMath/btVector3.h>

#include "engine/physics/Collision.h"
#include "engine/scene/Ref.h"

namespace zb {
class Collider;
class Rigidbody;
}  // namespace zb

namespace zb::detail {

struct ColliderRecord;

/// Keeps the set of touching collider pairs from step to step. After each step it reads every
/// manifold, reports pairs that started touching (contacts) or overlapping (triggers) and
/// overlaps that ended, and dispatches them once the step is over. A pair starts touching when a
/// point penetrates or takes an impulse, and ends only when Bullet drops its last point, so a
/// resting body does not flicker in and out. Buffers keep their capacity: no steady-state
/// allocation.
class ContactTracker {
public:
    /// Reads the manifolds of the step just taken and queues the reports. `colliders`: how many
    /// the world holds, which the buffers are sized for ahead of need.
    void Collect(btDispatcher& dispatcher, size_t colliders);
    /// Calls OnCollisionEnter / OnTriggerEnter / OnTriggerExit for what Collect queued.
    void Dispatch();
    int touchingPairs() const { return static_cast<int>(_pairs.size()); }
    void Clear();

private:
    struct PointSample {
        btVector3 point;
        btVector3 normalOnA;
        float separation;
    };
    struct Sample {
        uint64_t key;
        ColliderRecord* a;
        ColliderRecord* b;
        bool trigger;
        bool touching;
        btVector3 impulseOnA;
        int count;
        std::array<PointSample, Collision::kMaxContacts> points;
    };
    struct Pair {
        uint64_t key;
        bool trigger;
        Ref<Collider> a;
        Ref<Collider> b;
    };
    struct ContactEvent {
        Ref<Collider> a, b;
        Ref<Rigidbody> bodyA, bodyB;
        Vec3 impulseOnA;
        Vec3 velocityA, velocityB;
        int count;
        std::array<PointSample, Collision::kMaxContacts> points;
    };
    struct TriggerEvent {
        Ref<Collider> trigger, other;
        bool enter;
    };

    struct Slot {
        uint64_t key;
        uint32_t index;  // into _samples
    };

    std::vector<Sample> _samples;  // manifold order
    std::vector<Slot> _order;      // one per pair, by key
    std::vector<Pair> _pairs;      // sorted by key
    std::vector<Pair> _nextPairs;
    std::vector<ContactEvent> _contacts;
    std::vector<TriggerEvent> _triggers;
};

}  // namespace zb::detail
