#include "src/gameplay/enemies/EnemyFacing.h"

#include <cmath>

#include "engine/math/Quat.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"
#include "src/gameplay/enemies/EnemyFacade.h"

namespace zb {

bool EnemyFacing::DirectionToPlayer(const EnemyFacade& facade, Vec3* direction) {
    PlayerTargetSeam* player = facade.PlayerController();
    Transform* hip = player ? player->TargetHip() : nullptr;
    Rigidbody* body = facade.HipRigidbody();
    if (!hip || !body) return false;
    Vec3 u = (hip->position() - body->position()).Normalized();
    // A zero difference normalises to zero: the enemy keeps its force and facing.
    if (u.Length() < 0.1f) return false;
    *direction = u;
    return true;
}

void EnemyFacing::FacePlayer(const EnemyFacade& facade) {
    Vec3 u;
    ConfigurableJoint* joint = facade.HipJoint();
    if (!joint || !DirectionToPlayer(facade, &u)) return;
    // The joint's target is in its own space: yaw by −a faces yaw a.
    joint->SetTargetRotation(Quat::Euler(0, std::atan2(u.x, u.z) * -57.29578f, 0));
}

}  // namespace zb
