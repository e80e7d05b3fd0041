/*
 * Builds bullets, bombs and pumpkins as scene objects and hands them out through the object pool.
 * InstallProjectilePools creates one AttackModels and registers three factories that share it; the
 * pool calls a factory with a scene and a parent when it needs a new member. A factory assembles
 * the collider, rigid body, model and effects first and the controller last, because the
 * controller's Setup takes the finished parts. Release is the way back: it finds the pool through
 * the projectile's own world, so callers need no pool pointer.
 */
#include "src/gameplay/enemies/attacks/ProjectilePools.h"

#include <memory>

#include "engine/physics/ConstantForce.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "src/gameplay/GameLayers.h"
#include "src/gameplay/enemies/attacks/AttackModels.h"
#include "src/gameplay/enemies/attacks/BombController.h"
#include "src/gameplay/enemies/attacks/BulletController.h"

namespace zb {
namespace {

constexpr float kBulletMass = 0.05f;  // kg: the shooter's impulse is sized for it
constexpr float kBombMass = 0.6f;

// Forces playOnAwake off whatever the settings say: members are built ahead of use, so an effect
// has to wait until it is played. `settings` is taken by value, which lets this change stay local.
ParticleSystem& Particles(Scene& scene, GameObject& parent, const char* name, const Vec3& position,
                          ParticleSystemSettings settings, const std::shared_ptr<Material>& material) {
    GameObject& go = scene.CreateGameObject(name, &parent.transform());
    go.transform().localPosition = position;
    settings.playOnAwake = false;
    auto& ps = go.AddComponent<ParticleSystem>(std::move(settings));
    ps.material = material;
    return ps;
}

// Sparks spitting from the fuse while the bomb flies.
ParticleSystemSettings FuseSparks() {
    ParticleSystemSettings s;
    s.looping = true;
    s.duration = 1.0f;
    // 45 sparks a second living at most 0.3 s leave about 14 alive at once, well under the cap of
    // 24. Raise maxParticles along with the rate or the lifetime.
    s.rateOverTime = 45.0f;
    s.startLifetime = {0.12f, 0.3f};
    s.startSpeed = {0.6f, 1.6f};
    s.startSize = {0.04f, 0.08f};
    s.startColor = Color{1.0f, 0.85f, 0.35f, 1.0f};
    s.shape = ParticleShape::Cone;
    s.coneAngle = 35.0f;
    s.shapeRadius = 0.01f;
    s.maxParticles = 24;
    s.sizeOverLifetimeEnd = 0.2f;
    return s;
}

// A fireball that has burnt out before the spent bomb goes back to its pool.
ParticleSystemSettings Blast(const Color& color) {
    ParticleSystemSettings s;
    s.duration = 0.2f;
    // The single burst of 60 fits the cap of 64, and its last particle dies after 0.8 s. The root
    // has to stay active at least that long for the blast to be seen to its end.
    s.startLifetime = {0.35f, 0.8f};
    s.startSpeed = {2.5f, 7.0f};
    s.startSize = {0.2f, 0.5f};
    s.startColor = color;
    s.drag = 2.5f;
    s.gravityModifier = -0.15f;
    s.bursts = {{0.0f, 60, 1, 0.1f}};
    s.shape = ParticleShape::Sphere;
    s.shapeRadius = 0.2f;
    s.maxParticles = 64;
    s.sizeOverLifetimeEnd = 0.3f;
    s.alphaOverLifetimeEnd = 0.0f;
    return s;
}

GameObject& BuildBullet(Scene& scene, Transform* parent, const AttackModels& models) {
    GameObject& root = scene.CreateGameObject("Bullet", parent);
    root.layer = GameLayers::Projectile;
    auto& collider = root.AddComponent<SphereCollider>(AttackModels::BulletRadius);
    // Fast and small: swept, so it cannot pass through a thin limb between two steps.
    auto& body = root.AddComponent<Rigidbody>(RigidbodySettings{
        .mass = kBulletMass, .useGravity = false, .collisionDetection = CollisionDetectionMode::Continuous});
    models.Bullet(scene, &root.transform());
    // Setup comes after the collider and the body because it takes both by reference. The mask
    // holds the hero layer alone.
    root.AddComponent<BulletController>().Setup(body, collider, GameLayers::Mask(GameLayers::Hero));
    return root;
}

// Bombs and pumpkins share this recipe. `pumpkin` picks the name, the radius, the model and the
// fire colour; mass, drag and fuse settings are the same for both.
GameObject& BuildLob(Scene& scene, Transform* parent, const AttackModels& models, bool pumpkin) {
    GameObject& root = scene.CreateGameObject(pumpkin ? "Pumpkin" : "Bomb", parent);
    root.layer = GameLayers::Projectile;
    // The radius sizes the collider and also places the fuse effect at 1.35 × radius, so the
    // sparks stay just above the ball at either size.
    const float radius = pumpkin ? AttackModels::PumpkinRadius : AttackModels::BombRadius;
    auto& collider = root.AddComponent<SphereCollider>(radius);
    auto& body = root.AddComponent<Rigidbody>(RigidbodySettings{
        .mass = kBombMass, .angularDrag = 0.5f, .collisionDetection = CollisionDetectionMode::Continuous});
    auto& extraGravity = root.AddComponent<ConstantForce>();
    GameObject& model =
        pumpkin ? models.Pumpkin(scene, &root.transform()) : models.Bomb(scene, &root.transform());
    // The effects hang off the root: they keep playing once the model is hidden.
    ParticleSystem& fuse =
        Particles(scene, root, "FuseFX", {0.03f, 1.35f * radius, 0}, FuseSparks(), models.sparkMaterial());
    const Color fire = pumpkin ? Color{1.0f, 0.55f, 0.1f, 1.0f} : Color{1.0f, 0.62f, 0.2f, 1.0f};
    ParticleSystem& blast = Particles(scene, root, "ExplosionFX", {}, Blast(fire), nullptr);
    root.AddComponent<BombController>().Setup({.rigidbody = &body,
                                               .collider = &collider,
                                               .model = &model,
                                               .explosionFX = &blast,
                                               .fuseFX = &fuse,
                                               .extraGravity = &extraGravity});
    return root;
}

}  // namespace

void ProjectilePools::Release(GameObject& projectile) {
    // Tested first, as the steps below read the object's scene. A world without an ObjectPool
    // service ends in the same plain deactivation as an object the pool does not own.
    if (projectile.IsDestroyed()) return;
    ObjectPool* pool = projectile.scene().world().services().TryResolve<ObjectPool>();
    if (pool && pool->Owns(projectile))
        pool->Despawn(projectile);
    else
        projectile.SetActive(false);
}

void InstallProjectilePools(ObjectPool& pool, Scene& scene) {
    // Each factory captures this pointer by value, so the models live as long as any of the
    // factories does. The scene is passed on by address and must stay alive while the pool may
    // build in it.
    auto models = std::make_shared<const AttackModels>();
    pool.Register({.name = ProjectilePools::Bullets,
                   .factory = [models](Scene& s, Transform* parent) -> GameObject& {
                       return BuildBullet(s, parent, *models);
                   },
                   .prewarm = ProjectilePools::BulletPrewarm,
                   .scene = &scene});
    pool.Register({.name = ProjectilePools::Bombs,
                   .factory = [models](Scene& s, Transform* parent) -> GameObject& {
                       return BuildLob(s, parent, *models, false);
                   },
                   .prewarm = ProjectilePools::BombPrewarm,
                   .scene = &scene});
    pool.Register({.name = ProjectilePools::Pumpkins,
                   .factory = [models](Scene& s, Transform* parent) -> GameObject& {
                       return BuildLob(s, parent, *models, true);
                   },
                   .prewarm = ProjectilePools::PumpkinPrewarm,
                   .scene = &scene});
}

}  // namespace zb
