#include "src/gameplay/enemies/FollowMove.h"

#include <cmath>

#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"
#include "src/gameplay/enemies/EnemyController.h"
#include "src/gameplay/enemies/EnemyFacade.h"
#include "src/gameplay/enemies/EnemyFacing.h"

namespace zb {

void FollowMove::Move() {
    Vec3 u;
    if (!EnemyFacing::DirectionToPlayer(_facade, &u)) return;
    _facade.HipRigidbody()->AddForce(u * _controller.Speed());
}

void FollowMove::LookAt() { EnemyFacing::FacePlayer(_facade); }

}  // namespace zb
