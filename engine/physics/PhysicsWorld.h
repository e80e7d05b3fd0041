#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/Vec3.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

namespace zb {

class World;
class FrameLoop;
namespace detail {
class PhysicsWorldImpl;
}

/// The rigid-body world of one World, over Bullet. Components (Rigidbody, colliders, joints,
/// ConstantForce) find it through world.services() when they are enabled.
///
/// One Step: pending shape and joint changes → bodies follow their Transforms (kinematic moves,
/// teleports) → constant forces and joint drives → one Bullet step of exactly `dt` → dynamic
/// poses written to the Transforms → contact and trigger reports dispatched (OnCollisionEnter on
/// a collider pair's first touching step, OnTriggerEnter once per overlap start), so game code
/// never runs inside Bullet and may create or destroy bodies. Steady state allocates nothing.
///
/// Reports go to every component (enabled or not) of the collider's object and, when the
/// collider is a child of its body, of the body's object too. A pair starts touching when a
/// point penetrates or takes an impulse and ends when Bullet drops its last point, so a body
/// resting on the ground is reported once. Trigger-trigger pairs and pairs of two non-moving
/// colliders are not reported; bodies of one non-zero collision group never meet. Collision
/// filtering uses the layer of the body's object (a static collider's own object).
class PhysicsWorld {
public:
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    /// Binds itself in world.services(). Destroying it first releases every body; components
    /// enabled after that get no physics.
    explicit PhysicsWorld(World& world, PhysicsSettings settings = {});
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Creates the world's physics, owned by the frame loop, and steps it at
    /// world.time().fixedDeltaTime from the loop's Physics phase (after each FixedUpdate).
    static PhysicsWorld& Install(World& world, FrameLoop& loop, PhysicsSettings settings = {});
    /// The physics bound in `world`'s services, or nullptr.
    static PhysicsWorld* Of(const World& world);

    /// Advances the simulation by exactly `dt` seconds (one Bullet step, no substeps).
    void Step(float dt);
    /// Brings bodies and colliders that changed since the last step up to their Transforms.
    /// Steps do it themselves; call it before a query that must see a Transform moved this frame.
    void SyncTransforms();

    Vec3 gravity() const;
    void SetGravity(const Vec3& g);
    const LayerMatrix& layers() const;
    void SetLayerCollision(int layerA, int layerB, bool collide);
    void SetLayerMatrix(const LayerMatrix& matrix);

    /// Nearest hit along a ray; `direction` need not be unit length. Layer masks test the hit
    /// collider's object layer. Colliders that contain the origin are not reported.
    bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit* hit = nullptr,
                 float maxDistance = kInfinity, uint32_t layerMask = kAllLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    /// Every hit along the ray, nearest first.
    std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction,
                                       float maxDistance = kInfinity, uint32_t layerMask = kAllLayers,
                                       QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    /// Same, into `out` (cleared first; its capacity is reused). Returns the hit count.
    size_t RaycastAll(const Vec3& origin, const Vec3& direction, std::vector<RaycastHit>& out,
                      float maxDistance = kInfinity, uint32_t layerMask = kAllLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    /// Same, in the world's own buffer, valid until the next RaycastAllView. The buffer is sized
    /// for every collider of the world, so components that cast each frame allocate nothing.
    std::span<const RaycastHit> RaycastAllView(
        const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
        uint32_t layerMask = kAllLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);

    struct Stats {
        int bodies = 0;  ///< rigid bodies in the world
        int staticColliders = 0;
        int triggers = 0;
        int joints = 0;         ///< joints acting (both sides in the world)
        int touchingPairs = 0;  ///< collider pairs in contact after the last step
        int steps = 0;
    };
    Stats stats() const;

    /// Blocks Bullet has taken from the system heap in this process. Its small allocations are
    /// recycled through free lists, so once a scene is warm this stops growing (tests check it).
    static uint64_t BulletAllocationCount();

    World& world() const;
    detail::PhysicsWorldImpl& impl() { return *_impl; }

private:
    std::unique_ptr<detail::PhysicsWorldImpl> _impl;
};

}  // namespace zb
