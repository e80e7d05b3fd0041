/*
 * Loads the enemy tuning and assembles complete ragdoll enemies from it. Load reads and
 * cross-checks the humanoid, clips, body layout and kind files, and the constructor then prepares
 * one resized body and one set of materials per kind. Spawn only reads that shared data: it builds
 * the ragdoll, dresses its limbs with models and damage parts, adds the attack, and finally wires
 * the facade, controller and damage owner together. The enemy comes back inactive, and the caller
 * has to activate it.
 */
#include "src/gameplay/enemies/EnemySpawner.h"

#include <cmath>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClipSet.h"
#include "engine/anim/JsonFile.h"
#include "engine/inject/Container.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Highlight.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "src/gameplay/enemies/BodyPart.h"
#include "src/gameplay/enemies/BodyPartController.h"
#include "src/gameplay/enemies/Enemy.h"
#include "src/gameplay/enemies/EnemyAnimController.h"
#include "src/gameplay/enemies/EnemyController.h"
#include "src/gameplay/enemies/EnemyFacade.h"
#include "src/gameplay/enemies/PointsText.h"
#include "src/gameplay/enemies/RagdollCollider.h"
#include "src/gameplay/enemies/SeparatedPart.h"
#include "src/gameplay/enemies/attacks/AttackModels.h"
#include "src/gameplay/enemies/attacks/EnemyAttackBuilder.h"
#include "src/gameplay/player/CharacterBuilder.h"

