/*
 * Follows the target each frame and projects the effect straight down onto the tagged surface.
 * Without a target it stays where it was.
 */
#include "src/gameplay/collectibles/FxMover.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"

namespace zb {

void FxMover::Update() {
    GameObject* target = _target.get();
    if (!target) return;
    const Vec3 at = target->transform().position();
    // Set before the ray cast, so with no physics world or no tagged hit the effect sits at the
    // target itself.
    transform().SetPosition(at);
    PhysicsWorld* physics = PhysicsWorld::Of(world());
    // Each match overwrites the last: tagged hits at heights 2 and then 0 leave the effect at 0.
    if (!physics) return;
    // Hits come nearest first; the farthest walkable one wins.
    for (const RaycastHit& hit : physics->RaycastAllView(at, Vec3{0, -1, 0}, RayLength))
        if (hit.collider && hit.collider->gameObject().CompareTag(SurfaceTag))
            transform().SetPosition({at.x, hit.point.y, at.z});
}

}  // namespace zb
