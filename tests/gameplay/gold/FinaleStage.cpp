/*
 * Builds one headless world in the constructor, from engine services through the loaded builders
 * to a game scene, and lets tests put the hero and the gold enemy in it and step time.
 * Construction order matters: the process-wide statics are cleared first, the builders are loaded
 * before anything is built from them, and the scene exists before the coin pool is registered in
 * it. Observers that capture the fixture append bus events and haptic pulses to lists, which the
 * counting helpers read. The destructor unloads the scenes and then clears the statics again.
 */
#include "tests/gameplay/gold/FinaleStage.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "src/core/EventManager.h"
#include "src/core/GameStateManager.h"
#include "src/core/RemoteConfigs.h"
#include "src/core/RoutineRunner.h"
#include "src/feedback/AudioSourceManager.h"
#include "src/feedback/AudioSourceSetup.h"
#include "src/feedback/VibrationService.h"
#include "src/gameplay/GameLayers.h"
#include "src/gameplay/collectibles/Coin.h"
#include "src/gameplay/collectibles/CollectiblePools.h"
#include "src/gameplay/enemies/gold/EnemyGold.h"
#include "src/gameplay/enemies/gold/EnemyGoldBuilder.h"
#include "src/gameplay/player/controller/PlayerBuilder.h"
#include "src/gameplay/player/controller/PlayerController.h"
#include "src/gameplay/player/testing/RagdollStage.h"
#include "src/save/GameSaveManager.h"
#include "src/save/ShopService.h"
#include "src/ui/BaseMenuScreen.h"
#include "src/ui/GameInterface.h"
#include "src/ui/UIFacade.h"
#include "src/ui/hud/GameplayScreen.h"
#include "src/ui/kit/UiFactory.h"
#include "src/ui/kit/UiTheme.h"
#include "src/ui/praise/ComboText.h"
#include "src/ui/praise/SlowMoText.h"
#include "src/ui/screens/tap/TapMiniGameScreen.h"

