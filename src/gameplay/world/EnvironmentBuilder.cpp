/*
 * Fills a root object with the scenery of an environment template, after setting the renderer's
 * ambient light and fog. Towers, islands, trees, icebergs and clouds add posed primitives to one
 * SceneryBatch, which turns into scene content when it is built at the very end. Ground, water,
 * ice planes and spinners become objects of their own straight away; the last three carry
 * components. Both paths take their materials from one cache that lives for a single Build call.
 */
#include "src/gameplay/world/EnvironmentBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/gameplay/world/Demo2.h"
#include "src/gameplay/world/EnvironmentPalette.h"
#include "src/gameplay/world/FakeWoter.h"
#include "src/gameplay/world/SceneryBatch.h"
#include "src/gameplay/world/SceneryFactory.h"
#include "src/gameplay/world/StylizedIce_Plane_InWorldSpace.h"

namespace zb {
namespace {

using SF = SceneryFactory;
using Kind = EnvironmentTemplate::Kind;
using Scenery = EnvironmentTemplate::Object;

/// Shares one material per look, so the scenery batches into few draw calls.
class Materials {
public:
    // The palette may be null; textured looks then keep their plain colour.
    explicit Materials(const EnvironmentPalette* palette) : _palette(palette) {}

    /// `space` >= 0 sets the ice shader's "SPACE" float.
    std::shared_ptr<Material> Get(const Color& color, const std::string& texture = {},
                                  Vec2 textureScale = {1, 1}, bool unlit = false, int space = -1) {
        char key[192];
        // The key must hold every argument that shapes the material, or two different looks would
        // share one. Colours are rounded to three decimals, so 0.5001 and 0.5004 count as the same
        // and the first one asked for wins.
        std::snprintf(key, sizeof key, "%.3f %.3f %.3f %.3f|%s|%.2f %.2f|%d|%d", color.r, color.g, color.b,
                      color.a, texture.c_str(), textureScale.x, textureScale.y, unlit ? 1 : 0, space);
        auto& m = _cache[key];
        if (!m) {
            m = unlit ? Material::Unlit(color) : Material::Lit(color);
            m->name = texture.empty() ? "Scenery" : texture;
            // Translucent looks need blending: the clouds' alpha of 0.92 and the beacon beam's
            // 0.35 both end up here.
            if (color.a < 1.0f) m->blend = BlendMode::Transparent;
            if (!texture.empty() && _palette) m->mainTexture = _palette->TextureFor(texture);
            m->mainTextureScale = textureScale;
            if (space >= 0) m->SetFloat("SPACE", static_cast<float>(space));
        }
        return m;
    }
    /// A material of its own (for components that edit it).
    std::shared_ptr<Material> Own(const Color& color, const std::string& texture, Vec2 textureScale) {
        // Copies the cached material and does not cache the copy, so two calls with equal
        // arguments give two independent materials.
        auto m = std::make_shared<Material>(*Get(color, texture, textureScale));
        m->name += " (own)";
        return m;
    }

private:
    const EnvironmentPalette* _palette;
    std::map<std::string, std::shared_ptr<Material>> _cache;
};

/// A small deterministic generator: scenery must not draw from the world's seeded random, or
/// loading an environment would change the game's later draws.
struct Scatter {
    uint32_t state;
    float Next() {
        // Unsigned overflow wraps modulo 2^32, which the generator relies on; a signed state would
        // be undefined behaviour.
        state = state * 1664525u + 1013904223u;
        // Keeps the upper 24 bits, which a float holds exactly, so the result lies in [0, 1) and
        // never rounds up to 1.
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
    float Range(Vec2 r) { return r.x + (r.y - r.x) * Next(); }
};

/// A pose relative to the environment's root: translation, rotation (degrees), scale.
Mat4 Pose(const Vec3& position, const Vec3& euler = {}, const Vec3& scale = Vec3::One()) {
    return Mat4::TRS(position, Quat::Euler(euler), scale);
}

// `base` is the centre of the tower's foot. With a texture scale of 1, a tower 24 wide and 48 high
// gets 24 / 8 = 3 by 48 / 16 = 3 repeats; small towers keep at least one.
void Tower(SceneryBatch& batch, Materials& mats, const Scenery& o, const Vec3& base, const Vec3& size) {
    const Mat4 at = Pose(base, {0, o.yaw, 0});
    // Windows of one size on every tower: the repeats follow the tower's size.
    const Vec2 texScale{std::max(1.0f, std::round(o.textureScale.x * size.x / 8.0f)),
                        std::max(1.0f, std::round(o.textureScale.y * size.y / 16.0f))};
    // The box is centred on its origin, so it is lifted by half its height. The repeats go to the
    // batch rather than into the material, which lets towers of all sizes share one material.
    batch.Add(PrimitiveType::Box, mats.Get(o.color, o.texture), at * Pose({0, size.y * 0.5f, 0}, {}, size),
              texScale);
    const Color roof{o.color.r * 0.55f, o.color.g * 0.55f, o.color.b * 0.6f, 1};
    // The slab is 0.6 thick and centred 0.3 above the walls, so it rests on them and overhangs by
    // 0.3 on each side. The extra box is 3 high and centred at +2.1, so it starts at +0.6, on top
    // of the slab.
    batch.Add(PrimitiveType::Box, mats.Get(roof),
              at * Pose({0, size.y + 0.3f, 0}, {}, {size.x + 0.6f, 0.6f, size.z + 0.6f}));
    // A roof box on the taller towers breaks the flat tops of the skyline.
    if (size.y > 60.0f)
        batch.Add(PrimitiveType::Box, mats.Get(roof),
                  at * Pose({size.x * 0.15f, size.y + 2.1f, -size.z * 0.1f}, {},
                            {size.x * 0.4f, 3.0f, size.z * 0.4f}));
}

bool Inside(const float (&r)[4], float x, float z, float pad) {
    // The rectangle is {min x, min z, max x, max z}. One with no extent means no clear area;
    // without this test the padding would still clear a patch around that point.
    if (r[0] == r[2] && r[1] == r[3]) return false;
    return x > r[0] - pad && x < r[2] + pad && z > r[1] - pad && z < r[3] + pad;
}

void TowerGrid(SceneryBatch& batch, Materials& mats, const Scenery& o) {
    Scatter rng{o.seed * 2654435761u + 1u};
    for (float x = o.area[0]; x <= o.area[2]; x += o.spacing)
        for (float z = o.area[1]; z <= o.area[3]; z += o.spacing) {
            // The order of the draws decides the layout, so reordering them reshapes the skyline.
            // A kept cell takes six draws and a skipped one five, so changing keepClear also
            // alters the towers after it.
            const float w = rng.Range(o.widths), d = rng.Range(o.widths), h = rng.Range(o.heights);
            // The shift is at most a quarter of the free space: with spacing 20 and width 12 it
            // stays within 2 m either way. Neighbours no wider than the spacing therefore keep
            // from overlapping.
            const float jx = (rng.Next() - 0.5f) * (o.spacing - w) * 0.5f,
                        jz = (rng.Next() - 0.5f) * (o.spacing - d) * 0.5f;
            // The area grows by half the tower's wider side, so a tower 12 m wide needs its centre
            // at least 6 m outside.
            if (Inside(o.keepClear, x + jx, z + jz, std::max(w, d) * 0.5f)) continue;
            Scenery one = o;
            // A few tint steps so the skyline does not read as one block.
            const float tint = 0.82f + 0.18f * static_cast<float>(static_cast<int>(rng.Next() * 3.0f)) / 2.0f;
            // The truncated draw is 0, 1 or 2, giving tints of 0.82, 0.91 or 1. Fixed steps limit
            // a grid to three wall materials, where a continuous tint would make one per tower.
            one.color = {o.color.r * tint, o.color.g * tint, o.color.b * tint, 1};
            Tower(batch, mats, one, {x + jx, o.position.y, z + jz}, {w, h, d});
        }
}

void Island(SceneryBatch& batch, Materials& mats, const Scenery& o) {
    const Mat4 at = Pose(o.position, {0, o.yaw, 0});
    const float r2 = o.radius * 2.0f;
    batch.Add(PrimitiveType::Cylinder, mats.Get(o.color, o.texture),
              at * Pose({0, -0.3f, 0}, {}, {r2, 0.3f, r2}), o.textureScale);
    const Color soil{0.46f, 0.36f, 0.26f, 1};
    batch.Add(PrimitiveType::Cylinder, mats.Get(soil),
              at * Pose({0, -0.9f, 0}, {}, {r2 * 0.96f, 0.3f, r2 * 0.96f}));
    // A cone point-down under the grass: the floating rock.
    batch.Add(PrimitiveType::Cone, mats.Get({0.52f, 0.44f, 0.36f, 1}),
              at * Pose({0, -1.2f, 0}, {180, 0, 0}, {r2 * 0.92f, o.height, r2 * 0.92f}));
}

// The position is the foot of the trunk. At a height of 5 the trunk reaches from 0 to 2 m and the
// crown is placed at 1.5 m, so the two overlap without a gap.
void Tree(SceneryBatch& batch, Materials& mats, const Scenery& o) {
    const float h = o.height;
    batch.Add(PrimitiveType::Cylinder, mats.Get({0.45f, 0.3f, 0.18f, 1}),
              Pose(o.position + Vec3{0, h * 0.2f, 0}, {}, {h * 0.09f, h * 0.2f, h * 0.09f}));
    batch.Add(PrimitiveType::Cone, mats.Get(o.color, o.texture),
              Pose(o.position + Vec3{0, h * 0.3f, 0}, {}, {h * 0.55f, h * 0.7f, h * 0.55f}), o.textureScale);
}

void Ground(GameObject& root, Materials& mats, const Scenery& o) {
    // Not batched, so the texture repeats go into the material here. The plane has no thickness to
    // set, and size.y is ignored.
    SF::Model(root, "Ground", PrimitiveType::Plane, mats.Get(o.color, o.texture, o.textureScale), o.position,
              {o.size.x / 10.0f, 1, o.size.z / 10.0f}, {0, o.yaw, 0});
}

void Water(GameObject& root, Materials& mats, const Scenery& o) {
    // Plane primitives are 10 m square.
    MeshRenderer& r =
        SF::Model(root, "Water", PrimitiveType::Plane, mats.Own(o.color, o.texture, o.textureScale),
                  o.position, {o.size.x / 10.0f, 1, o.size.z / 10.0f}, {0, o.yaw, 0});
    // The scroll speeds belong to this plane alone, which is why it took an Own material: two
    // waters of equal look stay independent.
    auto& scroll = r.gameObject().AddComponent<FakeWoter>();
    scroll.Scrollx = o.scroll.x;
    scroll.Scrolly = o.scroll.y;
}

void IcePlane(GameObject& root, Materials& mats, const Scenery& o) {
    // Shared: the correction goes into each renderer's property block, not the material.
    auto m = mats.Get(o.color, o.texture, o.textureScale, false, o.space);
    MeshRenderer& r = SF::Model(root, "IcePlane", PrimitiveType::Plane, m, o.position,
                                {o.size.x / 10.0f, 1, o.size.z / 10.0f}, {0, o.yaw, 0});
    r.gameObject().AddComponent<StylizedIce_Plane_InWorldSpace>().tangentBaseCorrection =
        o.tangentBaseCorrection;
}

// Two peaks and a flattened sphere around the foot, all in one material. For a size of {10, 8, 10}
// the side peak measures {6, 4.8, 6} and stands at x = 3, z = -2, turned by 40 degrees.
void Iceberg(SceneryBatch& batch, Materials& mats, const Scenery& o) {
    const Mat4 at = Pose(o.position, {0, o.yaw, 0});
    auto mat = mats.Get(o.color, o.texture);
    batch.Add(PrimitiveType::Cone, mat, at * Pose({}, {}, o.size), o.textureScale);
    batch.Add(PrimitiveType::Cone, mat,
              at * Pose({o.size.x * 0.3f, 0, -o.size.z * 0.2f}, {0, 40, 0}, o.size * 0.6f), o.textureScale);
    batch.Add(PrimitiveType::Sphere, mat,
              at * Pose({}, {}, {o.size.x * 1.1f, o.size.y * 0.18f, o.size.z * 1.1f}), o.textureScale);
}

// The outer object holds position and scale, and only the rotor below it spins. Parts that must
// stand still, such as the mast and the lamp, hang from the outer object.
void Spinner(GameObject& root, Materials& mats, const Scenery& o) {
    GameObject& go = SF::Empty(root, "Spinner", o.position);
    go.transform().localScale = {o.scale, o.scale, o.scale};
    GameObject& rotor = SF::Empty(go, "Rotor");
    rotor.AddComponent<Demo2>().speed = o.speed;
    auto mat = mats.Get(o.color, o.texture, o.textureScale);
    switch (o.shape) {
        case EnvironmentTemplate::SpinnerShape::Windmill:
            SF::Model(go, "Mast", PrimitiveType::Cylinder, mats.Get({0.6f, 0.62f, 0.66f, 1}), {0, 1.5f, 0},
                      {0.3f, 1.5f, 0.3f});
            // The mast is 2 * 1.5 = 3 m tall, so the hub sits just above its top.
            rotor.transform().localPosition = {0, 3.1f, 0};
            // Each blade is 4 m long and centred 2 m out along its own heading (0, 120 or 240
            // degrees), so its inner end meets the hub. Turning it without moving it would cross
            // the blades at their middles.
            for (int i = 0; i < 3; ++i)
                SF::Model(rotor, "Blade", PrimitiveType::Box, mat, {}, {0.35f, 0.08f, 4.0f},
                          {0, 120.0f * static_cast<float>(i), 0})
                    .transform()
                    .localPosition = Quat::Euler(0, 120.0f * static_cast<float>(i), 0) * Vec3{0, 0, 2.0f};
            break;
        case EnvironmentTemplate::SpinnerShape::Crystal: {
            auto glow = mats.Get(o.color, {}, {1, 1}, true);
            // The same cone twice, the second flipped by 180 degrees, makes a crystal with a point
            // at each end.
            SF::Model(rotor, "Upper", PrimitiveType::Cone, glow, {0, 0, 0}, {1.2f, 1.6f, 1.2f});
            SF::Model(rotor, "Lower", PrimitiveType::Cone, glow, {0, 0, 0}, {1.2f, 1.6f, 1.2f}, {180, 0, 0});
            break;
        }
        case EnvironmentTemplate::SpinnerShape::Beacon: {
            SF::Model(go, "Lamp", PrimitiveType::Sphere, mats.Get(o.color, {}, {1, 1}, true), {},
                      {0.8f, 0.8f, 0.8f});
            const Color beam{o.color.r, o.color.g, o.color.b, 0.35f};
            // The beam is centred on the rotor, so its 14 m reach 7 m to both sides of the lamp.
            SF::Model(rotor, "Beam", PrimitiveType::Box, mats.Get(beam, {}, {1, 1}, true), {0, 0, 0},
                      {0.25f, 0.25f, 14.0f});
            break;
        }
    }
}

// Unlit, so the overlapping puffs show no shading between them. The fixed alpha replaces the one
// in the data.
void Cloud(SceneryBatch& batch, Materials& mats, const Scenery& o) {
    const Mat4 at = Pose(o.position, {}, {o.scale, o.scale, o.scale});
    auto white = mats.Get({o.color.r, o.color.g, o.color.b, 0.92f}, {}, {1, 1}, true);
    const Vec3 puffs[] = {{0, 0, 0}, {1.3f, -0.2f, 0.3f}, {-1.2f, -0.25f, -0.2f}, {0.4f, 0.45f, -0.3f}};
    const float sizes[] = {2.2f, 1.6f, 1.5f, 1.4f};
    // The count must match both arrays above.
    for (int i = 0; i < 4; ++i)
        batch.Add(PrimitiveType::Sphere, white,
                  at * Pose(puffs[i], {}, {sizes[i], sizes[i] * 0.7f, sizes[i]}));
}

}  // namespace

void EnvironmentBuilder::Build(GameObject& root, const EnvironmentTemplate& env,
                               const EnvironmentPalette* palette) {
    // Without a Renderer service the light and fog are skipped, and the scenery is still built.
    if (auto* renderer = root.scene().world().services().TryResolve<Renderer>()) {
        RenderSettings& rs = renderer->renderSettings();
        rs.ambientLight = env.ambientLight;
        // Written in both cases, so an environment without fog switches off what an earlier one
        // left on.
        rs.fog = env.fog.has_value();
        if (env.fog) {
            rs.fogColor = env.fog->color;
            rs.fogStart = env.fog->start;
            rs.fogEnd = env.fog->end;
        }
    }
    Materials mats(palette);
    SceneryBatch batch;
    for (const Scenery& o : env.objects) {
        switch (o.kind) {
            case Kind::Ground:
                Ground(root, mats, o);
                break;
            case Kind::Tower:
                Tower(batch, mats, o, o.position, o.size);
                break;
            case Kind::TowerGrid:
                TowerGrid(batch, mats, o);
                break;
            case Kind::Island:
                Island(batch, mats, o);
                break;
            case Kind::Tree:
                Tree(batch, mats, o);
                break;
            case Kind::Water:
                Water(root, mats, o);
                break;
            case Kind::IcePlane:
                IcePlane(root, mats, o);
                break;
            case Kind::Iceberg:
                Iceberg(batch, mats, o);
                break;
            case Kind::Spinner:
                Spinner(root, mats, o);
                break;
            case Kind::Cloud:
                Cloud(batch, mats, o);
                break;
        }
    }
    batch.Build(root);
}

}  // namespace zb
