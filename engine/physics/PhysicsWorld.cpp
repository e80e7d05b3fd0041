/*
 * Gives the rest of the engine a thin front over PhysicsWorldImpl, which does the simulation and
 * the queries. The constructor binds the world into its World's services, where Of finds it for
 * colliders, joints and constant forces when they are enabled. Install also hooks Step into the
 * physics phase of the frame loop. The ray queries share one implementation call and differ in how
 * many hits they ask for and who owns the result.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/detail/BulletAllocator.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"
#include "engine/scene/World.h"
#include "engine/time/FrameLoop.h"

namespace zb {
PhysicsWorld::PhysicsWorld(World& world, PhysicsSettings settings) {
    // Comes before the implementation is built, since Bullet memory taken from one allocator must
    // not be given back to another.
    detail::InstallBulletAllocator();
    _impl = std::make_unique<detail::PhysicsWorldImpl>(*this, world, settings);
    // Bound once _impl exists, so whoever finds this world through Of can use it at once.
    world.services().Bind<PhysicsWorld>(*this);
}

PhysicsWorld::~PhysicsWorld() {
    // Components keep raw pointers to the implementation and call through them in their
    // destructors, so detaching comes before _impl is destroyed.
    _impl->DetachAll();
}

PhysicsWorld& PhysicsWorld::Install(World& world, FrameLoop& loop, PhysicsSettings settings) {
    auto physics = std::make_shared<PhysicsWorld>(world, settings);
    PhysicsWorld& ref = *physics;
    World* w = &world;
    // The copy of the shared pointer in the hook keeps the physics world alive after this returns,
    // so the returned reference depends on the loop keeping the hook. The World is held by raw
    // pointer and must outlive the hook's calls. The step length is read anew each time.
    loop.AddHook(FrameLoop::Phase::Physics, [physics, w] { physics->Step(w->time().fixedDeltaTime); });
    return ref;
}

PhysicsWorld* PhysicsWorld::Of(const World& world) {
    return world.services().TryResolve<PhysicsWorld>();
}

World& PhysicsWorld::world() const {
    return _impl->world();
}

void PhysicsWorld::Step(float dt) {
    _impl->Step(dt);
}
void PhysicsWorld::SyncTransforms() {
    _impl->SyncTransforms();
}

Vec3 PhysicsWorld::gravity() const {
    return _impl->settings().gravity;
}
void PhysicsWorld::SetGravity(const Vec3& g) {
    _impl->SetGravity(g);
}
const LayerMatrix& PhysicsWorld::layers() const {
    return _impl->settings().layers;
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    // Edits a copy and hands over the whole matrix, so a single pair takes the same path as
    // SetLayerMatrix.
    LayerMatrix m = _impl->settings().layers;
    m.SetCollision(a, b, collide);
    _impl->SetLayerMatrix(m);
}

void PhysicsWorld::SetLayerMatrix(const LayerMatrix& matrix) {
    _impl->SetLayerMatrix(matrix);
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit* hit, float maxDistance,
                           uint32_t layerMask, QueryTriggerInteraction triggers) {
    std::vector<RaycastHit>& one = _impl->rayScratch();
    if (_impl->Raycast(origin, direction, maxDistance, layerMask, triggers, true, one) == 0) return false;
    // A caller that wants just yes or no may pass null.
    if (hit) *hit = one.front();
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 uint32_t layerMask, QueryTriggerInteraction triggers) {
    // Builds a new vector on each call; the overload below lets the caller reuse one.
    std::vector<RaycastHit> out;
    _impl->Raycast(origin, direction, maxDistance, layerMask, triggers, false, out);
    return out;
}

size_t PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, std::vector<RaycastHit>& out,
                                float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers) {
    return _impl->Raycast(origin, direction, maxDistance, layerMask, triggers, false, out);
}

std::span<const RaycastHit> PhysicsWorld::RaycastAllView(const Vec3& origin, const Vec3& direction,
                                                         float maxDistance, uint32_t layerMask,
                                                         QueryTriggerInteraction triggers) {
    std::vector<RaycastHit>& all = _impl->rayAllScratch();
    _impl->Raycast(origin, direction, maxDistance, layerMask, triggers, false, all);
    // The span looks into a vector the implementation keeps, so copy hits that must last beyond
    // the next call.
    return all;
}

PhysicsWorld::Stats PhysicsWorld::stats() const {
    Stats s;
    s.bodies = _impl->bodyCount();
    s.staticColliders = _impl->staticCount();
    s.triggers = _impl->triggerCount();
    s.joints = _impl->builtJointCount();
    s.touchingPairs = _impl->touchingPairs();
    s.steps = _impl->steps();
    return s;
}

uint64_t PhysicsWorld::BulletAllocationCount() {
    // The count does not come from _impl, so it is not split by world.
    return detail::BulletHeapAllocations();
}

}  // namespace zb
