#pragma once
// Private to engine/physics: gathers ray hits as RaycastHit, by collider.
#include <cstdint>
#include <vector>

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include "engine/physics/RaycastHit.h"

namespace zb::detail {

/// Filters by the hit collider's layer and by trigger, skips shapes that contain the origin and
/// appends into `out` (nearest-only when `closestOnly`).
struct RayCollector : btCollisionWorld::RayResultCallback {
    uint32_t mask = 0xFFFFFFFFu;
    bool hitTriggers = true;
    bool closestOnly = false;
    float length = 0;
    btVector3 from, to;
    std::vector<RaycastHit>* out = nullptr;

    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override;
};

}  // namespace zb::detail
