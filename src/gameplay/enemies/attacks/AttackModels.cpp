/*
 * Assembles simple models out of primitive shapes for enemy projectiles and gear. The constructor
 * creates the materials once, and the const builders hand those same materials to every renderer
 * they add, so changing a material later changes all the models that use it. Each builder makes a
 * root object under the given parent and returns it; the callers own placement and behaviour,
 * since only renderers are attached here, no colliders or bodies. Sizes are local, so a scaled
 * parent scales the model too.
 */
#include "src/gameplay/enemies/attacks/AttackModels.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace zb {
namespace {

// Position, rotation and scale are set in the parent's local space, so a part follows its model
// root when that is moved, turned or resized.
GameObject& Part(Scene& scene, Transform& parent, const char* name, PrimitiveType primitive,
                 const std::shared_ptr<Material>& material, const Vec3& position, const Vec3& scale,
                 const Quat& rotation = Quat::Identity()) {
    GameObject& go = scene.CreateGameObject(name, &parent);
    go.transform().localPosition = position;
    go.transform().localRotation = rotation;
    go.transform().localScale = scale;
    go.AddComponent<MeshRenderer>(primitive, material);
    return go;
}

}  // namespace

AttackModels::AttackModels() {
    _bulletCore = Material::Unlit(Color{1.0f, 0.95f, 0.7f, 1.0f}, BlendMode::Opaque, "BulletCore");
    _bulletGlow = Material::Unlit(Color{1.0f, 0.45f, 0.75f, 0.55f}, BlendMode::Additive, "BulletGlow");
    _bomb = Material::Lit(Color{0.07f, 0.07f, 0.09f, 1.0f}, "Bomb");
    _fuse = Material::Lit(Color{0.45f, 0.32f, 0.18f, 1.0f}, "BombFuse");
    _pumpkin = Material::Lit(Color{0.98f, 0.5f, 0.08f, 1.0f}, "Pumpkin");
    // The faint orange emission keeps a pumpkin from going fully dark on its unlit side.
    _pumpkin->emission = Color{0.12f, 0.04f, 0.0f, 1.0f};
    _stalk = Material::Lit(Color{0.25f, 0.5f, 0.15f, 1.0f}, "PumpkinStalk");
    _gun = Material::Lit(Color{0.16f, 0.16f, 0.2f, 1.0f}, "EnemyGun");
    _spark = Material::Unlit(Color{1.0f, 0.8f, 0.3f, 1.0f}, BlendMode::Additive, "AttackSpark");
    _slamRing = Material::Unlit(Color{0.62f, 0.3f, 0.95f, 0.28f}, BlendMode::Transparent, "SlamRing");
}

GameObject& AttackModels::Bullet(Scene& scene, Transform* parent) const {
    GameObject& root = scene.CreateGameObject("Model", parent);
    // The sphere is scaled by its diameter, so the radius is doubled: 0.07 m gives a core 0.14 m
    // across.
    const float d = 2 * BulletRadius;
    Part(scene, root.transform(), "Core", PrimitiveType::Sphere, _bulletCore, {}, Vec3::One() * d);
    // The additive halo is 2.2 times the core, about 0.31 m across; it is looks only and says
    // nothing about the size of the hit.
    Part(scene, root.transform(), "Glow", PrimitiveType::Sphere, _bulletGlow, {}, Vec3::One() * (2.2f * d));
    return root;
}

GameObject& AttackModels::Bomb(Scene& scene, Transform* parent) const {
    GameObject& root = scene.CreateGameObject("Model", parent);
    const float d = 2 * BombRadius;
    Part(scene, root.transform(), "Shell", PrimitiveType::Sphere, _bomb, {}, Vec3::One() * d);
    // Centred at 0.92 of the radius, about 0.147 m up, the cap straddles the top of the shell at
    // 0.16 m, so no gap shows beneath it.
    Part(scene, root.transform(), "Cap", PrimitiveType::Cylinder, _bomb, {0, 0.92f * BombRadius, 0},
         {0.35f * d, 0.06f, 0.35f * d});
    Part(scene, root.transform(), "Fuse", PrimitiveType::Cylinder, _fuse, {0.02f, 1.2f * BombRadius, 0},
         {0.035f, 0.07f, 0.035f}, Quat::Euler(0, 0, -20));
    return root;
}

GameObject& AttackModels::Pumpkin(Scene& scene, Transform* parent) const {
    GameObject& root = scene.CreateGameObject("Model", parent);
    const float d = 2 * PumpkinRadius;
    // Three squashed balls side by side read as ribs.
    Part(scene, root.transform(), "Body", PrimitiveType::Sphere, _pumpkin, {}, {d, 0.8f * d, d});
    // Each rib is longer than the body along one axis and narrower along the other. With d = 0.38
    // m it sticks out about 0.015 m at either end, and at 0.74 of d in height it stays below the
    // body's 0.8.
    Part(scene, root.transform(), "RibX", PrimitiveType::Sphere, _pumpkin, {},
         {1.08f * d, 0.74f * d, 0.7f * d});
    Part(scene, root.transform(), "RibZ", PrimitiveType::Sphere, _pumpkin, {},
         {0.7f * d, 0.74f * d, 1.08f * d});
    // The body's top is at 0.4 of d, so a centre at 0.42 of d sets the stalk's foot into the
    // pumpkin.
    Part(scene, root.transform(), "Stalk", PrimitiveType::Cylinder, _stalk, {0, 0.42f * d, 0},
         {0.09f, 0.06f, 0.09f}, Quat::Euler(10, 0, 8));
    return root;
}

GameObject& AttackModels::Gun(Scene& scene, Transform* parent, float length) const {
    GameObject& root = scene.CreateGameObject("Gun", parent);
    const float barrel = 0.16f;
    // A box is placed by its centre, so half the barrel is taken off to put its front face at
    // `length`: for 0.30 m the centre is at 0.22 and the barrel spans 0.14 to 0.30.
    Part(scene, root.transform(), "Barrel", PrimitiveType::Box, _gun, {length - barrel * 0.5f, 0.02f, 0},
         {barrel, 0.06f, 0.06f});
    Part(scene, root.transform(), "Grip", PrimitiveType::Box, _gun, {length - barrel * 0.85f, -0.04f, 0},
         {0.05f, 0.1f, 0.05f});
    return root;
}

// Here the renderer sits on the returned object itself, so the flattening scale is on the root:
// anything parented to the ring would be squashed as well.
GameObject& AttackModels::SlamRing(Scene& scene, Transform* parent, float diameter) const {
    GameObject& ring = scene.CreateGameObject("Ring", parent);
    ring.transform().localScale = {diameter, 0.005f, diameter};
    ring.AddComponent<MeshRenderer>(PrimitiveType::Cylinder, _slamRing);
    return ring;
}

}  // namespace zb
