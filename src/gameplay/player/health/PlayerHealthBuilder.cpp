/*
 * Assembles the health components on a hero and wires them together. The controller goes on the
 * root first, because the pick-up on the hip needs a reference to it. The controller then gets its
 * upgrade callback and bar, and the pick-up gets the controller and a heal effect built here in
 * code, which PlayerTrigger plays when a kit is taken.
 */
#include "src/gameplay/player/health/PlayerHealthBuilder.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "src/gameplay/collectibles/FxMover.h"
#include "src/gameplay/player/health/HealthBarUI.h"
#include "src/gameplay/player/health/PlayerHealthController.h"
#include "src/gameplay/player/health/PlayerTrigger.h"

namespace zb {
namespace {

// Green sparks rising from the ground under the hero (the hip hangs above it while fighting).
ParticleSystem& HealFx(Transform& hip) {
    ParticleSystemSettings s;
    s.playOnAwake = false;
    s.duration = 0.4f;
    s.startLifetime = {0.5f, 0.9f};
    s.startSpeed = {0.6f, 1.6f};
    s.startSize = {0.08f, 0.16f};
    s.startColor = Color::FromBytes(110, 255, 130);
    s.gravityModifier = -0.15f;
    s.shape = ParticleShape::Sphere;
    s.shapeRadius = 0.45f;
    s.bursts = {ParticleBurst{.time = 0.0f, .count = 36}};
    // Room for two bursts of 36: a spark lives at most 0.9 s, so a second kit taken within that
    // time still gets its full burst.
    s.maxParticles = 72;
    s.sizeOverLifetimeEnd = 0.4f;
    s.alphaOverLifetimeEnd = 0.0f;
    GameObject& go = hip.gameObject().scene().CreateGameObject("HealFx", &hip);
    go.layer = hip.gameObject().layer;
    go.AddComponent<FxMover>()._target = &hip.gameObject();
    return go.AddComponent<ParticleSystem>(s);
}

}  // namespace

PlayerHealthController& AddPlayerHealth(GameObject& playerRoot, Transform& hip,
                                        std::function<float()> healthUpgrade) {
    auto& health = playerRoot.AddComponent<PlayerHealthController>();
    health.healthUpgrade = std::move(healthUpgrade);
    health._healthBarUI = &HealthBarUI::Build(playerRoot, hip);
    auto& pickUp = hip.gameObject().AddComponent<PlayerTrigger>();
    pickUp._playerHealthController = &health;
    pickUp._healFX = &HealFx(hip);
    return health;
}

}  // namespace zb
