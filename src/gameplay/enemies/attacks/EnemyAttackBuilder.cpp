/*
 * Equips an enemy for its kind: it creates the attack component on the behaviour object and the
 * scene objects that component acts through. Attack points, the gun and held bombs hang from
 * ragdoll limbs, so they move with the body, while the slam ring hangs from the enemy's root. The
 * body's transforms and the definition must be filled in beforehand, as they are used without null
 * checks.
 */
#include "src/gameplay/enemies/attacks/EnemyAttackBuilder.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "src/gameplay/enemies/EnemyDefinition.h"
#include "src/gameplay/enemies/attacks/AreaMeeleAttack.h"
#include "src/gameplay/enemies/attacks/AreaRangeAttack.h"
#include "src/gameplay/enemies/attacks/AttackModels.h"
#include "src/gameplay/enemies/attacks/BaseMeeleAttack.h"
#include "src/gameplay/enemies/attacks/BaseRangeAttack.h"
#include "src/gameplay/enemies/attacks/SlamRing.h"

namespace zb {
namespace {

// The offset is in the limb's own space, so the point turns with the limb.
Transform& AttackPoint(Scene& scene, const EnemyAttackBody& body, const EnemyDefinition& def,
                       const char* name) {
    Transform* limb = body.physicalBody->Find(def.attackPoint.limb);
    GameObject& point = scene.CreateGameObject(name, limb);
    point.transform().localPosition = def.attackPoint.position;
    return point.transform();
}

ParticleSystem& PunchFlash(Scene& scene, Transform& fist, const AttackModels& models) {
    ParticleSystemSettings s;
    // The flash stays idle until the punch calls Play on it; the burst of 14 sparks fits under the
    // cap of 16.
    s.playOnAwake = false;
    s.duration = 0.15f;
    s.startLifetime = {0.12f, 0.25f};
    s.startSpeed = {1.5f, 3.5f};
    s.startSize = {0.05f, 0.12f};
    s.startColor = Color{1.0f, 0.9f, 0.6f, 1.0f};
    s.bursts = {{0.0f, 14, 1, 0.1f}};
    s.shape = ParticleShape::Sphere;
    s.shapeRadius = 0.05f;
    s.maxParticles = 16;
    s.sizeOverLifetimeEnd = 0.2f;
    GameObject& go = scene.CreateGameObject("AttackFX", &fist);
    auto& ps = go.AddComponent<ParticleSystem>(s);
    ps.material = models.sparkMaterial();
    return ps;
}

// A flat disc on the ground around the big enemy's feet, as wide as its slam reaches.
GameObject& SlamRingFX(Scene& scene, const EnemyAttackBody& body, const EnemyDefinition& def,
                       const AttackModels& models) {
    GameObject& fx = scene.CreateGameObject("AttackFX", body.root);
    // Measured down from the hip, since that is the known height: with the hip at y = 1.3 and
    // hipHeight 1.0 the feet are at 0.3, and the disc goes SlamRing::Lift above that.
    fx.transform().SetPosition(body.hip->position() - Vec3{0, body.hipHeight - SlamRing::Lift, 0});
    fx.AddComponent<SlamRing>().Setup(*body.hip);
    // The reach is a radius and the model takes a diameter, hence the doubling; using the attack's
    // own ExtraReach keeps the picture in step with that constant.
    models.SlamRing(scene, &fx.transform(), 2 * (def.attackDistance + AreaMeeleAttack::ExtraReach));
    fx.SetActive(false);
    return fx;
}

}  // namespace

// Only the purple kind returns an object; the others pass their effects and models straight to the
// component's Setup.
GameObject* BuildEnemyAttack(Scene& scene, const EnemyAttackBody& body, const EnemyDefinition& def,
                             const AttackModels& models) {
    GameObject& behavior = *body.behavior;
    switch (def.kind) {
        case EnemyType::Red: {
            Transform& fist = AttackPoint(scene, body, def, "Fist");
            behavior.AddComponent<BaseMeeleAttack>().Setup(&PunchFlash(scene, fist, models));
            return nullptr;
        }
        case EnemyType::Purple:
            behavior.AddComponent<AreaMeeleAttack>();
            return &SlamRingFX(scene, body, def, models);
        case EnemyType::Pink: {
            Transform& muzzle = AttackPoint(scene, body, def, "Muzzle");
            // The gun is parented to the limb, not the muzzle, and its length is the muzzle's x,
            // so the barrel ends level with the point bullets leave from. The y and z of the
            // attack point do not move the gun, so large values would part the two.
            models.Gun(scene, muzzle.parent(), def.attackPoint.position.x);
            behavior.AddComponent<BaseRangeAttack>().Setup(&muzzle, def.bulletImpulse);
            return nullptr;
        }
        case EnemyType::Green: {
            Transform& hand = AttackPoint(scene, body, def, "BombHand");
            // The held model sits at the origin of the hand point, and both are given to the
            // attack, so the bomb in the hand and the throwing point coincide.
            GameObject& held =
                def.isHalloweenEnemy ? models.Pumpkin(scene, &hand) : models.Bomb(scene, &hand);
            held.name = "HeldBomb";
            behavior.AddComponent<AreaRangeAttack>().Setup(&hand, &held, def.isHalloweenEnemy);
            return nullptr;
        }
    }
    // A kind outside the cases above gets no attack component.
    return nullptr;
}

}  // namespace zb
