#include "src/gameplay/enemies/attacks/SlamRing.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "src/gameplay/GameLayers.h"

namespace zb {

void SlamRing::Setup(Transform& hip) {
    _hip = hip.gameObject();
}

void SlamRing::LateUpdate() {
    GameObject* hip = _hip.get();
    PhysicsWorld* physics = PhysicsWorld::Of(world());
    if (!hip || !physics) return;
    const Vec3 from = hip->transform().position();
    RaycastHit hit;
    // Only platforms count: the ring must not climb onto the enemy's own limbs or the hero.
    if (!physics->Raycast(from, Vec3::Down(), &hit, ProbeLength, GameLayers::Mask(GameLayers::Ground),
                          QueryTriggerInteraction::Ignore))
        return;
    transform().SetPosition(hit.point + Vec3{0, Lift, 0});
    transform().SetRotation(Quat::Identity());
}

}  // namespace zb
