/*
 * Builds one repeatable scene whose size two counts control. BuildRenderStage places the camera,
 * the sun, a ground slab and eight rocks, then has AddFighter and AddPrimitive fill in the rest.
 * Materials are shared pointers handed to many renderers, so parts with the same mesh and material
 * can be batched. A caller that keeps its own RenderStageMaterials can later pick out objects by
 * comparing those pointers. With the defaults the scene holds 13 × 12 + 9 + 50 = 215 mesh
 * renderers.
 */
#pragma once
// A stage as the game fills it, for render tests and benchmarks: a platform with scenery, 13
// fighters of 12 primitives each (hero plus enemies in four colours) with blob shadows, and
// coins.
#include <array>
#include <memory>

#include "engine/camera/Camera.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"

namespace zb::test {

struct RenderStageCounts {
    int fighters = 13;
    int coins = 50;
};

struct RenderStageMaterials {
    std::shared_ptr<Material> ground = Material::Lit({0.4f, 0.7f, 0.3f}, "Ground");
    std::shared_ptr<Material> rock = Material::Lit({0.6f, 0.6f, 0.6f}, "Rock");
    std::shared_ptr<Material> skin = Material::Lit({0.95f, 0.8f, 0.65f}, "Skin");
    std::shared_ptr<Material> coin = Material::Lit({1.0f, 0.8f, 0.1f}, "Coin");
    // Fighter i takes entry i % 5, so with 13 fighters the first colour goes to fighters 0, 5 and
    // 10.
    std::array<std::shared_ptr<Material>, 5> bodies = {
        Material::Lit({0.2f, 0.4f, 0.9f}, "Hero"), Material::Lit({0.9f, 0.2f, 0.2f}, "Red"),
        Material::Lit({0.6f, 0.3f, 0.8f}, "Purple"), Material::Lit({1.0f, 0.5f, 0.7f}, "Pink"),
        Material::Lit({0.3f, 0.8f, 0.3f}, "Green")};
};

inline GameObject& AddPrimitive(Scene& s, PrimitiveType type, std::shared_ptr<Material> m, Vec3 pos,
                                Vec3 scale, Transform* parent = nullptr) {
    GameObject& g = s.CreateGameObject("Part", parent);
    g.transform().localPosition = pos;
    g.transform().localScale = scale;
    g.AddComponent<MeshRenderer>(type, std::move(m));
    return g;
}

/// Twelve primitives: hip, chest, head, two-part arms and legs, and a weapon.
inline GameObject& AddFighter(Scene& s, Vec3 at, const std::shared_ptr<Material>& body,
                              const std::shared_ptr<Material>& skin) {
    GameObject& root = s.CreateGameObject("Fighter");
    root.transform().localPosition = at;
    Transform* r = &root.transform();
    AddPrimitive(s, PrimitiveType::Capsule, body, {0, 1.0f, 0}, {0.5f, 0.35f, 0.35f}, r);
    AddPrimitive(s, PrimitiveType::Capsule, body, {0, 1.45f, 0}, {0.6f, 0.35f, 0.4f}, r);
    AddPrimitive(s, PrimitiveType::Sphere, skin, {0, 2.0f, 0}, {0.45f, 0.45f, 0.45f}, r);
    // Each side adds four capsules; these eight plus hip, chest, head and weapon make the twelve
    // parts. Changing that number breaks the instance counts in the renderer tests.
    for (float side : {-1.0f, 1.0f}) {
        AddPrimitive(s, PrimitiveType::Capsule, body, {side * 0.45f, 1.5f, 0}, {0.16f, 0.22f, 0.16f}, r);
        AddPrimitive(s, PrimitiveType::Capsule, skin, {side * 0.72f, 1.3f, 0}, {0.14f, 0.2f, 0.14f}, r);
        AddPrimitive(s, PrimitiveType::Capsule, body, {side * 0.16f, 0.6f, 0}, {0.2f, 0.25f, 0.2f}, r);
        AddPrimitive(s, PrimitiveType::Capsule, skin, {side * 0.16f, 0.2f, 0}, {0.17f, 0.2f, 0.17f}, r);
    }
    AddPrimitive(s, PrimitiveType::Box, skin, {0.95f, 1.5f, 0}, {0.1f, 0.9f, 0.1f}, r);
    // The shadow sits on the root and not on the parts, which gives one shadow per fighter.
    root.AddComponent<BlobShadow>();
    return root;
}

/// Builds the stage with a camera and a sun; returns nothing, the scene owns it all.
inline void BuildRenderStage(Scene& s, RenderStageCounts counts = {}, RenderStageMaterials mats = {}) {
    GameObject& cam = s.CreateGameObject("Main Camera");
    cam.tag = "MainCamera";
    cam.AddComponent<Camera>();
    cam.transform().localPosition = {0, 10, -16};
    cam.transform().LookAt({0, 0, 0});
    GameObject& sun = s.CreateGameObject("Sun");
    sun.transform().SetLocalEulerAngles({50, 30, 0});
    sun.AddComponent<Light>();

    AddPrimitive(s, PrimitiveType::Cylinder, mats.ground, {0, -0.25f, 0}, {14, 0.25f, 14});
    for (int i = 0; i < 8; ++i)
        AddPrimitive(s, i % 2 ? PrimitiveType::Box : PrimitiveType::Sphere, mats.rock,
                     {-6.0f + 1.7f * static_cast<float>(i), 0.5f, 6.0f}, Vec3::One());
    for (int i = 0; i < counts.fighters; ++i) {
        // Rows of five, 3 units apart: fighter 7 is column 2, row 1, which puts it at x = 0, z =
        // 0. The integer division i / 5 picks the row.
        float x = -6.0f + static_cast<float>(i % 5) * 3.0f, z = -3.0f + static_cast<float>(i / 5) * 3.0f;
        AddFighter(s, {x, 0, z}, mats.bodies[static_cast<size_t>(i) % mats.bodies.size()], mats.skin);
    }
    // Rows of ten: coin 23 is column 3, row 2, at x = -2.1 and z = -4.4.
    for (int i = 0; i < counts.coins; ++i)
        AddPrimitive(
            s, PrimitiveType::Cylinder, mats.coin,
            {-6.0f + static_cast<float>(i % 10) * 1.3f, 0.6f, -6.0f + static_cast<float>(i / 10) * 0.8f},
            {0.5f, 0.05f, 0.5f});
}

}  // namespace zb::test
