/*
 * Builds a playable enemy scene for tests and records what happens in it as text entries and
 * counters. The constructor installs the services, binds them into one scope and makes that scope
 * the scene's injector, so its steps run in order of need. A test then usually creates the hero,
 * spawns enemies, starts play, drives touches and time, and reads the log through Count and
 * Events. The observers are global and point back into the arena, so two arenas must not live at
 * once and the destructor has to detach them.
 */
#include "tests/gameplay/enemies/EnemyArena.h"

#include <algorithm>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "src/core/EventManager.h"
#include "src/core/GameStateManager.h"
#include "src/core/level/LevelManager.h"
#include "src/feedback/AudioSourceManager.h"
#include "src/feedback/AudioSourceSetup.h"
#include "src/feedback/VibrationService.h"
#include "src/gameplay/enemies/BodyPart.h"
#include "src/gameplay/enemies/BodyPartController.h"
#include "src/gameplay/enemies/Enemy.h"
#include "src/gameplay/enemies/EnemyFacade.h"
#include "src/gameplay/enemies/EnemySpawner.h"
#include "src/save/GameSaveManager.h"
#include "src/save/ShopService.h"

namespace zb::test {

EnemyArena::EnemyArena(int overallLevel)
    : audio(std::make_unique<AudioEngine>(AudioSettings{.useDevice = false})) {
    // The event bus is static and outlives a scene, so it is reset before this arena attaches
    // itself.
    EventManager::Reset();
    EventManager::SetRaiseObserver(
        [this](EventName e) { log.push_back(std::string("event:") + ToString(e)); });
    AudioSourceManager::SetCallObserver(
        [this](std::string_view op, std::string_view) { log.push_back("sound:" + std::string(op)); });
    VibrationService::SetCallObserver(
        [this](std::string_view op, HapticKind, bool) { log.push_back("haptic:" + std::string(op)); });

    World& w = world();
    w.services().Bind<Prefs>(prefs);
    prefs.SetInt(AudioSourceManager::MusicEnabledKey, 1);
    input.Install(w, stage.loop());
    audio->Install(w, stage.loop());
    stage.CreatePlatform(40.0f);

    // Project scope: catalogue, level selection, the save manager.
    Scene& s = scene();
    auto& shop = s.CreateGameObject("ShopService").AddComponent<ShopService>(SkinCatalogue{});
    auto& levels = s.CreateGameObject("LevelManager").AddComponent<LevelManager>(LevelLists{});
    scope.Bind(shop);
    scope.Bind(levels);
    SaveSettings settings{{}, nullptr, false};
    // The save manager is handed the scope directly, because the scene's own injector is set
    // further down; the shop and levels are bound beforehand so that it can find them.
    GameObject& saveGo = s.Instantiate(
        "GameSaveManager", [&](GameObject& root) { root.AddComponent<GameSaveManager>(settings); }, nullptr,
        &scope);
    save = saveGo.GetComponent<GameSaveManager>();
    // An overall level of 0 makes limbs start at _firstLevelHealth, so the level has to be set
    // before an enemy spawns.
    save->GameSaveData.OverallLevel = overallLevel;
    scope.Bind<GameSaveManager>(*save);

    // Game scope.
    scope.Bind<GameStateCollaborators>(collaborators);
    scope.Bind<CameraEffectsSeam>(camera);
    scope.Bind<KillComboSeam>(combo);
    s.SetInjector(&scope);
    gameState = &s.CreateGameObject("GameStateManager").AddComponent<GameStateManager>();
    scope.Bind<GameStateManager>(*gameState);
    sound = &AudioSourceSetup::Create(s.CreateGameObject("Sound"), audio->clips());
    scope.Bind<AudioSourceManager>(*sound);

    auto loaded = EnemySpawner::Load(RagdollStage::DefaultAssetsDir());
    ZB_ASSERT(loaded.ok(), loaded.error);
    spawner = *loaded.value;
    scope.Bind<EnemySpawner>(*spawner);
}

// Runs before the members are destroyed. The log is declared last and so goes first, while the
// stage is still alive; an observer left attached could then write into a dead vector.
EnemyArena::~EnemyArena() {
    AudioSourceManager::SetCallObserver({});
    VibrationService::SetCallObserver({});
    EventManager::SetRaiseObserver({});
    EventManager::Reset();
}

// The hero is handed over before the enemy wakes. An enemy spawned before CreateHero is not given
// one later.
EnemyFacade& EnemyArena::Spawn(EnemyType type, const Vec3& feet, bool wake) {
    GameObject& go = SpawnEnemy(scene(), type, feet, nullptr);
    EnemyFacade& facade = *go.GetComponent<Enemy>()->EnemyFacade;
    if (hero) facade.PlayerController(hero);
    if (wake) go.SetActive(true);
    return facade;
}

CharacterParts EnemyArena::CreateHero(const Vec3& feet, bool holdHip) {
    CharacterBuildOptions o;
    o.name = "Hero";
    o.position = feet + Vec3{0, 0.03f, 0};
    o.layer = HeroLayer;
    o.clips = stage.clips();
    CharacterParts parts = BuildCharacter(scene(), stage.definition(), o);
    if (holdHip) parts.hipRigidbody->SetKinematic(true);
    hero = &parts.root->AddComponent<TestHero>();
    hero->hip = parts.hip->gameObject();
    return parts;
}

GameObject& EnemyArena::Ball(const Vec3& position, const Vec3& velocity, float mass, float radius) {
    GameObject& ball = scene().CreateGameObject("Ball");
    ball.layer = HeroLayer;
    ball.transform().localPosition = position;
    ball.AddComponent<SphereCollider>(radius);
    auto& rb = ball.AddComponent<Rigidbody>(RigidbodySettings{.mass = mass, .useGravity = false});
    rb.SetVelocity(velocity);
    return ball;
}

// The target's position is read once, so a limb that moves can slip aside. At 6 m/s the 0.6 m
// takes 0.1 s, well within the 0.3 s the tests simulate.
GameObject& EnemyArena::ThrowAt(const Transform& target, float speed, float mass) {
    const Vec3 at = target.position();
    return Ball(at + Vec3{0, 0, 0.6f}, Vec3{0, 0, -speed}, mass);
}

void EnemyArena::Play() {
    gameState->SetGameState(GameState::Gameplay);
}

void EnemyArena::SetState(int state) {
    gameState->SetGameState(static_cast<GameState>(state));
}

void EnemyArena::TouchDown() {
    input.FeedTouchDown({270, 300});
}

void EnemyArena::TouchUp() {
    input.FeedTouchUp();
}

// Empty refs are skipped, and a type the enemy lacks gives null, so callers that dereference at
// once must ask for a limb it has.
BodyPart* EnemyArena::Limb(EnemyFacade& enemy, int bodyPartType) const {
    for (const Ref<BodyPart>& part : Damage(enemy).bodyParts())
        if (part && static_cast<int>(part->BodyPartType) == bodyPartType) return part.get();
    return nullptr;
}

Transform* EnemyArena::LimbTransform(EnemyFacade& enemy, const std::string& name) const {
    return enemy.transform().Find(name);
}

BodyPartController& EnemyArena::Damage(EnemyFacade& enemy) const {
    return *enemy.gameObject().GetComponent<BodyPartController>();
}

// Entries must match in full: "sound:PlayerKillEnemy" does not count
// "sound:PlayerKillEnemyWithSlowMo".
int EnemyArena::Count(const std::string& entry) const {
    return static_cast<int>(std::count(log.begin(), log.end(), entry));
}

int EnemyArena::Events(EventName name) const {
    return Count(std::string("event:") + ToString(name));
}

}  // namespace zb::test
