#pragma once
// Private to engine/physics: the Bullet world behind PhysicsWorld and the registry of bodies,
// colliders, joints and constant forces.
#include <memory>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/detail/ContactTracker.h"
#include "engine/physics/detail/Records.h"

namespace zb {
class World;
class PhysicsWorld;
class Rigidbody;
class Collider;
class ConfigurableJoint;
class ConstantForce;
}  // namespace zb

namespace zb::detail {

class PhysicsWorldImpl {
public:
    PhysicsWorldImpl(PhysicsWorld& owner, World& world, PhysicsSettings settings);
    ~PhysicsWorldImpl();

    World& world() const { return _world; }
    PhysicsWorld& owner() const { return _owner; }

    // Registration, called by the components' OnEnable / OnDisable.
    void AddBody(Rigidbody& rb);
    void RemoveBody(Rigidbody& rb);
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void ColliderChanged(Collider& c);
    void AddJoint(ConfigurableJoint& j);
    void RemoveJoint(ConfigurableJoint& j);
    void JointChanged(ConfigurableJoint& j);
    int AddConstantForce(ConstantForce& f);
    void RemoveConstantForce(ConstantForce& f);

    // Body operations.
    void ApplySettings(BodyRecord& b);
    void Teleport(BodyRecord& b, const Vec3& pos, const Quat& rot);
    void AddForce(BodyRecord& b, const Vec3& f, int mode, bool torque);

    void Step(float dt);
    void SyncTransforms();
    void FlushPending();

    void SetGravity(const Vec3& g);
    const PhysicsSettings& settings() const { return _settings; }
    void SetLayerMatrix(const LayerMatrix& m);

    size_t Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t mask,
                   QueryTriggerInteraction triggers, bool closestOnly, std::vector<RaycastHit>& out);

    /// Reused by single-hit ray casts, so they do not allocate.
    std::vector<RaycastHit>& rayScratch() { return _rayScratch; }
    /// Reused by RaycastAllView; kept at a size for every collider (each one is hit at most once,
    /// but for mesh triangles), so it grows only with the world.
    std::vector<RaycastHit>& rayAllScratch() { return _rayAllScratch; }

    int bodyCount() const { return static_cast<int>(_bodies.size()); }
    int staticCount() const;
    int triggerCount() const;
    int builtJointCount() const;
    int touchingPairs() const { return _contacts.touchingPairs(); }
    int steps() const { return _steps; }

    /// Releases every component (the world is going away first).
    void DetachAll();

private:
    struct OverlapFilter : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
    };

    void SizeRayBuffer() {
        if (_rayAllScratch.capacity() < _colliders.size()) _rayAllScratch.reserve(2 * _colliders.size());
    }
    void BuildBody(BodyRecord& b);
    void AttachCollider(ColliderRecord& c, BodyRecord* body);
    void MakeColliderObject(ColliderRecord& c);
    void DestroyColliderObject(ColliderRecord& c);
    void AddToWorld(BodyRecord& b);
    void AddRigidBody(BodyRecord& b);
    void RemoveFromWorld(BodyRecord& b);
    void BuildJoint(JointRecord& j);
    void UnbuildJoint(JointRecord& j);
    void UnbuildJointsOf(BodyRecord& b);
    void ApplyJointDrives(float dt);
    void ApplyConstantForces();
    void SyncCollidersFromTransforms(bool onlyPending);
    void SortBodies();
    void UpdateSleepState(BodyRecord& b);
    ColliderRecord* RecordOf(btCollisionObject* obj, int childIndex) const;

    PhysicsWorld& _owner;
    World& _world;
    PhysicsSettings _settings;

    std::unique_ptr<btDefaultCollisionConfiguration> _config;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btDbvtBroadphase> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<btDiscreteDynamicsWorld> _dynamics;
    std::unique_ptr<btEmptyShape> _emptyShape;
    OverlapFilter _filter;

    std::vector<std::unique_ptr<BodyRecord>> _bodies;
    std::vector<std::unique_ptr<ColliderRecord>> _colliders;
    std::vector<std::unique_ptr<JointRecord>> _joints;
    std::vector<ConstantForce*> _forces;
    std::vector<BodyRecord*> _ordered;  // parents before children, for writing poses back
    std::vector<BodyRecord*> _dirtyBodies;
    std::vector<ColliderRecord*> _pendingPose;
    std::vector<ColliderRecord*> _colliderObjects;  // statics and triggers: the ones with a pose to follow
    bool _orderDirty = true;
    bool _jointsDirty = false;
    uint32_t _nextSerial = 1;
    int _steps = 0;
    ContactTracker _contacts;
    std::vector<RaycastHit> _rayScratch;
    std::vector<RaycastHit> _rayAllScratch;
};

}  // namespace zb::detail