namespace zb::test {
namespace {

// These are process-wide, so they outlive a fixture. Running this at both ends keeps one test's
// configs, routine runner and event subscriptions out of the next, and drops the observers, which
// hold a pointer to the fixture.
void ResetStatics() {
    EventManager::SetRaiseObserver({});
    EventManager::Reset();
    RemoteConfigs::Reset();
    RoutineRunner::instance.reset();
    VibrationService::SetCallObserver({});
    VibrationService::Reset();
}

/// Notes the order the stand-in coins leave their pool in.
struct LeaveOrder : Component {
    // Null until the pool's factory sets it; enables before that are not recorded.
    std::vector<GameObject*>* order = nullptr;
    // Nothing removes an entry or looks for duplicates, so a coin switched on a second time is
    // listed, and counted, a second time.
    void OnEnable() override {
        if (order) order->push_back(&gameObject());
    }
};

}  // namespace

FinaleStage::FinaleStage(bool shippedCoins) {
    ResetStatics();
    // Has to follow ResetStatics, which clears the observer. Events raised while the rest of the
    // fixture is built are recorded too.
    EventManager::SetRaiseObserver([this](EventName e) { events.push_back(e); });
    const std::string assets = RagdollStage::DefaultAssetsDir();
    world.services().Bind<Prefs>(prefs);
    if (auto loaded = localization.LoadFile(assets + "/localization.json"); !loaded.ok)
        ADD_FAILURE() << "localization.json did not load";
    world.services().Bind<Localization>(localization);
    input.Install(world, stage.loop());
    input.SetScreenSize({1080, 1920});
    tweens.Install(world, stage.loop());
    pool.Install();
    ui.SetScreenSize({1080, 1920});
    ui.Install(stage.loop());
    audio.Install(world, stage.loop());
    world.services().Bind<Haptics>(haptics);
    VibrationService::Install(haptics, world.time());
    VibrationService::SetCallObserver(
        [this](std::string_view op, HapticKind, bool) { pulses.emplace_back(op); });
    world.persistentScene().CreateGameObject("RoutineRunner").AddComponent<RoutineRunner>();

    // A failed load is reported as a test failure and leaves the builder null, while construction
    // goes on. BuildHero and ShowGold need their builder to be non-null.
    auto heroLoaded = PlayerBuilder::Load(assets);
    if (!heroLoaded.ok()) ADD_FAILURE() << heroLoaded.error;
    heroBuilder = heroLoaded.ok() ? *heroLoaded.value : nullptr;
    auto goldLoaded = EnemyGoldBuilder::Load(assets);
    if (!goldLoaded.ok()) ADD_FAILURE() << goldLoaded.error;
    goldBuilder = goldLoaded.ok() ? *goldLoaded.value : nullptr;

    platform = &stage.CreateFloor(0.0f, 30.0f, 1.0f);
    platform->tag = PlayerController::SurfaceTag;
    BuildGameScene();
    if (shippedCoins)
        InstallCollectiblePools(pool, scene);
    else
        RegisterCoinPool();
    Frames(1);
}

// Scenes go from the back until none is left, while the services their objects may use are still
// alive: members are destroyed only after this body ends. The statics are cleared last, so events
// raised during unloading still reach a living fixture.
FinaleStage::~FinaleStage() {
    while (!world.scenes().empty()) world.UnloadScene(*world.scenes().back());
    ResetStatics();
}

// Makes and binds everything inside one Instantiate callback, under a single root, with the
// injector set beforehand. The save and state objects come before the interface that is built on
// top of them.
void FinaleStage::BuildGameScene() {
    scene.SetInjector(&scope);
    scene.Instantiate(
        "GameScene",
        [this](GameObject& root) {
            scope.Bind<GameStateCollaborators>(collaborators);
            scope.Bind<CameraModeSeam>(camera);
            scope.Bind(scene.CreateGameObject("ShopService", &root.transform()).AddComponent<ShopService>());
            save = &scene.CreateGameObject("GameSaveManager", &root.transform())
                        .AddComponent<GameSaveManager>(SaveSettings{});
            scope.Bind(*save);
            gameState = &scene.CreateGameObject("GameStateManager", &root.transform())
                             .AddComponent<GameStateManager>();
            scope.Bind(*gameState);
            scope.Bind(
                AudioSourceSetup::Create(scene.CreateGameObject("Sound", &root.transform()), audio.clips()));

            UiFactory factory(scene, UiTheme{});
            GameInterface::Layers layers;
            // Runs when the interface is built and is what fills `hud` and `tap`. The HUD comes
            // first because both praise texts are built onto it.
            layers.belowMenus = [this](UiFactory& f, Transform& r) {
                hud = &GameplayScreen::Build(f, r);
                ComboText::Build(f, *hud);
                SlowMoText::Build(f, *hud);
                tap = &TapMiniGameScreen::Build(f, r);
            };
            facade = &GameInterface::Build(factory, layers);
            scope.Bind(*facade);
        },
        nullptr, &scope);
}

// Registers under the name EnemyGold::CoinPool, so whoever spawns from that pool gets these plain
// bodies.
void FinaleStage::RegisterCoinPool() {
    _coinPoolRoot = &scene.CreateGameObject("Coins");
    pool.Register({.name = EnemyGold::CoinPool,
                   .factory = [this](Scene& s, Transform* parent) -> GameObject& {
                       GameObject& coin = s.CreateGameObject("Coin", parent);
                       // Switched off before it has parts, so its first OnEnable is its spawn.
                       coin.SetActive(false);
                       coin.layer = GameLayers::Item;
                       coin.AddComponent<SphereCollider>(0.15f);
                       // One group: coins thrown together do not knock each other about.
                       coin.AddComponent<Rigidbody>(RigidbodySettings{.mass = 1.0f, .collisionGroup = 7001});
                       coin.AddComponent<Coin>();
                       // Added while the coin is still inactive, so making or prewarming coins
                       // does not count as leaving the pool.
                       coin.AddComponent<LeaveOrder>().order = &_coinOrder;
                       return coin;
                   },
                   .prewarm = 4,
                   .parent = &_coinPoolRoot->transform()});
}

// A second call points `hero` at the new object and leaves the earlier one in the scene.
PlayerController& FinaleStage::BuildHero(const Vec3& feet) {
    GameObject& root = heroBuilder->Build(scene, feet);
    hero = root.GetComponent<PlayerController>();
    Frames(1);
    return *hero;
}

EnemyGold& FinaleStage::ShowGold(const Vec3& feet) {
    GameObject& go = goldBuilder->Build(scene, nullptr);
    gold = go.GetComponent<EnemyGold>();
    // Placed before it is switched on, so whatever runs on enable already sees the final position.
    // No frame is run here; the caller steps time.
    go.transform().SetPosition(feet);
    go.SetActive(true);
    return *gold;
}

void FinaleStage::StartFinale() {
    BuildHero();
    gameState->SetGameState(GameState::Gameplay);
    facade->OpenGameplayScreen();
    Frames(10);
    ShowGold({0, 0, 0.3f});
    Frames(2);
}

void FinaleStage::Frames(int n) {
    stage.loop().Run(n, 1.0f / 60.0f);
}
// Rounds to the nearest whole frame: 0.26 s is 15.6 frames and runs 16, while 0.008 s is 0.48 and
// runs none.
void FinaleStage::Seconds(double seconds) {
    Frames(static_cast<int>(std::lround(seconds * 60.0)));
}
double FinaleStage::Now() const {
    return world.time().time;
}

// Touch down and drag are fed in separate frames. Axes {1, 0} move the finger from {540, 960} to
// {690, 960}, one full stick radius. No release is fed, so the finger stays down.
void FinaleStage::Press(Vec2 axes) {
    input.FeedTouchDown(kFinger);
    Frames(1);
    input.FeedTouchMove(kFinger + axes * kStickRadius);
    Frames(1);
}

int FinaleStage::Count(EventName e) const {
    return static_cast<int>(std::count(events.begin(), events.end(), e));
}

int FinaleStage::Pulses(const std::string& operation) const {
    return static_cast<int>(std::count(pulses.begin(), pulses.end(), operation));
}

int FinaleStage::CoinsOut() const {
    return static_cast<int>(_coinOrder.size());
}

// Reads the coins through raw pointers, so they must still exist. A coin that has left the pool
// but whose Coin is no longer active is skipped.
int FinaleStage::CoinsInPlay() const {
    int n = 0;
    for (GameObject* coin : _coinOrder)
        if (auto* item = coin->GetComponent<Coin>(); item && item->IsActive()) ++n;
    return n;
}

std::vector<GameObject*> FinaleStage::CoinsOutInOrder() const {
    return _coinOrder;
}

}  // namespace zb::test
