#include "src/gameplay/world/LevelBuilder.h"

#include <algorithm>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Highlight.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/OffScreenIndicator.h"
#include "src/core/level/LevelFacade.h"
#include "src/gameplay/enemies/PointsText.h"
#include "src/gameplay/world/BonusLevel.h"
#include "src/gameplay/world/ChangeEnivromentMat.h"
#include "src/gameplay/world/DeathTrigger.h"
#include "src/gameplay/world/EnemyStage.h"
#include "src/gameplay/world/LevelStage.h"
#include "src/gameplay/world/PlayerSpawn.h"
#include "src/gameplay/world/PoleEnd.h"
#include "src/gameplay/world/PoleStart.h"
#include "src/gameplay/world/PropSpot.h"
#include "src/gameplay/world/SceneryFactory.h"
#include "src/gameplay/world/StagesController.h"
#include "src/gameplay/world/WallColliders.h"
#include "src/gameplay/world/Zipline.h"

namespace zb {
namespace {

constexpr const char* kSurfaceTag = "SurfaceToMove";

using SF = SceneryFactory;

/// One level's materials: every level gets its own, so re-skinning one level touches no other.
struct LevelLook {
    // White, so the environment's textures show their own colours.
    std::shared_ptr<Material> top = SF::Lit({0.96f, 0.96f, 0.96f}, "StageTop");
    std::shared_ptr<Material> tower = SF::Lit({0.94f, 0.94f, 0.96f}, "StageTower");
    std::shared_ptr<Material> edge = SF::Lit({0.96f, 0.96f, 0.96f}, "StageEdge");
    std::shared_ptr<Material> trim = SF::Lit({0.32f, 0.34f, 0.4f}, "StageTrim");
    std::shared_ptr<Material> poleStart = SF::Lit({0.2f, 0.85f, 0.45f}, "PoleStart");
    std::shared_ptr<Material> poleEnd = SF::Lit({0.92f, 0.25f, 0.22f}, "PoleEnd");
    std::shared_ptr<Material> poleBand = SF::Lit({0.97f, 0.97f, 0.95f}, "PoleBand");
    std::shared_ptr<Material> poleBroken = SF::Lit({0.22f, 0.21f, 0.2f}, "PoleBroken");
    std::shared_ptr<Material> rope = SF::Lit({0.42f, 0.3f, 0.18f}, "Rope");
    // An alpha of 0.45 with transparent blending lets the platform show through the ring lying on
    // it.
    std::shared_ptr<Material> boardingRing =
        Material::Unlit({0.35f, 1.0f, 0.55f, 0.45f}, BlendMode::Transparent, "BoardingRing");
    std::shared_ptr<Material> crate = SF::Lit({0.74f, 0.52f, 0.28f}, "Crate");
    std::shared_ptr<Material> gold = SF::Lit({1.0f, 0.78f, 0.16f}, "Gold");

