#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/testing/PhysicsScene.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "src/core/EventManager.h"
#include "src/core/GameStateManager.h"
#include "src/core/NullGameStateCollaborators.h"
#include "src/core/RemoteConfigs.h"
#include "src/gameplay/enemies/Enemy.h"
#include "src/gameplay/enemies/EnemyFacade.h"
#include "src/gameplay/enemies/PlayerTargetSeam.h"
#include "src/gameplay/player/CopyLimb.h"
#include "src/gameplay/world/LevelBuilder.h"
#include "src/gameplay/world/LevelStage.h"
#include "src/gameplay/world/PlayerSpawn.h"
#include "src/gameplay/world/PoleEnd.h"
#include "src/gameplay/world/PoleStart.h"
#include "src/gameplay/world/StagesController.h"
#include "src/gameplay/world/Zipline.h"
#include "src/gameplay/world/ZiplineRiderSeam.h"
#include "src/save/GameSaveManager.h"
#include "src/ui/UIFacade.h"
#include "src/ui/hud/GameplayScreen.h"
#include "src/ui/hud/LevelProgressUI.h"
#include "src/ui/kit/UiFactory.h"
#include "src/ui/kit/UiTheme.h"
#include "tests/engine/prefs/TestDir.h"

namespace zb::test {

/// Stands in for the hero's controller: records the rides and carries its kinematic body from the
/// rope's start to the ride's end in `rideSeconds`, as the real one does in five.
class TestRider : public Component, public ZiplineRiderSeam, public PlayerTargetSeam {
public:
    std::vector<std::pair<Vec3, Vec3>> starts;
    int ends = 0;
    float rideSeconds = 1.0f;

    void StartSlidingOnZipLine(const Vec3& startPoint, const Vec3& endPoint) override {
        starts.emplace_back(startPoint, endPoint);
        transform().SetPosition(startPoint + Vec3{0, -1, 0});
        if (auto* tweens = world().services().TryResolve<TweenManager>())
            tweens->Move(gameObject(), endPoint, rideSeconds);
    }
    void EndSlidingOnZipLine() override { ++ends; }
    Transform* TargetHip() const override { return &transform(); }
    float TargetAttackRate() const override { return 1.0f; }
};

/// A real world, loop and physics with the game scope a level needs (game state, save manager,
/// the switchboard with the gameplay HUD), a level builder with a light enemy (an Enemy handle and its
/// facade, no body) and a hero stand-in: a kinematic hip with two physical limbs (CopyLimb) on the hero's
/// layer.
struct WorldFixture : ::testing::Test {
    static constexpr int HeroLayer = 9;

    LogCapture log;
    PhysicsScene stage;
    TweenManager tweens{stage.world().time()};
    Container container{&stage.world().services()};
    NullGameStateCollaborators collaborators;
    GameStateManager* gameState = nullptr;
    UIFacade* facade = nullptr;
    GameplayScreen* hud = nullptr;
    GameSaveManager* save = nullptr;
    GameObject* contentParent = nullptr;
    std::vector<EventName> events;
    int spawnedEnemies = 0;

    World& world() { return stage.world(); }
    Scene& scene() { return stage.scene(); }

    void SetUp() override {
        EventManager::Reset();
        RemoteConfigs::Reset();
        EventManager::SetRaiseObserver([this](EventName e) { events.push_back(e); });
        tweens.Install(stage.world(), stage.loop());
        container.Bind<GameStateCollaborators>(collaborators);
        gameState = scene()
                        .Instantiate(
                            "GameStateManager", [](GameObject& r) { r.AddComponent<GameStateManager>(); },
                            nullptr, &container)
                        .GetComponent<GameStateManager>();
        container.Bind(*gameState);
        save =
            scene()
                .Instantiate(
                    "GameSaveManager", [](GameObject& r) { r.AddComponent<GameSaveManager>(SaveSettings{}); },
                    nullptr, &container)
                .GetComponent<GameSaveManager>();
        container.Bind(*save);
        scene().Instantiate(
            "Interface",
            [this](GameObject& root) {
                UiFactory ui(scene(), UiTheme{});
                hud = &GameplayScreen::Build(ui, root.transform());
                facade = &root.AddComponent<UIFacade>();
            },
            nullptr, &container);
        container.Bind(*facade);
        contentParent = &scene().CreateGameObject("ContentParent");
        contentParent->tag = StagesController::ContentParentTag;
        // The save manager warns that it has no folder or shop here; tests look at what follows.
        log.lines.clear();
    }
    std::string Errors() const {
        std::string out;
        for (const auto& [level, line] : log.lines)
            if (level >= LogLevel::Error) out += line + "\n";
        return out;
    }
    void TearDown() override {
        EventManager::SetRaiseObserver({});
        EventManager::Reset();
        RemoteConfigs::Reset();
    }

