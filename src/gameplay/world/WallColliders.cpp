/*
 * Makes the listed colliders triggers when the remote value is exactly 1, and otherwise leaves
 * them unchanged.
 */
#include "src/gameplay/world/WallColliders.h"

#include "engine/physics/Collider.h"
#include "src/core/RemoteConfigs.h"

namespace zb {

void WallColliders::Awake() {
    if (RemoteConfigs::Suicide != 1) return;
    for (const Ref<Collider>& c : _colliders)
        if (c) c->SetTrigger(true);
}

}  // namespace zb
