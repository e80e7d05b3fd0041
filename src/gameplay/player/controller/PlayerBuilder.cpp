/*
 * Loads the data the hero is made of and assembles the playable object from it. Load reads the
 * files once, and Build can then be called repeatedly, since it is const and works from the stored
 * data. Build makes the ragdoll first, then hangs look objects on both the physical and the
 * animated body, dresses them with skins, and finally adds the components that drive them. The
 * later steps use pointers gathered by the earlier ones, so their order matters. BuildPlayer is
 * the shortcut that finds a bound builder and calls Build on it.
 */
#include "src/gameplay/player/controller/PlayerBuilder.h"

#include <filesystem>

#include "engine/anim/AnimationClipSet.h"
#include "engine/inject/Container.h"
#include "engine/log/Log.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "src/gameplay/enemies/WeaponFx.h"
#include "src/gameplay/player/CharacterBuilder.h"
#include "src/gameplay/player/PlayerAnimController.h"
#include "src/gameplay/player/SetupPhysicalBody.h"
#include "src/gameplay/player/controller/PlayerController.h"
#include "src/gameplay/player/controller/PlayerFacade.h"
#include "src/gameplay/player/health/PlayerHealthBuilder.h"
#include "src/gameplay/player/skins/PlayerSkinController.h"
#include "src/gameplay/player/skins/SkinModels.h"
#include "src/gameplay/player/skins/SkinWardrobe.h"
#include "src/save/CatalogueLoader.h"

