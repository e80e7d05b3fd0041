/*
 * Assembles a breakable crate from primitive shapes and wires it into a Box component. BuildProp
 * makes the root with its collider, then an intact model, a hidden broken model and a splinter
 * effect as separate children. The Box keeps references to these, and breaking it switches between
 * them. Dimensions derive from `kSize` and are measured from the crate's base at y = 0, so the
 * prop's position is the point it stands on.
 */
#include "src/gameplay/collectibles/PropBuilder.h"

#include <memory>

#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "src/gameplay/GameLayers.h"
#include "src/gameplay/collectibles/Box.h"
#include "src/gameplay/collectibles/CrateLook.h"
#include "src/gameplay/world/SceneryFactory.h"

namespace zb {
namespace {

using SF = SceneryFactory;

constexpr float kSize = 1.2f;  // the crate's side, m
constexpr float kPieceMass = 1.5f;

// The intact crate: a plank body inside a darker frame of twelve edges.
void BuildSolid(GameObject& solid, const CrateLook& look) {
    // Half the side, the frame's thickness and the offset of an edge's centre line. Here h = 0.6
    // and e = 0.6 - 0.07 = 0.53, so the outer faces of the frame lie exactly on the crate's 1.2 m
    // bounds.
    const float h = kSize * 0.5f, t = 0.14f, e = h - t * 0.5f;
    // 0.1 smaller than the crate, so the frame stands 0.05 proud of the planks on every side.
    SF::Model(solid, "Body", PrimitiveType::Box, look.planks, {0, h, 0},
              {kSize - 0.1f, kSize - 0.1f, kSize - 0.1f});
    for (float x : {-e, e})
        for (float z : {-e, e})
            SF::Model(solid, "Post", PrimitiveType::Box, look.frame, {x, h, z}, {t, kSize, t});
    // Rail centres at heights 0.07 and 1.13. Two heights, two offsets and two directions give
    // eight rails, which with the four posts make the twelve edges.
    for (float y : {t * 0.5f, kSize - t * 0.5f})
        for (float s : {-e, e}) {
            // `s` is a z offset for this rail and an x offset for the next one.
            SF::Model(solid, "RailX", PrimitiveType::Box, look.frame, {0, y, s}, {kSize, t, t});
            SF::Model(solid, "RailZ", PrimitiveType::Box, look.frame, {s, y, 0}, {t, t, kSize});
        }
}

// The broken crate: its six boards and two frame posts, each a body of its own, laid out so
// none overlaps another and they fly apart only from the impulse they are given.
void BuildPieces(GameObject& destroyed, Box& box, const CrateLook& look) {
    const float h = kSize * 0.5f, board = 0.1f;
    // The gaps follow from the sizes. The bottom board ends at y = 0.11 and the top one starts at
    // 1.1, while the walls between them run from 0.15 to 1.05. The side walls reach z = 0.42 and
    // the front starts at 0.5. Recheck these when changing a size, because overlapping bodies
    // would push each other apart.
    const struct {
        const char* name;
        Vec3 position, size;
        bool frame;
    } pieces[] = {
        {"Bottom", {0, board * 0.5f + 0.01f, 0}, {kSize, board, kSize}, false},
        {"Top", {0, kSize - board * 0.5f, 0}, {kSize, board, kSize}, false},
        {"Front", {0, h, h - board * 0.5f}, {kSize - 0.1f, kSize - 0.3f, board}, false},
        {"Back", {0, h, -h + board * 0.5f}, {kSize - 0.1f, kSize - 0.3f, board}, false},
        {"Left", {-h + board * 0.5f, h, 0}, {board, kSize - 0.3f, kSize - 0.36f}, false},
        {"Right", {h - board * 0.5f, h, 0}, {board, kSize - 0.3f, kSize - 0.36f}, false},
        {"PostA", {-0.25f, h, 0.1f}, {0.12f, kSize - 0.4f, 0.12f}, true},
        {"PostB", {0.25f, h, -0.1f}, {0.12f, kSize - 0.4f, 0.12f}, true},
    };
    for (const auto& p : pieces) {
        GameObject& piece = SF::Empty(destroyed, p.name, p.position);
        piece.layer = GameLayers::Prop;
        // The box mesh and the unit collider both take their size from this scale, so they always
        // match.
        piece.transform().localScale = p.size;
        piece.AddComponent<MeshRenderer>(PrimitiveType::Box, p.frame ? look.frame : look.planks);
        piece.AddComponent<BoxCollider>(Vec3{1, 1, 1});  // takes the piece's scale
        // Both lists are filled in table order, so equal indices mean the same piece. That order
        // is also the order in which the pieces vanish.
        box._destroyedParts.push_back(&piece);
        box._destroyedPartsRB.push_back(
            &piece.AddComponent<Rigidbody>(RigidbodySettings{.mass = kPieceMass}));
    }
}

ParticleSystem& BuildSplinters(GameObject& box, const CrateLook& look) {
    ParticleSystemSettings s;
    // Stays silent until the prop's Destroy calls Play.
    s.playOnAwake = false;
    s.duration = 0.2f;
    s.bursts = {ParticleBurst{.time = 0, .count = 26}};
    // Leaves room for the whole burst of 26.
    s.maxParticles = 32;
    s.startLifetime = {0.5f, 0.9f};
    s.startSpeed = {3.0f, 6.5f};
    s.startSize = {0.1f, 0.24f};
    s.startColor = look.planks->color;
    s.gravityModifier = 1.2f;
    s.drag = 0.6f;
    s.shape = ParticleShape::Sphere;
    s.shapeRadius = kSize * 0.4f;
    s.sizeOverLifetimeEnd = 0.4f;
    s.alphaOverLifetimeEnd = 0.0f;
    // A child of the crate's root and not of the solid model, so hiding that model does not hide
    // the splinters.
    GameObject& effect = SF::Empty(box, "DestructionEffect", {0, kSize * 0.5f, 0});
    return effect.AddComponent<ParticleSystem>(std::move(s));
}

}  // namespace

GameObject* BuildProp(GameObject& stage, const LevelTemplate::Prop& prop) {
    // Tested before anything is created, so an unknown kind leaves the stage untouched.
    if (prop.kind != "Box") {
        Log::Error("BuildProp: no prop of kind \"" + prop.kind + "\"");
        return nullptr;
    }
    const CrateLook& look = CrateLook::For(stage);
    GameObject& root = SF::Empty(stage, "Box", prop.position);
    root.layer = GameLayers::Prop;
    // Static until it breaks; the hero's hit is a contact with it.
    auto& trigger = root.AddComponent<BoxCollider>(Vec3{kSize, kSize, kSize},
                                                   ColliderSettings{.center = {0, kSize * 0.5f, 0}});
    auto& box = root.AddComponent<Box>();
    // The pieces lie inside this collider's volume, so Destroy has to switch it off before they
    // become active, or it would push against them.
    box._destructionTrigger = &trigger;
    // What the crate drops comes from the level data and is only copied here.
    box._isSpawnCoinsAndGems = prop.isSpawnCoinsAndGems;
    box._isSpawnKey = prop.isSpawnKey;
    box._coinsAndGemsRatio = prop.coinsAndGemsRatio;
    box._collectedObjectsCount = prop.collectedObjectsCount;

    GameObject& solid = SF::Empty(root, "Solid");
    BuildSolid(solid, look);
    box._solid = &solid;
    GameObject& destroyed = SF::Empty(root, "Destroyed");
    destroyed.SetActive(false);  // its bodies join the world only when it breaks
    BuildPieces(destroyed, box, look);
    box._destroyed = &destroyed;
    box._destructionEffect = &BuildSplinters(root, look);
    // Above the crate, clear of its pieces.
    box._spawnPoint = &SF::Empty(root, "SpawnPoint", {0, kSize + 0.3f, 0});
    return &root;
}

}  // namespace zb
