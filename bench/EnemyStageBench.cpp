// One fixed step of a fighting stage: the hero ragdoll and 12 live enemies of all four kinds
// chasing, shooting at and bombing it across a platform, through the real frame loop, physics
// and enemy components.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/inject/Container.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/pool/ObjectPool.h"
#include "engine/tween/TweenManager.h"
#include "src/core/GameStateManager.h"
#include "src/core/NullGameStateCollaborators.h"
#include "src/gameplay/enemies/BodyPartController.h"
#include "src/gameplay/enemies/Enemy.h"
#include "src/gameplay/enemies/EnemyFacade.h"
#include "src/gameplay/enemies/EnemySpawner.h"
#include "src/gameplay/enemies/PlayerTargetSeam.h"
#include "src/gameplay/enemies/attacks/ProjectilePools.h"
#include "src/gameplay/player/testing/RagdollStage.h"

namespace zb {
namespace {

constexpr float kDt = 0.02f;
constexpr int kEnemies = 12;
constexpr int kHeroLayer = 8;

class BenchHero : public Component, public PlayerTargetSeam {
public:
    Ref<GameObject> hip;
    Transform* TargetHip() const override { return hip ? &hip->transform() : nullptr; }
    float TargetAttackRate() const override { return 1.0f; }
};

void BM_StageStepHeroAnd12Enemies(benchmark::State& state) {
    auto spawner = EnemySpawner::Load(RagdollStage::DefaultAssetsDir());
    if (!spawner.ok()) {
        state.SkipWithError(spawner.error.c_str());
        return;
    }
    Input input;
    RagdollStage stage;
    input.Install(stage.world(), stage.loop());
    // The shooters and throwers fire for real: projectiles are part of a stage's cost.
    TweenManager tweens(stage.world().time());
    tweens.Install(stage.world(), stage.loop());
    ObjectPool pool(stage.world());
    pool.Install();
    InstallProjectilePools(pool, stage.scene());
    stage.CreatePlatform(40.0f);
    Container scope(&stage.world().services());
    NullGameStateCollaborators collaborators;
    scope.Bind<GameStateCollaborators>(collaborators);
    scope.Bind<EnemySpawner>(**spawner.value);
    stage.scene().SetInjector(&scope);
    auto& gameState = stage.scene().CreateGameObject("GameStateManager").AddComponent<GameStateManager>();
    scope.Bind<GameStateManager>(gameState);

    CharacterBuildOptions o;
    o.name = "Hero";
    o.position = {0, 0.03f, 0};
    o.layer = kHeroLayer;
    o.clips = stage.clips();
    CharacterParts hero = BuildCharacter(stage.scene(), stage.definition(), o);
    hero.hipRigidbody->SetKinematic(true);
    auto& target = hero.root->AddComponent<BenchHero>();
    target.hip = hero.hip->gameObject();

    // A ring of enemies, every kind, all chasing the hero.
    for (int i = 0; i < kEnemies; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / kEnemies;
        GameObject& go = SpawnEnemy(stage.scene(), static_cast<EnemyType>(i % kEnemyTypeCount),
                                    {7.0f * std::sin(a), 0, 7.0f * std::cos(a)}, nullptr);
        go.GetComponent<Enemy>()->EnemyFacade->PlayerController(&target);
        go.SetActive(true);
    }
    gameState.SetGameState(GameState::Gameplay);
    // No touch: the damage window stays shut, so all twelve live through the measurement.

    // The hero circles the platform so the enemies keep walking instead of piling up.
    float t = 0;
    auto moveHero = [&] {
        t += kDt;
        hero.hipRigidbody->MovePosition({4.0f * std::sin(0.8f * t), 1.03f, 4.0f * std::cos(0.8f * t)});
    };
    for (int i = 0; i < 100; ++i) {
        moveHero();
        stage.loop().Step(kDt);
    }
    for (auto _ : state) {
        moveHero();
        stage.loop().Step(kDt);
    }
    int alive = 0;
    for (BodyPartController* c : stage.scene().FindObjectsOfType<BodyPartController>())
        alive += c->IsAlive() ? 1 : 0;
    state.counters["alive"] = alive;
    state.counters["bodies"] = stage.physics().stats().bodies;
    state.counters["pairs"] = stage.physics().stats().touchingPairs;
}
BENCHMARK(BM_StageStepHeroAnd12Enemies)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zb
