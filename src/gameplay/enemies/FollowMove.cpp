/*
 * Pushes the enemy's hip toward the hero and turns its body, reading both positions afresh on each
 * call.
 */
#include "src/gameplay/enemies/FollowMove.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"
#include "src/gameplay/enemies/EnemyController.h"
#include "src/gameplay/enemies/EnemyFacade.h"
#include "src/gameplay/enemies/EnemyFacing.h"
#include "src/gameplay/enemies/PlayerTargetSeam.h"

namespace zb {

float FollowMove::CatchUp(float distance) {
    // The clamp keeps the factor between 1 and MaxCatchUp: at 4 m, t is 0.5 and the result is
    // 1.75.
    const float t = std::clamp((distance - CatchUpFrom) / (CatchUpFull - CatchUpFrom), 0.0f, 1.0f);
    return 1.0f + (MaxCatchUp - 1.0f) * t;
}

void FollowMove::Move() {
    Vec3 u;
    if (!EnemyFacing::DirectionToPlayer(_facade, &u)) return;
    float distance = 0;
    // Without a hip the distance stays 0, so the force falls back to the enemy's plain speed.
    if (PlayerTargetSeam* player = _facade.PlayerController())
        if (Transform* hip = player->TargetHip())
            distance = (hip->position() - _facade.HipRigidbody()->position()).Length();
    _facade.HipRigidbody()->AddForce(u * (_controller.Speed() * CatchUp(distance)));
}

void FollowMove::LookAt() {
    EnemyFacing::FacePlayer(_facade);
}

}  // namespace zb