namespace zb {
namespace {

// Load looks up each of these names in the clip set, so a missing clip stops loading with its name
// instead of surfacing when an enemy first plays it. A new enemy state belongs here too.
constexpr const char* kEnemyStates[] = {
    EnemyAnimController::IDLE_2,           EnemyAnimController::TPOSE,    EnemyAnimController::WALKING_1,
    EnemyAnimController::WALKING_2,        EnemyAnimController::FIGHT_1,  EnemyAnimController::FIGHT_2,
    EnemyAnimController::BIG_ENEMY_ATTACK, EnemyAnimController::SHOOTING, EnemyAnimController::THROW_BOMB,
    EnemyAnimController::DANCE_1,          EnemyAnimController::DANCE_2,  EnemyAnimController::DANCE_3,
    EnemyAnimController::FALLING_IDLE,     EnemyAnimController::LANDING};

void ScaleCollider(CharacterDefinition::Collider& c, float s) {
    c.size = c.size * s;
    c.radius *= s;
    c.height *= s;
    c.center = c.center * s;
}

// The humanoid at a kind's size and weight. Drives scale with the limbs' inertia (mass × length²)
// so a bigger enemy holds its pose as firmly as a small one. Enemies fight bare-handed.
CharacterDefinition SizedBody(const CharacterDefinition& base, const EnemyLook& look) {
    // Works on a copy, since the same base humanoid is resized for every kind. With scale 2 and
    // massScale 3 the drive factor is 3 × 2 × 2 = 12, so a spring of 100 becomes 1200, while the
    // limb's mass only triples.
    CharacterDefinition d = base;
    const float s = look.scale, m = look.massScale, drive = m * s * s;
    for (auto& limb : d.limbs) {
        limb.position = limb.position * s;
        limb.mass *= m;
        ScaleCollider(limb.collider, s);
        limb.joint.anchor = limb.joint.anchor * s;
        limb.joint.drive.spring *= drive;
        limb.joint.drive.damper *= drive;
        // An infinite limit means an uncapped drive and is left as it is; only finite caps follow
        // the factor.
        if (std::isfinite(limb.joint.drive.maximumForce)) limb.joint.drive.maximumForce *= drive;
    }
    d.weapon.limb.clear();
    d.skinParts.clear();
    return d;
}

// A model's mesh and its local pose over a collider: the generated primitives are 1 m across
// (capsules 2 m tall along Y).
struct ModelShape {
    PrimitiveType primitive = PrimitiveType::Box;
    Vec3 scale{1, 1, 1};
    Quat rotation{};
};

// Turns collider dimensions into a scale for the unit meshes. A sphere of radius 0.15 gets scale
// 0.3. A capsule of radius 0.1 and height 0.5 gets {0.2, 0.25, 0.2}: the mesh is already 2 m tall,
// so the height is halved to come out at 0.5.
ModelShape ShapeOf(const CharacterDefinition::Collider& c) {
    switch (c.shape) {
        case ColliderShape::Kind::Sphere:
            return {PrimitiveType::Sphere, Vec3::One() * (2 * c.radius), {}};
        case ColliderShape::Kind::Box:
            return {PrimitiveType::Box, c.size, {}};
        default: {
            ModelShape m{PrimitiveType::Capsule, {2 * c.radius, c.height * 0.5f, 2 * c.radius}, {}};
            // The capsule mesh stands along Y. A quarter turn about Z lays it along X, and one
            // about X lays it along Z; direction 1 needs no turn.
            if (c.direction == 0) m.rotation = Quat::Euler(0, 0, 90);
            if (c.direction == 2) m.rotation = Quat::Euler(90, 0, 0);
            return m;
        }
    }
}

// Hangs the visible mesh on the limb at the collider's centre, so the picture matches what physics
// hits. The renderer is also appended to the caller's list, which Spawn later gives to the damage
// owner together with the death material.
GameObject& BuildModel(Scene& scene, GameObject& limb, const CharacterDefinition::Collider& collider,
                       std::shared_ptr<Material> material, std::vector<MeshRenderer*>& renderers) {
    GameObject& model = scene.CreateGameObject("Model", &limb.transform());
    const ModelShape shape = ShapeOf(collider);
    model.transform().localPosition = collider.center;
    model.transform().localRotation = shape.rotation;
    model.transform().localScale = shape.scale;
    renderers.push_back(&model.AddComponent<MeshRenderer>(shape.primitive, std::move(material)));
    auto& flash = model.AddComponent<Highlight>();
    flash.mode = HighlightMode::Flash;
    flash.color = Color::White();
    flash.flashAmount = 0.8f;
    return model;
}

// Positions are in the head model's own units, so the eyes grow with the head. An eye's centre
// lies about 0.46 from the middle of a sphere of radius 0.5, and its own radius of 0.085 makes it
// stick out a little. The eye renderers are not added to the list of limb renderers.
void AddEyes(Scene& scene, GameObject& headModel, const std::shared_ptr<Material>& material) {
    // On the unit sphere of the head model, looking down +Z like the body.
    for (float side : {-1.0f, 1.0f}) {
        GameObject& eye = scene.CreateGameObject("Eye", &headModel.transform());
        eye.transform().localPosition = {0.17f * side, 0.1f, 0.42f};
        eye.transform().localScale = Vec3::One() * 0.17f;
        eye.AddComponent<MeshRenderer>(PrimitiveType::Sphere, material);
    }
}

ParticleSystem& AddParticles(Scene& scene, GameObject& parent, const char* name,
                             ParticleSystemSettings settings) {
    GameObject& go = scene.CreateGameObject(name, &parent.transform());
    // The settings came in by value, so this changes only the copy. The systems must not start by
    // themselves; SeparatedPart receives them through Setup.
    settings.playOnAwake = false;
    return go.AddComponent<ParticleSystem>(std::move(settings));
}

// The separation effect: a burst and a short flow in the enemy's colour, and a loose copy of every
// segment of the limb thrown clear of the body, so a kill reads at a glance.
struct LimbPiece {
    Ref<GameObject> model;
    Vec3 boxSize{1, 1, 1};  // collider over the model's unit primitive
};

BodyPart::SeparatedPartTemplate SeparationTemplate(std::vector<LimbPiece> pieces, Ref<GameObject> enemyRoot,
                                                   int layer, int group, float massScale) {
    // The returned function runs later, when a limb separates, so it holds Refs to the models and
    // the enemy root, which are tested before use, and its own copies of the plain values.
    return
        [pieces = std::move(pieces), enemyRoot, layer, group, massScale](GameObject& root, BodyPart& limb) {
            Scene& scene = root.scene();
            auto& part = root.AddComponent<SeparatedPart>();
            ParticleSystemSettings burstSettings;
            burstSettings.duration = 0.3f;
            burstSettings.startLifetime = {0.45f, 0.9f};
            burstSettings.startSpeed = {2.5f, 6.0f};
            burstSettings.startSize = {0.07f, 0.16f};
            burstSettings.gravityModifier = 1.2f;
            burstSettings.drag = 0.5f;
            burstSettings.maxParticles = 48;
            burstSettings.bursts = {{0.0f, 36, 1, 0.1f}};
            burstSettings.shape = ParticleShape::Sphere;
            burstSettings.shapeRadius = 0.12f;
            burstSettings.sizeOverLifetimeEnd = 0.4f;
            ParticleSystem& burst = AddParticles(scene, root, "Explosion", burstSettings);
            ParticleSystemSettings flowSettings;
            flowSettings.duration = 1.2f;
            flowSettings.startLifetime = {0.3f, 0.6f};
            flowSettings.startSpeed = {1.0f, 2.2f};
            flowSettings.startSize = {0.05f, 0.09f};
            flowSettings.gravityModifier = 1.0f;
            flowSettings.maxParticles = 64;
            flowSettings.rateOverTime = 40.0f;
            flowSettings.shape = ParticleShape::Cone;
            flowSettings.shapeRadius = 0.04f;
            flowSettings.coneAngle = 20.0f;
            flowSettings.sizeOverLifetimeEnd = 0.5f;
            ParticleSystem& flow = AddParticles(scene, root, "Flow", flowSettings);
            part.Setup(&burst, &flow);

            GameObject* owner = enemyRoot.get();
            // The particles are set up before this test, so they exist even if the enemy's root is
            // gone; only the loose pieces need it as their parent.
            if (!owner) return;
            Rigidbody* limbBody = limb.gameObject().GetComponent<Rigidbody>();
            // A limb without a rigidbody adds no speed of its own, and its pieces fly with the
            // random throw alone.
            const Vec3 limbVelocity = limbBody ? limbBody->velocity() : Vec3{};
            const Vec3 away = limb.transform().position() - owner->transform().position();
            Random& random = scene.world().random();
            for (const LimbPiece& p : pieces) {
                GameObject* model = p.model.get();
                auto* renderer = model ? model->GetComponent<MeshRenderer>() : nullptr;
                // A segment whose model or renderer no longer exists is skipped, and the others
                // are still thrown.
                if (!renderer) continue;
                // The parent is the enemy's root and not the limb, so the piece does not move with
                // the ragdoll. Position and rotation are therefore copied in world space.
                GameObject& piece = scene.CreateGameObject("LimbPiece", &owner->transform());
                piece.layer = layer;
                piece.transform().SetPosition(model->transform().position());
                piece.transform().SetRotation(model->transform().rotation());
                // The model's world scale becomes a local scale here, which gives the same size as
                // long as the enemy's root has a world scale of 1.
                piece.transform().localScale = model->transform().lossyScale();
                piece.AddComponent<MeshRenderer>(renderer->mesh, renderer->sharedMaterial());
                // The box is given in mesh units and relies on the scale above: a capsule's {1, 2,
                // 1} at scale {0.2, 0.25, 0.2} covers 0.2 × 0.5 × 0.2 m.
                piece.AddComponent<BoxCollider>(p.boxSize);
                auto& rb = piece.AddComponent<Rigidbody>(RigidbodySettings{
                    .mass = 1.5f * massScale, .angularDrag = 0.2f, .collisionGroup = group});
                Vec3 out{away.x, 0, away.z};
                // Height is dropped so that the push is purely sideways. A limb within 1 mm of the
                // root's vertical axis has no usable direction and gets a random one; its z of 1
                // keeps that vector from ever being zero before it is normalised.
                out = out.SqrLength() > 1e-6f ? out.Normalized()
                                              : Vec3{random.Range(-1.0f, 1.0f), 0, 1}.Normalized();
                // The throw adds 2.5 to 4.5 m/s outward and 3 to 5 m/s upward to the limb's own
                // velocity, so pieces of a moving enemy carry on in its direction.
                rb.SetVelocity(limbVelocity + out * random.Range(2.5f, 4.5f) +
                               Vec3{0, random.Range(3.0f, 5.0f), 0});
                rb.SetAngularVelocity(
                    {random.Range(-8.0f, 8.0f), random.Range(-8.0f, 8.0f), random.Range(-8.0f, 8.0f)});
            }
        };
}

}  // namespace

EnemySpawner::EnemySpawner(CharacterDefinition character, EnemyBodyLayout layout,
                           std::shared_ptr<const AnimationClipSet> clips,
                           std::array<EnemyDefinition, kEnemyTypeCount> kinds, EnemyLook goldLook)
    : _layout(std::move(layout)), _clips(std::move(clips)), _kinds(kinds), _goldLook(goldLook) {
    // The arrays are indexed by the numeric value of EnemyType, so slot k must hold the definition
    // of type k; Load checks this before constructing.
    for (int k = 0; k < kEnemyTypeCount; ++k) {
        const EnemyLook& look = _kinds[k].look;
        _bodies[k] = SizedBody(character, look);
        const std::string kind = ToString(static_cast<EnemyType>(k));
        // Made once per kind and shared by every enemy of that kind: changing one of these
        // materials in place would recolour all of them.
        _paints[k] = {Material::Lit(look.bodyColor, "Enemy" + kind + "Body"),
                      Material::Lit(look.headColor, "Enemy" + kind + "Head"),
                      Material::Lit(look.accentColor, "Enemy" + kind + "Accent"),
                      Material::Lit(look.deathColor, "Enemy" + kind + "Dead")};
    }
    _eyes = Material::Lit(Color{0.05f, 0.05f, 0.06f, 1.0f}, "EnemyEyes");
    _attackModels = std::make_unique<AttackModels>();
}

// Defined in this file, where AttackModels is a complete type, as a unique_ptr needs in order to
// delete it.
EnemySpawner::~EnemySpawner() = default;

// Stops at the first problem and returns its message, so a spawner exists only when every file was
// read and passed the checks.
LoadResult<std::shared_ptr<EnemySpawner>> EnemySpawner::Load(const std::string& assetsDir) {
    using R = LoadResult<std::shared_ptr<EnemySpawner>>;
    auto character = CharacterDefinition::LoadFile(assetsDir + "/characters/Humanoid.json");
    if (!character.ok()) return R::Fail(character.error);
    auto clips = AnimationClipSet::LoadDirectory(assetsDir + "/animations");
    if (!clips.ok()) return R::Fail(clips.error);
    for (const char* state : kEnemyStates)
        if (!(*clips.value)->Find(state))
            return R::Fail(assetsDir + "/animations: no clip \"" + state + "\" (enemies play it)");
    const std::string dir = assetsDir + "/enemies/";
    auto layout = EnemyBodyLayout::LoadFile(dir + "BodyParts.json");
    if (!layout.ok()) return R::Fail(layout.error);
    // Spawn looks up the layout's limbs by name and uses the results directly, so a layout that
    // does not fit the humanoid has to be refused here.
    if (std::string e = layout.value->CheckAgainst(*character.value, dir + "BodyParts.json"); !e.empty())
        return R::Fail(e);
    std::array<EnemyDefinition, kEnemyTypeCount> kinds;
    for (int k = 0; k < kEnemyTypeCount; ++k) {
        const std::string name = ToString(static_cast<EnemyType>(k));
        const std::string path = dir + name + ".json";
        auto def = EnemyDefinition::LoadFile(path);
        if (!def.ok()) return R::Fail(def.error);
        // The file name decides the array slot, so the kind written inside must agree: a Purple
        // file that says Red is refused instead of giving Purple the wrong tuning.
        if (def.value->kind != static_cast<EnemyType>(k))
            return R::Fail(path + ": kind: holds \"" + ToString(def.value->kind) + "\", the file is for \"" +
                           name + "\"");
        // Purple is exempt because its attack uses no point. For the other kinds the limb must
        // exist on the humanoid.
        if (EnemyDefinition::UsesAttackPoint(def.value->kind) &&
            !character.value->FindLimb(def.value->attackPoint.limb))
            return R::Fail(path + ": attackPoint.limb: \"" + def.value->attackPoint.limb +
                           "\" is not a limb of " + character.value->name);
        kinds[k] = *def.value;
    }
    auto gold = LoadJsonFile<EnemyLook>(dir + "Gold.json");
    if (!gold.ok()) return R::Fail(gold.error);
    // The character and layout are moved out only now, after the last check that reads them.
    return R::Ok(std::make_shared<EnemySpawner>(std::move(*character.value), std::move(*layout.value),
                                                *clips.value, kinds, *gold.value));
}

// The type must be one of the kinds with a slot in the array; a value outside that range trips the
// assertion.
const EnemyDefinition& EnemySpawner::Definition(EnemyType type) const {
    const int k = static_cast<int>(type);
    ZB_ASSERT(k >= 0 && k < kEnemyTypeCount, "EnemySpawner: enemy type outside Red..Green");
    return _kinds[k];
}

GameObject& EnemySpawner::Spawn(Scene& scene, EnemyType type, const Vec3& position, Transform* parent) const {
    const EnemyDefinition& def = Definition(type);
    const int k = static_cast<int>(type);
    const CharacterDefinition& bodyDef = _bodies[k];
    const Paints& paints = _paints[k];
    // Segments painted neither Head nor Accent take the body colour through the default case.
    auto paintOf = [&](EnemyBodyLayout::Paint p) {
        switch (p) {
            case EnemyBodyLayout::Paint::Head:
                return paints.head;
            case EnemyBodyLayout::Paint::Accent:
                return paints.accent;
            default:
                return paints.body;
        }
    };

    return scene.Instantiate(
        std::string("Enemy") + ToString(type),
        [&](GameObject& root) {
            // The position is relative to the given parent, and equals a world position only when
            // there is no parent or the parent sits untransformed at the origin.
            root.transform().localPosition = position;
            auto& handle = root.AddComponent<Enemy>();
            auto& facade = root.AddComponent<EnemyFacade>();
            auto& controller = root.AddComponent<EnemyController>();
            auto& damage = root.AddComponent<BodyPartController>();
            handle.EnemyFacade = facade;

            CharacterBuildOptions options;
            options.name = "Body";
            options.layer = def.layer;
            options.clips = _clips;
            options.initialState = "";  // the anim controller picks the state when the enemy wakes
            CharacterParts body = BuildCharacter(scene, bodyDef, options);
            body.root->transform().SetParent(&root.transform(), false);
            auto& anim = body.animatedBody->AddComponent<EnemyAnimController>();
            anim.HipTransform = body.hip->gameObject();
            // A constant upward push of hipLift newtons. The reference is kept because the facade
            // exposes this force to other components.
            auto& hipForce = body.hip->gameObject().AddComponent<ConstantForce>(Vec3{0, def.hipLift, 0});
            // SetDrag takes both values, so the current angular drag is passed back unchanged and
            // only the linear part comes from the definition.
            body.hipRigidbody->SetDrag(def.hipDrag, body.hipRigidbody->settings().angularDrag);
            // Taken from the finished ragdoll, so that pieces broken off later are created in the
            // same collision group as the body they came from.
            const int group = body.hipRigidbody->settings().collisionGroup;

            Transform& physical = body.physicalBody->transform();
            std::vector<MeshRenderer*> renderers;
            std::vector<BodyPart*> parts;
            // One layout part can span several ragdoll limbs. An arm of two segments gets two
            // models and two RagdollColliders, but a single BodyPart, placed on the limb of its
            // first segment.
            for (const EnemyBodyLayout::Part& part : _layout.parts) {
                std::vector<GameObject*> models;
                std::vector<RagdollCollider*> colliders;
                std::vector<LimbPiece> pieces;
                GameObject* first = nullptr;
                for (const EnemyBodyLayout::Segment& seg : part.segments) {
                    GameObject& limb = physical.Find(seg.limb)->gameObject();
                    // Read from the resized definition, so model and loose piece have the kind's
                    // size without further scaling.
                    const CharacterDefinition::Collider& shape = bodyDef.FindLimb(seg.limb)->collider;
                    if (!first) first = &limb;
                    GameObject& model = BuildModel(scene, limb, shape, paintOf(seg.paint), renderers);
                    if (part.type == BodyPartType::Head) AddEyes(scene, model, _eyes);
                    models.push_back(&model);
                    colliders.push_back(&limb.AddComponent<RagdollCollider>(def.applyDamageLayers));
                    const PrimitiveType primitive = ShapeOf(shape).primitive;
                    // The capsule mesh is 2 units tall, the other primitives 1, and the box of the
                    // loose piece has to match.
                    pieces.push_back(
                        {model, primitive == PrimitiveType::Capsule ? Vec3{1, 2, 1} : Vec3::One()});
                }
                auto& limbPart = first->AddComponent<BodyPart>();
                // Needs at least one segment per part: the first model is the main one and the
                // remaining ones, possibly none, form the list after it. The pieces are moved into
                // the separation function, so they must not be used afterwards.
                limbPart.Setup(
                    part.type, *models.front(), {models.begin() + 1, models.end()}, colliders,
                    SeparationTemplate(std::move(pieces), root, def.layer, group, def.look.massScale));
                parts.push_back(&limbPart);
            }

            // Created before the attack because both the attack builder and the controller's Setup
            // below need this same object.
            GameObject& behavior = scene.CreateGameObject("Behavior", &root.transform());
            GameObject* attackFX =
                BuildEnemyAttack(scene,
                                 {.root = &root.transform(),
                                  .behavior = &behavior,
                                  .physicalBody = &physical,
                                  .hip = body.hip,
                                  .hipHeight = bodyDef.FindLimb(body.hip->gameObject().name)->position.y},
                                 def, *_attackModels);
            GameObject& arrow = scene.CreateGameObject("TargetArrow", body.hip);
            // The offset is in the hip's own axes and grows with the body: at scale 1.5 the arrow
            // sits 1.5 above the hip.
            arrow.transform().localPosition = {0, 1.0f * def.look.scale, 0};
            GameObject& points = scene.CreateGameObject("PointsText", &root.transform());
            // Inactive until something shows it; the damage owner gets the text component through
            // SetParts.
            points.SetActive(false);
            auto& pointsText = points.AddComponent<PointsText>();

            // Comes after the body, attack, arrow and hip force exist, and before the controller
            // and the damage owner are handed this facade, so both receive one that is already
            // filled.
            facade.SetParts({.enemyController = &controller,
                             .bodyPartController = &damage,
                             .enemyAnimController = &anim,
                             .baseColor = def.look.bodyColor,
                             .attackFX = attackFX,
                             .hipTransform = body.hip,
                             .hipRigidbody = body.hipRigidbody,
                             .hipJoint = body.hipJoint,
                             .targetArrow = &arrow,
                             .hipForce = &hipForce});
            controller.Setup(facade, behavior,
                             {.type = def.kind,
                              .speed = def.speed,
                              .damage = def.damage,
                              .attackDistance = def.attackDistance,
                              .attackCooldown = def.attackCooldown});
            // The limits are copied into the damage owner before its SetParts call, so they are in
            // place when it receives the limbs.
            damage._headMaxHealth = def.headMaxHealth;
            damage._legMaxHealth = def.legMaxHealth;
            damage._armMaxHealth = def.armMaxHealth;
            damage._bodyMaxHealth = def.bodyMaxHealth;
            damage._firstLevelHealth = def.firstLevelHealth;
            damage._bodyPartCountForDead = def.bodyPartCountForDead;
            damage._pointsForDestroyBodyPart = def.pointsForDestroyBodyPart;
            damage.separateLimbOnBreak = def.separateLimbOnBreak;
            // A layout origin that is not found under the physical body falls back to the hip, so
            // bpInstance is set either way.
            Transform* origin = physical.Find(_layout.separationOrigin);
            // The limb and renderer lists were collected in the loop above, so this has to follow
            // it. There is no weapon to pass, as SizedBody removes it from every kind.
            damage.SetParts({.facade = &facade,
                             .bodyParts = parts,
                             .allModels = renderers,
                             .deathMaterial = paints.death,
                             .pointsText = &pointsText,
                             .bpInstance = origin ? origin : body.hip,
                             .weapon = nullptr});
            // Woken by the stage: Awake and the bodies wait for activation.
            root.SetActive(false);
        },
        parent);
}

// Lets callers spawn without holding a spawner. The scene's own injector is asked first, so a
// spawner bound there takes precedence over the one in the world's services; having neither trips
// the assertion. As with Spawn, the result is inactive.
GameObject& SpawnEnemy(Scene& scene, EnemyType type, const Vec3& position, Transform* parent) {
    EnemySpawner* spawner = scene.injector() ? scene.injector()->TryResolve<EnemySpawner>() : nullptr;
    if (!spawner) spawner = scene.world().services().TryResolve<EnemySpawner>();
    ZB_ASSERT(spawner != nullptr,
              "SpawnEnemy: no EnemySpawner bound in the scene's scope or the world's services");
    return spawner->Spawn(scene, type, position, parent);
}

}  // namespace zb