    LevelLook() {
        tower->mainTextureScale = {2, 6};
        top->mainTextureScale = {3, 3};
        // Some two metres a repeat along a side, one band from the top to the foot.
        edge->mainTextureScale = {11, 1};
        rope->doubleSided = true;  // the rope's negative length scale mirrors its faces
        gold->emission = {0.3f, 0.22f, 0.02f};
    }
};

// Renderers gathered from all stages, so one component can re-skin them together: towers in
// skyscrapers, platform tops in islands, side bands in edges. BuildPlatform adds one to each list
// per stage, so index i in any of them belongs to stage i.
struct Built {
    std::vector<Ref<MeshRenderer>> skyscrapers, islands, edges;
};

// Takes full side lengths, not half extents, and a centre relative to the object.
BoxCollider& AddBox(GameObject& go, const Vec3& size, const Vec3& center, bool trigger) {
    return go.AddComponent<BoxCollider>(size, ColliderSettings{.center = center, .isTrigger = trigger});
}

// The stage object's origin is the middle of the surface, so the platform's parts hang below y =
// 0. The stage's size is a Vec2, whose y is the depth along z.
void BuildPlatform(GameObject& stageObject, const LevelTemplate::Stage& s, const LevelLook& look,
                   Built& built, std::vector<Ref<Collider>>& walls) {
    GameObject& platform = SF::Empty(stageObject, "Platform");
    platform.tag = kSurfaceTag;
    // One metre thick and centred at -0.5, so its upper face lies exactly at the stage's height.
    AddBox(platform, {s.size.x, 1.0f, s.size.y}, {0, -0.5f, 0}, false);
    // A thin top over a deep side band, so the surface and the edge each show their own material.
    built.islands.push_back(&SF::Model(platform, "Top", PrimitiveType::Box, look.top, {0, -0.06f, 0},
                                       {s.size.x, 0.12f, s.size.y}));
    // The parts are stacked without gaps: the top ends at -0.12, this band runs from there to -1.8
    // (-0.96 plus and minus 0.84), and the trim covers -1.8 to -2.0. Changing one height means
    // moving the others.
    built.edges.push_back(&SF::Model(platform, "Edge", PrimitiveType::Box, look.edge, {0, -0.96f, 0},
                                     {s.size.x, 1.68f, s.size.y}));
    SF::Model(platform, "Trim", PrimitiveType::Box, look.trim, {0, -1.9f, 0},
              {s.size.x + 0.3f, 0.2f, s.size.y + 0.3f});
    // Down to the environments' ground and sea, some 45 m below.
    built.skyscrapers.push_back(&SF::Model(platform, "Tower", PrimitiveType::Box, look.tower, {0, -22.9f, 0},
                                           {s.size.x * 0.72f, 44.0f, s.size.y * 0.72f}));

    // Invisible walls just outside the edges; the stage switches them on while it is played.
    GameObject& wallsObject = SF::Empty(stageObject, "Walls");
    auto& wallColliders = wallsObject.AddComponent<WallColliders>();
    // The walls span -0.5 to h - 0.5, so they start below the surface and leave no gap at the
    // foot. Their inner faces lie on the platform's edge: with size.x at 20, the east wall is
    // centred at 10.5 and spans 10 to 11. The extra 2 in length carries each wall to the outer
    // face of its neighbours, which closes the corners.
    const float h = LevelBuilder::WallHeight, hx = s.size.x * 0.5f, hz = s.size.y * 0.5f;
    const struct {
        const char* name;
        Vec3 position, size;
    } sides[] = {
        {"WallEast", {hx + 0.5f, h * 0.5f - 0.5f, 0}, {1, h, s.size.y + 2}},
        {"WallWest", {-hx - 0.5f, h * 0.5f - 0.5f, 0}, {1, h, s.size.y + 2}},
        {"WallNorth", {0, h * 0.5f - 0.5f, hz + 0.5f}, {s.size.x + 2, h, 1}},
        {"WallSouth", {0, h * 0.5f - 0.5f, -hz - 0.5f}, {s.size.x + 2, h, 1}},
    };
    // Each collider goes into two lists: the WallColliders component's own, and the caller's,
    // which Build passes on to the stage's LevelStage.
    for (const auto& side : sides) {
        GameObject& wall = SF::Empty(wallsObject, side.name, side.position);
        BoxCollider& c = AddBox(wall, side.size, {}, false);
        wallColliders._colliders.push_back(&c);
        walls.push_back(&c);
    }
}

// Finds the rectangle around all platforms and the height of the lowest one. The level needs at
// least one stage, since with none the 1e9 starting values would remain.
void BuildDeathZone(GameObject& root, const LevelTemplate& level) {
    float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f, minY = 1e9f;
    for (const auto& s : level.stages) {
        minX = std::min(minX, s.center.x - s.size.x * 0.5f);
        maxX = std::max(maxX, s.center.x + s.size.x * 0.5f);
        minZ = std::min(minZ, s.center.z - s.size.y * 0.5f);
        maxZ = std::max(maxZ, s.center.z + s.size.y * 0.5f);
        minY = std::min(minY, s.center.y);
    }
    // Wide enough to catch a ragdoll thrown well clear of any platform.
    constexpr float margin = 40.0f, thickness = 6.0f;
    // The centre sits half a thickness below the wanted depth, so the zone's upper face is exactly
    // DeathZoneDepth under the lowest platform.
    GameObject& zone = SF::Empty(
        root, "DeathZone",
        {(minX + maxX) * 0.5f, minY - LevelBuilder::DeathZoneDepth - thickness * 0.5f, (minZ + maxZ) * 0.5f});
    zone.tag = DeathTrigger::Tag;
    zone.AddComponent<DeathTrigger>();
    // The margin is added on both sides: platforms reaching from x = -10 to 10 give a zone 20 + 80
    // = 100 m wide.
    AddBox(zone, {maxX - minX + 2 * margin, thickness, maxZ - minZ + 2 * margin}, {}, true);
}

void PoleModel(GameObject& parent, const std::shared_ptr<Material>& body, const LevelLook& look) {
    const float h = LevelBuilder::PoleHeight;
    SF::Model(parent, "Base", PrimitiveType::Cylinder, look.trim, {0, 0.08f, 0}, {1.3f, 0.08f, 1.3f});
    // The cylinder model is two units tall, so its y scale is half the wanted height: centred at h
    // / 2 with a scale of h / 2, the shaft runs from 0 to h.
    SF::Model(parent, "Shaft", PrimitiveType::Cylinder, body, {0, h * 0.5f, 0}, {0.45f, h * 0.5f, 0.45f});
    // The bands sit at 1.0, 2.2 and 3.4 m whatever PoleHeight is, so a pole shorter than about 3.5
    // m would leave the highest one above its shaft.
    for (int i = 0; i < 3; ++i)
        SF::Model(parent, "Band", PrimitiveType::Cylinder, look.poleBand,
                  {0, 1.0f + 1.2f * static_cast<float>(i), 0}, {0.5f, 0.12f, 0.5f});
    SF::Model(parent, "Cap", PrimitiveType::Sphere, body, {0, h + 0.1f, 0}, {0.75f, 0.75f, 0.75f});
}

// All points are in the same space as the stage centres, that is, relative to the level root.
struct ZiplineLayout {
    Vec3 dir, startPole, endPole, ropeStart, ropeEnd, endSliding;
};

// Works out where a zipline's parts go. Say the centres are (0, 0, 0) and (0, 2, 40), both half
// extents 10 and PoleInset 1: dir is +z, the start pole stands at z = 9, the end pole at z = 31
// and y = 2, and the slide ends at z = 30, a metre below the rope's end.
ZiplineLayout Layout(const LevelTemplate::Stage& from, const LevelTemplate::Stage& to) {
    ZiplineLayout l;
    Vec3 d = to.center - from.center;
    // The direction is flattened so that both poles are placed along the ground plane; a height
    // difference between the stages still reaches the poles through their centres.
    d.y = 0;
    // Stages whose centres nearly coincide seen from above give no direction to normalise, so
    // forward is used.
    l.dir = d.Length() > 1e-3f ? d.Normalized() : Vec3::Forward();
    l.startPole = from.center + l.dir * (from.HalfExtentAlong(l.dir) - LevelBuilder::PoleInset);
    l.endPole = to.center - l.dir * (to.HalfExtentAlong(l.dir) - LevelBuilder::PoleInset);
    l.ropeStart = l.startPole + Vec3{0, LevelBuilder::PoleHeight, 0};
    l.ropeEnd = l.endPole + Vec3{0, LevelBuilder::PoleHeight, 0};
    // The hip hangs a metre under the rope and stops just short of the end pole, inside its trigger.
    l.endSliding = l.ropeEnd + Vec3{0, -1.0f, 0} - l.dir * 1.0f;
    return l;
}

// The index is that of the stage the line arrives at, so the line from stage 0 to stage 1 is
// Zipline_1.
Zipline& BuildZipline(GameObject& root, int index, const LevelTemplate::Stage& from,
                      const LevelTemplate::Stage& to, const LevelLook& look) {
    const ZiplineLayout l = Layout(from, to);
    GameObject& go = SF::Empty(root, "Zipline_" + std::to_string(index));
    auto& zipline = go.AddComponent<Zipline>();

    GameObject& start = SF::Empty(go, "PoleStart", l.startPole);
    start.transform().localRotation = Quat::LookRotation(l.dir);
    zipline._poleStart = &start.AddComponent<PoleStart>();
    AddBox(start, {2.4f, 5.0f, 2.4f}, {0, 2.5f, 0}, true);
    PoleModel(SF::Empty(start, "Model"), look.poleStart, look);
    SF::Model(start, "BoardingRing", PrimitiveType::Cylinder, look.boardingRing, {0, 0.03f, 0},
              {3.2f, 0.02f, 3.2f});
    GameObject& indicator = SF::Empty(start, "Indicator", {0, LevelBuilder::PoleHeight + 1.0f, 0});
    indicator.AddComponent<OffScreenIndicator>().target = &start;

    GameObject& end = SF::Empty(go, "PoleEnd", l.endPole);
    end.transform().localRotation = Quat::LookRotation(l.dir);
    auto& pole = end.AddComponent<PoleEnd>();
    zipline._poleEnd = &pole;
    // The pole carries two boxes, this trigger and a slim solid shaft, so the trigger is recorded
    // to tell them apart. The slide stops 1 m short of the pole's axis, which is within the
    // trigger's half width of 1.5 m but clear of the shaft's 0.35 m. Resizing either box or moving
    // endSliding has to keep that so.
    pole._landingTrigger = &AddBox(end, {3.0f, 6.0f, 3.0f}, {0, 3.0f, 0}, true);
    AddBox(end, {0.7f, LevelBuilder::PoleHeight, 0.7f}, {0, LevelBuilder::PoleHeight * 0.5f, 0}, false);
    end.AddComponent<Highlight>();
    GameObject& full = SF::Empty(end, "PoleFull");
    PoleModel(full, look.poleEnd, look);
    GameObject& broken = SF::Empty(end, "PoleDestroy");
    // The three broken parts are listed on the pole and start in the whole pole's material;
    // _destroyMaterial is handed over separately below.
    pole._meshRenderer.push_back(&SF::Model(broken, "Stump", PrimitiveType::Cylinder, look.poleEnd,
                                            {0, 0.45f, 0}, {0.45f, 0.45f, 0.45f}));
    // The upper part lies toppled beside the stump, away from the rope.
    pole._meshRenderer.push_back(&SF::Model(broken, "Top", PrimitiveType::Cylinder, look.poleEnd,
                                            {0, 0.3f, 1.9f}, {0.42f, 1.7f, 0.42f}, {84, 0, 0}));
    pole._meshRenderer.push_back(
        &SF::Model(broken, "Cap", PrimitiveType::Sphere, look.poleEnd, {0, 0.35f, 3.8f}, {0.7f, 0.7f, 0.7f}));
    // The broken pole stands in the same place as the whole one, so it starts switched off;
    // otherwise both would show at once.
    broken.SetActive(false);
    pole._poleFull = &full;
    pole._poleDestroy = &broken;
    pole._destroyMaterial = look.poleBroken;
    GameObject& label = SF::Empty(end, "PointsText", {0, 3, 0});
    // Switched off before PointsText is added, so the component joins an object that is already
    // inactive.
    label.SetActive(false);
    pole._pointsText = &label.AddComponent<PointsText>();

    zipline._ropeStartPoint = &SF::Empty(go, "RopeStartPoint", l.ropeStart);
    zipline._ropeEndPoint = &SF::Empty(go, "RopeEndPoint", l.ropeEnd);
    zipline._endSlidingPoint = &SF::Empty(go, "EndSlidingPoint", l.endSliding);
    GameObject& rope = SF::Empty(go, "Rope", l.ropeStart);
    // The mesh is two units long, so at 0.001 the rope is just 2 mm and shows no length until its
    // z scale is set. For anchors 30 m apart that scale is -15, and the mesh's far end at -2 lands
    // at 30.
    rope.transform().localScale = {1, 1, 0.001f};
    // Spans local z from 0 to -2: a z scale of -0.5 × the anchor distance reaches the far pole.
    SF::Model(rope, "RopeMesh", PrimitiveType::Cylinder, look.rope, {0, 0, -1}, {0.09f, 1, 0.09f},
              {90, 0, 0});
    zipline._rope = &rope;
    return zipline;
}

// Made of models alone, with no component added here, so it gives the stage an object to hold and
// show but no behaviour.
GameObject& StandInGold(GameObject& stage, const LevelLook& look) {
    GameObject& gold = SF::Empty(stage, "EnemyGold");
    SF::Model(gold, "Body", PrimitiveType::Capsule, look.gold, {0, 1.3f, 0}, {1.1f, 0.8f, 1.1f});
    SF::Model(gold, "Head", PrimitiveType::Sphere, look.gold, {0, 2.6f, 0}, {0.9f, 0.9f, 0.9f});
    SF::Model(gold, "Crown", PrimitiveType::Cone, look.gold, {0, 3.0f, 0}, {0.6f, 0.5f, 0.6f});
    return gold;
}

GameObject& StandInProp(GameObject& stage, const LevelTemplate::Prop& prop, const LevelLook& look) {
    // The lift is half the crate's 1.2 m side, so a prop placed at y = 0 rests on the surface and
    // spans 0 to 1.2. PropSpot then takes over the prop's settings, so what the template asked for
    // stays readable on the object.
    GameObject& go = SF::Empty(stage, "BoxSpot", prop.position + Vec3{0, 0.6f, 0});
    auto& spot = go.AddComponent<PropSpot>();
    spot.kind = prop.kind;
    spot.isSpawnCoinsAndGems = prop.isSpawnCoinsAndGems;
    spot.isSpawnKey = prop.isSpawnKey;
    spot.coinsAndGemsRatio = prop.coinsAndGemsRatio;
    spot.collectedObjectsCount = prop.collectedObjectsCount;
    AddBox(go, {1.2f, 1.2f, 1.2f}, {}, false);
    SF::Model(go, "Crate", PrimitiveType::Box, look.crate, {}, {1.2f, 1.2f, 1.2f});
    return go;
}

// Fills everything on a LevelStage that depends on its own template entry. The zipline is left to
// Build, because it needs the neighbouring stage as well.
void BuildStage(LevelStage& stage, const LevelTemplate::Stage& s, const LevelBuildHooks& hooks,
                const LevelLook& look) {
    GameObject& go = stage.gameObject();
    stage.EnemyStage = &SF::Empty(go, "EnemyStage").AddComponent<EnemyStage>();
    stage._spawnRadius = s.spawnRadius;
    stage._spawnSafeZone = s.spawnSafeZone;
    stage.EnemyRed = EnemyTemplate(EnemyType::Red, hooks.spawnEnemy);
    stage.EnemyPurple = EnemyTemplate(EnemyType::Purple, hooks.spawnEnemy);
    stage.EnemyPink = EnemyTemplate(EnemyType::Pink, hooks.spawnEnemy);
    stage.EnemyGreen = EnemyTemplate(EnemyType::Green, hooks.spawnEnemy);
    // The counts are indexed by the enum's value, so enemyCounts must be kept in the order of
    // EnemyType.
    stage.EnemyRedCount = s.enemyCounts[static_cast<size_t>(EnemyType::Red)];
    stage.EnemyPurpleCount = s.enemyCounts[static_cast<size_t>(EnemyType::Purple)];
    stage.EnemyPinkCount = s.enemyCounts[static_cast<size_t>(EnemyType::Pink)];
    stage.EnemyGreenCount = s.enemyCounts[static_cast<size_t>(EnemyType::Green)];
    // Without a key point both key fields keep their defaults. With one, the object is raised half
    // a metre above the given position.
    if (s.keyPoint) {
        stage._isCreateKey = true;
        stage._keyPoint = &SF::Empty(go, "KeyPoint", *s.keyPoint + Vec3{0, 0.5f, 0});
    }
    if (s.medKit) {
        // An absent hook and one that returns null end the same way, so a stage whose template has
        // a med kit always gets an object for it.
        GameObject* kit = hooks.buildMedKit ? hooks.buildMedKit(go, *s.medKit) : nullptr;
        stage._medKit = kit ? kit : &SF::Empty(go, "MedKitSpot", *s.medKit);
    }
    for (const LevelTemplate::Prop& prop : s.props)
        if (!(hooks.buildProp && hooks.buildProp(go, prop))) StandInProp(go, prop, look);
    stage.IsSpawnEnemyGold = s.enemyGold;
    if (s.enemyGold) {
        GameObject* gold = hooks.buildEnemyGold ? hooks.buildEnemyGold(go) : nullptr;
        stage.EnemyGold = gold ? gold : &StandInGold(go, look);
    }
}

}  // namespace

void LevelBuilder::Build(GameObject& root, const LevelTemplate& level, const LevelBuildHooks& hooks) {
    auto& facade = root.AddComponent<LevelFacade>();
    facade.LevelType = level.levelType;
    facade.customEnvironment = level.customEnvironment;
    const LevelLook look;

    // Ground first: the hero's creation step looks for it under its hip.
    Built built;
    // Keeps the stage objects for the second loop. The work is split in two because the hero and
    // the sequencer must be made after the platforms but before any LevelStage.
    std::vector<GameObject*> stageObjects;
    // Sized in advance, as BuildPlatform fills the list of its own stage by reference.
    std::vector<std::vector<Ref<Collider>>> walls(level.stages.size());
    for (size_t i = 0; i < level.stages.size(); ++i) {
        const LevelTemplate::Stage& s = level.stages[i];
        GameObject& go = SF::Empty(root, "Stage_" + std::to_string(i), s.center);
        BuildPlatform(go, s, look, built, walls[i]);
        stageObjects.push_back(&go);
    }
    BuildDeathZone(root, level);

    GameObject& spawnObject = SF::Empty(root, "PlayerSpawn", level.playerSpawn);
    spawnObject.transform().localRotation = Quat::Euler(0, level.playerYaw, 0);
    auto& spawn = spawnObject.AddComponent<PlayerSpawn>();
    spawn.yaw = level.playerYaw;
    // Without a hook both pointers are null, and the sequencer below is handed those nulls.
    const LevelBuildHooks::Player player =
        hooks.buildPlayer ? hooks.buildPlayer(root, spawn) : LevelBuildHooks::Player{};

    // The sequencer before the stages: their creation step reads its multiplier and player.
    auto& controller = root.AddComponent<StagesController>();
    controller.EnemyMultiplier = level.enemyMultiplier;
    controller._playerController = player.controller;
    controller._playerSkinController = player.skinController;
    std::vector<LevelStage*> stages;
    for (size_t i = 0; i < level.stages.size(); ++i) {
        auto& stage = stageObjects[i]->AddComponent<LevelStage>();
        // walls, stageObjects and level.stages share one index, so stages must not be skipped or
        // reordered in either loop.
        stage._wallColliders = walls[i];
        BuildStage(stage, level.stages[i], hooks, look);
        controller._activeLevelStages.push_back(&stage);
        stages.push_back(&stage);
    }
    // Starts at 1, as no line leads to the first stage: three stages give two ziplines, 0 to 1 and
    // 1 to 2. Each is stored on the stage it arrives at, not the one it leaves.
    for (size_t i = 1; i < level.stages.size(); ++i)
        stages[i]->Zipline =
            &BuildZipline(root, static_cast<int>(i), level.stages[i - 1], level.stages[i], look);

    // The lists in Built are complete only after BuildPlatform has run for each stage, so this
    // must stay behind the first loop.
    auto& reskin = SF::Empty(root, "Scenery").AddComponent<ChangeEnivromentMat>();
    reskin.skyscrapers = built.skyscrapers;
    reskin.islands = built.islands;
    reskin.edges = built.edges;

    // Other levels get no BonusLevel component, so their bonusDuration is not used here.
    if (level.IsBonus()) root.AddComponent<BonusLevel>().durationTime = level.bonusDuration;
}

}  // namespace zb