namespace zb {
namespace {

constexpr Vec3 kHeadTop{0.0f, 0.27f, 0.0f};    // the head sphere's top, where hats sit
constexpr Vec3 kSparkOnHip{0.0f, 1.0f, 0.0f};  // the rope, while the hip hangs below it

// Copies the parent's layer at creation time, so the parent must have its final layer before
// children are added. The offset is local to the parent.
GameObject& Child(Scene& scene, Transform& parent, const std::string& name, const Vec3& local = {}) {
    GameObject& go = scene.CreateGameObject(name, &parent);
    go.layer = parent.gameObject().layer;
    go.transform().localPosition = local;
    return go;
}

// Returns the first match and skips null entries. A null result means the slot does not exist,
// which the callers in Build handle.
GameObject* FindByName(const std::vector<GameObject*>& objects, const std::string& name) {
    for (GameObject* go : objects)
        if (go && go->name == name) return go;
    return nullptr;
}

// The emitter loops but stays silent until PlayerController plays it for a zip line ride. At 70
// particles a second living at most 0.45 s, about 32 are alive at once, well under the cap of 96.
ParticleSystem& Spark(Scene& scene, Transform& hip) {
    ParticleSystemSettings s;
    s.looping = true;
    s.playOnAwake = false;
    s.duration = 1.0f;
    s.rateOverTime = 70.0f;
    s.startLifetime = {0.2f, 0.45f};
    s.startSpeed = {2.0f, 4.5f};
    s.startSize = {0.05f, 0.11f};
    s.startColor = Color::FromBytes(255, 200, 90);
    s.gravityModifier = 1.0f;
    s.shape = ParticleShape::Cone;
    s.coneAngle = 55.0f;
    s.shapeRadius = 0.05f;
    s.sizeOverLifetimeEnd = 0.3f;
    s.alphaOverLifetimeEnd = 0.2f;
    s.maxParticles = 96;
    GameObject& go = Child(scene, hip, "Spark", kSparkOnHip);
    return go.AddComponent<ParticleSystem>(s);
}

// One-shot emitter that throws all its particles at time 0. The cap is twice the count, so a
// second burst fits while the first is still fading: 40 particles give a cap of 80. Speeds range
// from half of `speed` up to `speed`.
ParticleSystem& Burst(Scene& scene, Transform& parent, const std::string& name, Color color, int count,
                      float speed) {
    ParticleSystemSettings s;
    s.playOnAwake = false;
    s.duration = 0.3f;
    s.startLifetime = {0.2f, 0.5f};
    s.startSpeed = {speed * 0.5f, speed};
    s.startSize = {0.05f, 0.12f};
    s.startColor = color;
    s.gravityModifier = 0.8f;
    s.bursts = {ParticleBurst{.time = 0.0f, .count = count}};
    s.maxParticles = count * 2;
    s.sizeOverLifetimeEnd = 0.3f;
    return Child(scene, parent, name).AddComponent<ParticleSystem>(s);
}

}  // namespace

// `skins` may be null: Build then skips the dressing step.
PlayerBuilder::PlayerBuilder(CharacterDefinition character, std::shared_ptr<const AnimationClipSet> clips,
                             UpgradeTables upgrades, std::shared_ptr<const SkinModels> skins,
                             PlayerBuildSettings settings)
    : _character(std::move(character)),
      _clips(std::move(clips)),
      _upgrades(std::move(upgrades)),
      _skins(std::move(skins)),
      _settings(settings) {}

PlayerBuilder::~PlayerBuilder() = default;

// Reads the four sources in turn and stops at the first failure, passing that source's error on.
// No builder is made unless all four succeeded.
LoadResult<std::shared_ptr<PlayerBuilder>> PlayerBuilder::Load(const std::string& assetsDir,
                                                               PlayerBuildSettings settings) {
    using R = LoadResult<std::shared_ptr<PlayerBuilder>>;
    const std::filesystem::path dir(assetsDir);
    auto character = CharacterDefinition::LoadFile((dir / "characters" / "Humanoid.json").string());
    if (!character.ok()) return R::Fail(character.error);
    auto clips = AnimationClipSet::LoadDirectory((dir / "animations").string());
    if (!clips.ok()) return R::Fail(clips.error);
    std::string error;
    auto upgrades = CatalogueLoader::LoadUpgrades(dir / "catalogues" / "upgrades.json", error);
    if (!upgrades) return R::Fail(error);
    auto skins = SkinModels::Load(dir / "skins");
    if (!skins.ok()) return R::Fail(skins.error);
    return R::Ok(std::make_shared<PlayerBuilder>(
        std::move(*character.value), *clips.value, std::move(*upgrades),
        std::make_shared<const SkinModels>(std::move(*skins.value)), settings));
}

GameObject& PlayerBuilder::Build(Scene& scene, const Vec3& position, Transform* parent, float yaw) const {
    // The creation step captures by reference, including `position` and `yaw`, so it must run
    // before Build returns and must not be stored.
    return scene.Instantiate(
        "Player",
        [&](GameObject& root) {
            root.layer = _settings.layer;
            root.transform().localPosition = position;
            root.transform().localRotation = Quat::Euler(0.0f, yaw, 0.0f);

            CharacterBuildOptions options;
            options.name = "Hero";
            options.position = {0.0f, 0.03f, 0.0f};  // feet just clear of the ground
            options.layer = _settings.layer;
            options.clips = _clips;
            options.initialState = PlayerAnimController::IDLE;
            CharacterParts parts = BuildCharacter(scene, _character, options);
            parts.root->layer = _settings.layer;
            parts.root->transform().SetParent(&root.transform(), false);
            // The drive from the settings is applied on top of the body data, so changing the
            // hero's stiffness means changing PlayerBuildSettings.
            parts.hipJoint->SetDrive(_settings.hipDrive);
            auto& hipForce = parts.hip->gameObject().AddComponent<ConstantForce>(_settings.hipForce);

            // Physical body: a look object per limb, shown and hidden with the body.
            SkinMounts physical;
            // These are the objects PlayerController switches on and off. Only the look children
            // go in, not the limbs, so hiding the body leaves each limb's rigidbody object active.
            std::vector<Ref<GameObject>> activated;
            for (Rigidbody* limb : parts.limbs) {
                GameObject& look = Child(scene, limb->transform(), "Look");
                physical.limbs.push_back({limb->gameObject().name, &look.transform()});
                activated.push_back(&look);
            }
            // FindLimb searches the list filled by the loop above, so this has to come after it. A
            // body without a limb named "Head" gets no physical hat mount.
            if (Transform* head = physical.FindLimb("Head"))
                physical.hat = &Child(scene, *head, "HatMount", kHeadTop).transform();
            if (parts.weapon) {
                GameObject& look = Child(scene, parts.weapon->transform(), "WeaponLook");
                physical.weapon = &look.transform();
                activated.push_back(&look);
            }

            // Animated body: a look object per bone, shown while it is the body on screen.
            SkinMounts animated;
            std::vector<Ref<GameObject>> animatedForms;
            Transform* animatedHip = nullptr;
            for (const CharacterDefinition::Limb& limb : _character.limbs) {
                // Bones are matched to the ragdoll by limb name. A limb with no bone of that name
                // is skipped and simply has no animated look.
                Transform* bone = SetupPhysicalBody::FindInChild(&parts.animatedBody->transform(), limb.name);
                if (!bone) continue;
                // The first limb that has a bone is taken as the hip, so the character data must
                // list the hip first. PlayerController::LateUpdate aligns the animated body by
                // this bone.
                if (!animatedHip) animatedHip = bone;
                GameObject& look = Child(scene, *bone, "AnimLook_" + limb.name);
                animated.limbs.push_back({limb.name, &look.transform()});
                animatedForms.push_back(&look);
            }
            // The slots are looked up by exact name among the parts BuildCharacter returned. A
            // missing one leaves its mount null.
            GameObject* hatSlot = FindByName(parts.skinParts, "Hat");
            GameObject* weaponL = FindByName(parts.skinParts, "WeaponL");
            GameObject* weaponR = FindByName(parts.skinParts, "WeaponR");
            if (GameObject* formSlot = FindByName(parts.skinParts, "BodyForm"))
                animatedForms.push_back(formSlot);
            animated.hat = hatSlot ? &hatSlot->transform() : nullptr;
            // Only the right hand serves as the weapon mount; the left slot is handed to the
            // animation controller alone.
            animated.weapon = weaponR ? &weaponR->transform() : nullptr;
            auto& anim = parts.animatedBody->AddComponent<PlayerAnimController>();
            anim.SetSkinParts(
                animatedForms,
                hatSlot ? std::vector<Ref<GameObject>>{hatSlot} : std::vector<Ref<GameObject>>{}, weaponL,
                weaponR);

            GameObject& lookAtPoint = Child(scene, root.transform(), "LookAtPoint");
            ParticleSystem& spark = Spark(scene, *parts.hip);
            GameObject& timeline = Child(scene, root.transform(), "TimelinePlayer");
            // Stays inactive until PlayerController::MoveToEnemyGold switches it on.
            timeline.SetActive(false);
            GameObject& effects = Child(scene, root.transform(), "WeaponEffects");

            auto& skins = root.AddComponent<PlayerSkinController>();
            // Both sets of mounts are passed together, so one wardrobe call covers the physical
            // and the animated body. It needs every mount made above.
            if (_skins) SkinWardrobe(scene).Dress(*_skins, {physical, animated}, effects.transform(), skins);

            if (parts.weapon) {
                auto& fx = parts.weapon->AddComponent<WeaponFx>();
                // The two emitters are children of the weapon and so move with it. Confetti throws
                // 40 particles at speeds of 2.5 to 5, a hit 14 at 2 to 4.
                fx.Setup(&Burst(scene, parts.weapon->transform(), "ConfettiFx",
                                Color::FromBytes(255, 120, 220), 40, 5.0f),
                         &Burst(scene, parts.weapon->transform(), "HitFx", Color::FromBytes(255, 240, 170),
                                14, 4.0f),
                         _settings.sparkLayers);
            }

            // PlayerController::Awake reads the hip, the look-at point and the spark, so they must
            // be wired here, within the creation step and before the controller wakes.
            auto& controller = root.AddComponent<PlayerController>();
            controller._hipRigidbody = parts.hipRigidbody;
            controller._hipJoint = parts.hipJoint;
            controller._constantForce = &hipForce;
            controller._playerAnimController = &anim;
            controller._activatedObjects = std::move(activated);
            controller._spark = &spark;
            controller._timelinePlayer = &timeline;
            controller.upgradeHpData = _upgrades.upgradeHpData;
            controller.upgradeSpeedData = _upgrades.upgradeSpeedData;
            controller.upgradeAttackData = _upgrades.upgradeAttackData;
            controller.SetHipTransform(*parts.hip);
            controller.SetLookAtPoint(lookAtPoint.transform());
            // Without an animated hip the controller leaves the animated body where it is instead
            // of pulling it under the physical hip.
            if (animatedHip) controller.SetAnimatedHip(*animatedHip);

            root.AddComponent<PlayerFacade>().SetHip(*parts.hip, *parts.hipRigidbody, parts.hipJoint,
                                                     &hipForce);

            // Health reads the upgrade through the controller, as the upgrades screen changes it.
            Ref<PlayerController> upgrades = &controller;
            // The callback looks the level up on each call, so a purchase counts from the next
            // call on. It holds a Ref and tests it, giving 1 when the controller is no longer
            // there.
            AddPlayerHealth(root, *parts.hip, [upgrades] {
                return upgrades ? upgrades->upgradeHpData.GetData(upgrades->hpLevel()).num : 1.0f;
            });
        },
        parent, scene.injector());
}

// A builder bound in the scene's scope wins over one in the world's services, so a scene can
// supply its own hero.
GameObject& BuildPlayer(Scene& scene, const Vec3& position, Transform* parent, float yaw) {
    PlayerBuilder* builder = scene.injector() ? scene.injector()->TryResolve<PlayerBuilder>() : nullptr;
    if (!builder) builder = scene.world().services().TryResolve<PlayerBuilder>();
    ZB_ASSERT(builder != nullptr,
              "BuildPlayer: no PlayerBuilder is bound in the scene's scope or the world's services");
    return builder->Build(scene, position, parent, yaw);
}

}  // namespace zb
