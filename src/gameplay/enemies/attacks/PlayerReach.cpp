/*
 * Looks the hero up through the enemy's facade on each call and stores nothing, so a missing hero
 * shows as nullptr or false.
 */
#include "src/gameplay/enemies/attacks/PlayerReach.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"
#include "src/gameplay/enemies/EnemyFacade.h"

namespace zb {

Transform* PlayerReach::Hip(const EnemyFacade& facade) {
    PlayerTargetSeam* player = facade.PlayerController();
    return player ? player->TargetHip() : nullptr;
}

PlayerHealthSeam* PlayerReach::Health(const EnemyFacade& facade) {
    PlayerTargetSeam* player = facade.PlayerController();
    return player ? player->TargetHealth() : nullptr;
}

bool PlayerReach::Distance(const EnemyFacade& facade, float* distance) {
    Transform* hip = Hip(facade);
    Rigidbody* body = facade.HipRigidbody();
    // Hip() already turns a missing hero into nullptr, so this one test covers hero, hip and body.
    if (!hip || !body) return false;
    *distance = Vec3::Distance(body->position(), hip->position());
    return true;
}

}  // namespace zb
