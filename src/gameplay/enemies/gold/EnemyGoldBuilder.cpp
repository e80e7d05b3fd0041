/*
 * Turns character, layout, clip and colour data into a complete gold enemy. Load reads and
 * cross-checks the data, the constructor makes the materials once, and Build, which is const, can
 * then be called for any number of levels. Build fills in the EnemyGold component's references as
 * it creates each part, so that component need not search for them. BuildBody and DressHead also
 * list the renderers that SwapMaterials later repaints. BuildEnemyGold is the entry point for a
 * level and only finds the bound builder.
 */
#include "src/gameplay/enemies/gold/EnemyGoldBuilder.h"

#include <unordered_map>
#include <utility>

#include "engine/anim/AnimationClipSet.h"
#include "engine/anim/Animator.h"
#include "engine/anim/JsonFile.h"
#include "engine/anim/Skeleton.h"
#include "engine/inject/Container.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "src/gameplay/enemies/gold/AimMarker.h"
#include "src/gameplay/enemies/gold/EnemyGold.h"
#include "src/gameplay/player/controller/PlayerController.h"

namespace zb {
namespace {

// The gold enemy is heavier set than the other humanoids.
constexpr float kGirth = 1.2f;

// The emission is the colour scaled by `glow`, so the hue is kept: a red of 0.5 at glow 0.22 emits
// 0.11.
std::shared_ptr<Material> Shiny(Color color, float glow, std::string name) {
    auto m = Material::Lit(color, std::move(name));
    m->emission = {color.r * glow, color.g * glow, color.b * glow, 1.0f};
    return m;
}

// A renderer over a limb's collider: the generated meshes are 1 m across, capsules 2 m tall on Y.
MeshRenderer& LimbModel(Scene& scene, Transform& bone, const CharacterDefinition::Collider& c,
                        std::shared_ptr<Material> paint) {
    // The mesh gets a child object of its own because further bones hang off `bone`: a scale or
    // turn set on the bone itself would spread to them.
    GameObject& model = scene.CreateGameObject(bone.gameObject().name + "Model", &bone);
    Transform& t = model.transform();
    t.localPosition = c.center;
    PrimitiveType mesh = PrimitiveType::Capsule;
    if (c.shape == ColliderShape::Kind::Sphere) {
        mesh = PrimitiveType::Sphere;
        // The mesh is 1 m across, so its scale is the diameter: a radius of 0.1 gives 2 × 0.1 ×
        // 1.2 = 0.24.
        t.localScale = Vec3::One() * (2 * c.radius * kGirth);
    } else if (c.shape == ColliderShape::Kind::Box) {
        mesh = PrimitiveType::Box;
        t.localScale = c.size * kGirth;
    } else {
        // Girth thickens a capsule but does not lengthen it, so limbs still meet at their joints.
        // The mesh is 2 m tall, hence half the height: 0.8 m becomes a Y scale of 0.4.
        const float across = 2 * c.radius * kGirth;
        t.localScale = {across, c.height * 0.5f, across};
        // Direction 0 lays the capsule along X and 2 along Z; any other value leaves it upright on
        // Y. Scale applies before rotation, so length and thickness above need no swapping.
        if (c.direction == 0) t.localRotation = Quat::Euler(0, 0, 90);
        if (c.direction == 2) t.localRotation = Quat::Euler(90, 0, 0);
    }
    return model.AddComponent<MeshRenderer>(mesh, std::move(paint));
}

// Adds a renderer and no collider, so dressing does not change what the hero can touch.
GameObject& Piece(Scene& scene, Transform& parent, const std::string& name, PrimitiveType mesh,
                  std::shared_ptr<Material> paint, const Vec3& position, const Vec3& scale) {
    GameObject& go = scene.CreateGameObject(name, &parent);
    go.transform().localPosition = position;
    go.transform().localScale = scale;
    go.AddComponent<MeshRenderer>(mesh, std::move(paint));
    return go;
}

ParticleSystem& Effect(Scene& scene, Transform& parent, const std::string& name,
                       ParticleSystemSettings settings) {
    return scene.CreateGameObject(name, &parent).AddComponent<ParticleSystem>(std::move(settings));
}

// Slow golden glitter rising around the body while it waits.
ParticleSystemSettings Glitter(const EnemyLook& look) {
    ParticleSystemSettings s;
    s.looping = true;
    // EnemyGold::OnEnable plays this effect itself on the first activation.
    s.playOnAwake = false;
    s.duration = 2.0f;
    s.startLifetime = {1.0f, 1.8f};
    s.startSpeed = {0.3f, 0.8f};
    s.startSize = {0.06f, 0.13f};
    s.startColor = look.headColor;
    s.gravityModifier = -0.05f;
    // 16 a second living at most 1.8 s leave about 29 alive, within the cap of 48.
    s.rateOverTime = 16.0f;
    s.maxParticles = 48;
    s.shape = ParticleShape::Sphere;
    s.shapeRadius = 1.1f;
    s.sizeOverLifetimeEnd = 0.2f;
    s.alphaOverLifetimeEnd = 0.0f;
    return s;
}

// The finale's burst of gold flakes as the hero steps up.
ParticleSystemSettings Burst(const EnemyLook& look) {
    ParticleSystemSettings s;
    s.duration = 0.6f;
    s.startLifetime = {0.8f, 1.4f};
    s.startSpeed = {4.0f, 8.0f};
    s.startSize = {0.08f, 0.18f};
    s.startColor = look.bodyColor;
    s.gravityModifier = 0.8f;
    s.drag = 0.4f;
    s.maxParticles = 90;
    // The second burst comes at 0.25 s, before the first flakes can die at 0.8 s, so both are
    // alive together: 60 + 24 = 84, just under the cap of 90. playOnAwake is left alone, unlike in
    // Glitter, because EnemyGold only activates the object this effect sits under.
    s.bursts = {{0.0f, 60, 1, 0.1f}, {0.25f, 24, 1, 0.1f}};
    s.shape = ParticleShape::Cone;
    s.coneAngle = 40.0f;
    s.shapeRadius = 0.4f;
    s.sizeOverLifetimeEnd = 0.4f;
    return s;
}

}  // namespace

EnemyGoldBuilder::EnemyGoldBuilder(CharacterDefinition body, EnemyBodyLayout layout,
                                   std::shared_ptr<const AnimationClipSet> clips, EnemyLook look)
    : _body(std::move(body)), _layout(std::move(layout)), _clips(std::move(clips)), _look(look) {
    // Filled by position, so the entries must keep the order Paints declares: body, head, accent,
    // death, eyes, marker. They share one type, so a swapped pair would still compile.
    _paints = {Shiny(look.bodyColor, 0.22f, "EnemyGoldBody"),
               // The head's pale gold warmed towards the body, so it reads as gold under the sun.
               Shiny(Color::Lerp(look.headColor, look.bodyColor, 0.6f), 0.18f, "EnemyGoldHead"),
               Shiny(look.accentColor, 0.12f, "EnemyGoldAccent"),
               Material::Lit(look.deathColor, "EnemyGoldDead"),
               Material::Lit(Color{0.08f, 0.05f, 0.02f, 1.0f}, "EnemyGoldEyes"),
               Material::Unlit(Color{1.0f, 0.93f, 0.35f, 1.0f}, BlendMode::Opaque, "EnemyGoldMarker")};
}

EnemyGoldBuilder::~EnemyGoldBuilder() = default;

LoadResult<std::shared_ptr<EnemyGoldBuilder>> EnemyGoldBuilder::Load(const std::string& assetsDir) {
    using R = LoadResult<std::shared_ptr<EnemyGoldBuilder>>;
    auto body = CharacterDefinition::LoadFile(assetsDir + "/characters/Humanoid.json");
    if (!body.ok()) return R::Fail(body.error);
    auto clips = AnimationClipSet::LoadDirectory(assetsDir + "/animations");
    if (!clips.ok()) return R::Fail(clips.error);
    // Checked at load, so a missing idle clip is reported with its folder before any enemy is
    // built.
    if (!(*clips.value)->Find(EnemyGold::JOKING))
        return R::Fail(assetsDir + "/animations: no clip \"" + EnemyGold::JOKING +
                       "\" (the gold enemy's idle)");
    const std::string layoutFile = assetsDir + "/enemies/BodyParts.json";
    auto layout = EnemyBodyLayout::LoadFile(layoutFile);
    if (!layout.ok()) return R::Fail(layout.error);
    // Needs both the body and the layout, so it follows their loading and comes before the moves
    // below empty them.
    if (std::string e = layout.value->CheckAgainst(*body.value, layoutFile); !e.empty()) return R::Fail(e);
    auto look = LoadJsonFile<EnemyLook>(assetsDir + "/enemies/Gold.json");
    if (!look.ok()) return R::Fail(look.error);
    return R::Ok(std::make_shared<EnemyGoldBuilder>(std::move(*body.value), std::move(*layout.value),
                                                    *clips.value, *look.value));
}

// Any paint other than Head or Accent falls back to the body colour.
std::shared_ptr<Material> EnemyGoldBuilder::PaintOf(EnemyBodyLayout::Paint paint) const {
    switch (paint) {
        case EnemyBodyLayout::Paint::Head:
            return _paints.head;
        case EnemyBodyLayout::Paint::Accent:
            return _paints.accent;
        default:
            return _paints.body;
    }
}

void EnemyGoldBuilder::BuildBody(Scene& scene, Transform& root, EnemyGold& gold) const {
    // The humanoid's bones at the gold size, facing the hero's approach (from −Z). Model names
    // are unique, as the skeleton indexes every child by name.
    GameObject& body = scene.CreateGameObject("Body", &root);
    // The scale sits on this child and not on the root, so the trigger, the marker and the
    // effects, which hang off the root, keep their sizes in metres.
    body.transform().localScale = Vec3::One() * _look.scale;
    body.transform().localRotation = Quat::Euler(0, 180, 0);
    // Flattens parts and segments into a lookup by limb name; if a limb is listed twice, the later
    // paint wins.
    std::unordered_map<std::string, EnemyBodyLayout::Paint> paints;
    for (const EnemyBodyLayout::Part& part : _layout.parts)
        for (const EnemyBodyLayout::Segment& seg : part.segments) paints[seg.limb] = seg.paint;
    std::unordered_map<std::string, Transform*> bones;
    // A single pass links the bones, so a parent must come before its children in the data. A limb
    // whose parent has not been seen yet, or that has none, is attached to Body.
    for (const CharacterDefinition::Limb& limb : _body.limbs) {
        auto up = bones.find(limb.parent);
        Transform& bone =
            scene.CreateGameObject(limb.name, up != bones.end() ? up->second : &body.transform()).transform();
        bone.localPosition = limb.position;
        bones[limb.name] = &bone;
        // A limb that no segment mentions is still drawn, in the body paint.
        auto paint = paints.find(limb.name);
        const auto kind = paint != paints.end() ? paint->second : EnemyBodyLayout::Paint::Body;
        gold._allModels.push_back(&LimbModel(scene, bone, limb.collider, PaintOf(kind)));
    }
    if (auto head = bones.find("Head"); head != bones.end()) DressHead(scene, *head->second, gold);
    // Added once the bones and the crown exist, so that the Rebuild below can index them.
    auto& skeleton = body.AddComponent<Skeleton>();
    // Indexed now: the idle state is played on the first activation, maybe before the
    // skeleton's own wake-up.
    skeleton.Rebuild();
    gold._animator = &body.AddComponent<Animator>(_clips);
}

void EnemyGoldBuilder::DressHead(Scene& scene, Transform& head, EnemyGold& gold) const {
    // The eyes are left out of _allModels, so they stay dark when SwapMaterials repaints the rest.
    // Their forward offset grows with kGirth to match the widened head: 0.13 × 1.2 = 0.156.
    for (float side : {-1.0f, 1.0f})
        Piece(scene, head, side < 0 ? "LeftEye" : "RightEye", PrimitiveType::Sphere, _paints.eyes,
              {0.055f * side, 0.16f, 0.13f * kGirth}, Vec3::One() * 0.05f);
    // A crown: a band with five spikes, gold like the rest (it dulls with the body).
    const float top = 0.31f * kGirth;
    // Lists each piece in _allModels as it is made, which is what lets the crown take the death
    // material.
    auto crownPiece = [&](const std::string& name, PrimitiveType mesh, const Vec3& position,
                          const Vec3& scale) {
        gold._allModels.push_back(
            Piece(scene, head, name, mesh, _paints.accent, position, scale).GetComponent<MeshRenderer>());
    };
    crownPiece("CrownBand", PrimitiveType::Cylinder, {0, top, 0}, {0.22f, 0.035f, 0.22f});
    // Five spikes 72° apart close the circle. Spike 0 stands at z = 0.085; spike 1 is turned to
    // about x = 0.081, z = 0.026. The band is 0.22 across, so at 0.085 from the centre they stand
    // within its rim of 0.11.
    for (int i = 0; i < 5; ++i)
        crownPiece("CrownSpike" + std::to_string(i), PrimitiveType::Cone,
                   Vec3{0, top + 0.06f, 0} + Quat::Euler(0, 72.0f * i, 0) * Vec3{0, 0, 0.085f},
                   {0.05f, 0.09f, 0.05f});
}

GameObject& EnemyGoldBuilder::BuildMarker(Scene& scene, Transform& root) const {
    GameObject& marker = scene.CreateGameObject("AimFX", &root);
    marker.transform().localPosition = {0, MarkerHeight, 0};
    // A map pin pointing down at it.
    Piece(scene, marker.transform(), "Point", PrimitiveType::Cone, _paints.marker, {}, {0.42f, -0.6f, 0.42f});
    // The cone's negative Y scale turns its tip downwards, and the knob sits over its wide end.
    Piece(scene, marker.transform(), "Knob", PrimitiveType::Sphere, _paints.marker, {0, 0.3f, 0},
          Vec3::One() * 0.46f);
    // Added after the marker is placed, because AimMarker::Awake takes the local position it finds
    // as the middle of the bob.
    marker.AddComponent<AimMarker>();
    return marker;
}

GameObject& EnemyGoldBuilder::Build(Scene& scene, Transform* parent) const {
    // The callback captures by reference, so it must run within this call. It does the whole
    // assembly and ends by deactivating the root.
    return scene.Instantiate(
        PlayerController::EnemyGoldName,
        [&](GameObject& root) {
            Transform& r = root.transform();
            auto& gold = root.AddComponent<EnemyGold>();
            // Raised by half its height, so the box spans from the feet to 3.2 m and reaches 1.5 m
            // to each side.
            gold._trigger = &root.AddComponent<BoxCollider>(
                Vec3{TriggerWidth, TriggerHeight, TriggerWidth},
                ColliderSettings{.center = {0, TriggerHeight * 0.5f, 0}, .isTrigger = true});
            gold._deathMaterial = _paints.death;
            BuildBody(scene, r, gold);
            gold._aimFX = &BuildMarker(scene, r);
            ParticleSystem& glitter = Effect(scene, r, "CreatureFX", Glitter(_look));
            glitter.transform().localPosition = {0, 1.6f, 0};
            gold._creatureFX = &glitter;
            // Holds the burst and is switched off once that is attached; EnemyGold::OnTriggerEnter
            // activates it through _timelineEnemyGold.
            GameObject& timeline = scene.CreateGameObject("TimelineEnemyGold", &r);
            Effect(scene, timeline.transform(), "GoldBurst", Burst(_look)).transform().localPosition = {
                0, 1.2f, 0};
            timeline.SetActive(false);
            gold._timelineEnemyGold = &timeline;
            // Shown by the stages when the last one is cleared.
            root.SetActive(false);
        },
        parent);
}

GameObject* BuildEnemyGold(GameObject& stage) {
    Scene& scene = stage.scene();
    // The scene's scope is asked first, so a builder bound there takes precedence over the
    // world's. A scene may have no injector, hence the test.
    EnemyGoldBuilder* builder = scene.injector() ? scene.injector()->TryResolve<EnemyGoldBuilder>() : nullptr;
    if (!builder) builder = scene.world().services().TryResolve<EnemyGoldBuilder>();
    if (!builder) {
        Log::Warning("BuildEnemyGold: no EnemyGoldBuilder bound; the level keeps its stand-in");
        return nullptr;
    }
    return &builder->Build(scene, &stage.transform());
}

}  // namespace zb
