/*
 * Turns Bullet's ray hits into RaycastHit entries. needsCollision drops whole objects before the
 * exact shape test, then addSingleResult finds the collider behind a hit, tests its layer and
 * appends to out. The fields from, to, length and out must be set before the cast, since each
 * entry is built from them.
 */
#include "engine/physics/detail/RayCollector.h"

#include "engine/physics/Collider.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/Records.h"
#include "engine/scene/GameObject.h"

namespace zb::detail {

bool RayCollector::needsCollision(btBroadphaseProxy* proxy) const {
    auto* owner = static_cast<CollisionOwner*>(
        static_cast<btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
    // addSingleResult uses the owner unchecked, so objects without one must stop here.
    if (!owner) return false;
    if (!hitTriggers && owner->kind == CollisionOwner::Kind::Trigger) return false;
    return true;
}

btScalar RayCollector::addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) {
    auto* owner = static_cast<CollisionOwner*>(r.m_collisionObject->getUserPointer());
    ColliderRecord* rec = nullptr;
    if (owner->kind == CollisionOwner::Kind::Body) {
        BodyRecord* b = owner->body;
        if (b->solids.empty()) return m_closestHitFraction;
        // For a convex child of a compound, Bullet passes the child index as m_triangleIndex,
        // which selects the entry in solids.
        int idx = (b->compound && r.m_localShapeInfo) ? r.m_localShapeInfo->m_triangleIndex : 0;
        if (idx < 0 || idx >= static_cast<int>(b->solids.size())) idx = 0;
        rec = b->solids[static_cast<size_t>(idx)];
    } else {
        rec = owner->collider;
    }
    if (!rec) return m_closestHitFraction;
    int layer = rec->component->gameObject().layer;
    // The range test comes first because shifting by 32 or more is undefined.
    if (layer < 0 || layer > 31 || !((mask >> layer) & 1u)) return m_closestHitFraction;
    // A ray that starts inside a shape does not report it.
    if (r.m_hitFraction <= 0.0f) return m_closestHitFraction;
    btVector3 n = normalInWorldSpace
                      ? r.m_hitNormalLocal
                      : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    RaycastHit hit;
    hit.collider = rec->component;
    hit.rigidbody = rec->body ? rec->body->component : nullptr;
    hit.point = FromBt(from.lerp(to, r.m_hitFraction));
    hit.normal = FromBt(n.normalized());
    hit.distance = r.m_hitFraction * length;
    out->push_back(hit);
    m_collisionObject = r.m_collisionObject;
    // Lowering the fraction makes Bullet drop farther hits, but nearer ones are still appended, so
    // the nearest ends up last in out.
    if (closestOnly) {
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }
    return m_closestHitFraction;
}

}  // namespace zb::detail