    /// Builds one light enemy, inactive, as the spawner would.
    GameObject& SpawnTestEnemy(Scene& s, EnemyType type, const Vec3& local, Transform* parent) {
        GameObject& go = s.CreateGameObject(std::string("Enemy") + ToString(type), parent);
        go.transform().localPosition = local;
        go.SetActive(false);
        auto& facade = go.AddComponent<EnemyFacade>();
        go.AddComponent<Enemy>().EnemyFacade = &facade;
        ++spawnedEnemies;
        return go;
    }

    /// The hero stand-in at the spawn point: a kinematic body with two limbs side by side.
    LevelBuildHooks::Player BuildHero(GameObject& root, const PlayerSpawn& spawn) {
        GameObject& hero = root.scene().CreateGameObject("Hero", &root.transform());
        hero.layer = HeroLayer;
        hero.transform().SetPosition(spawn.transform().position() + Vec3{0, 1, 0});
        hero.AddComponent<Rigidbody>(RigidbodySettings{.isKinematic = true});
        for (float side : {-0.3f, 0.3f}) {
            GameObject& limb = root.scene().CreateGameObject("Limb", &hero.transform());
            limb.layer = HeroLayer;
            limb.transform().localPosition = {side, 0, 0};
            limb.AddComponent<SphereCollider>(0.25f);
            limb.AddComponent<CopyLimb>();
        }
        auto& rider = hero.AddComponent<TestRider>();
        return {&rider, nullptr};
    }

    LevelBuildHooks Hooks() {
        LevelBuildHooks h;
        h.spawnEnemy = [this](Scene& s, EnemyType t, const Vec3& p, Transform* parent) -> GameObject& {
            return SpawnTestEnemy(s, t, p, parent);
        };
        h.buildPlayer = [this](GameObject& root, const PlayerSpawn& spawn) { return BuildHero(root, spawn); };
        return h;
    }

    /// Stages in a line along +z, 34 m apart, each with `reds` red enemies.
    static LevelTemplate Line(std::vector<int> reds, int multiplier = 1) {
        LevelTemplate l;
        l.file = "levels/Test.json";
        l.enemyMultiplier = multiplier;
        for (size_t i = 0; i < reds.size(); ++i) {
            LevelTemplate::Stage s;
            s.center = {0, 0, 34.0f * static_cast<float>(i)};
            s.enemyCounts[static_cast<size_t>(EnemyType::Red)] = reds[i];
            l.stages.push_back(s);
        }
        return l;
    }

    /// Instantiates the level under the content parent with the game scope, as the content
    /// loader does.
    GameObject& Build(const LevelTemplate& level, LevelBuildHooks hooks) {
        return scene().Instantiate(
            "Level", [&](GameObject& root) { LevelBuilder::Build(root, level, hooks); },
            &contentParent->transform(), &container);
    }
    GameObject& Build(const LevelTemplate& level) { return Build(level, Hooks()); }

    static StagesController& Controller(GameObject& level) { return *level.GetComponent<StagesController>(); }
    static TestRider& Rider(GameObject& level) { return *level.GetComponentInChildren<TestRider>(true); }
    static GameObject& Hero(GameObject& level) { return Rider(level).gameObject(); }
    static LevelStage& StageOf(GameObject& level, int i) {
        return *Controller(level)._activeLevelStages[size_t(i)];
    }

    void Deaths(int n) {
        for (int i = 0; i < n; ++i) EventManager::Raise(EventName::EnemyDeath);
    }
    zb::LevelProgressUI& Progress() { return *hud->LevelProgressUI; }
    int Count(EventName e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }

    /// Walks the hero onto the zipline's start pole and lets physics see it.
    void WalkIntoStartPole(GameObject& level, Zipline& z) {
        Hero(level).transform().SetPosition(z._poleStart->transform().position() + Vec3{0, 1, 0});
        stage.Frame();
        stage.Frame();
    }
    static int ActiveEnemies(const LevelStage& s) {
        int n = 0;
        for (const Ref<Enemy>& e : s.AllEnemy) n += e && e->gameObject().activeSelf();
        return n;
    }
};

}  // namespace zb::test
