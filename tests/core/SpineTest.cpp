/*
 * Exercises the services that outlive their scenes and the two scopes that bind them, from
 * duplicate handling through start-up to a running game scene. The project scope is installed
 * first and its container becomes the parent of the game scope's, so an object created in the game
 * scene can resolve the state manager and the project-wide services alike. Static instance
 * pointers are compared with what the containers return, to show that both lead to the same
 * objects.
 */
#include <string>
#include <typeinfo>
#include <vector>

#include "src/channel/CoinWallet.h"
#include "src/channel/LevelCounter.h"
#include "src/channel/OstrelManager.h"
#include "src/core/AdManager.h"
#include "src/core/GameInitializer.h"
#include "src/core/GameStateManager.h"
#include "src/core/IGameSceneLoader.h"
#include "src/core/RoutineRunner.h"
#include "src/core/Singleton.h"
#include "src/core/level/LevelManager.h"
#include "src/core/startup/QuorrelInternalBehaviour.h"
#include "src/core/startup/StoreReviewManager.h"
#include "src/install/GameSceneInstaller.h"
#include "src/install/ProjectInstaller.h"
#include "src/meta/packs/InAppPurchaseService.h"
#include "src/save/GameSaveManager.h"
#include "src/save/SettingsSaveManager.h"
#include "src/save/ShopService.h"
#include "src/ui/loading/TransitionScreen.h"
#include "tests/core/CoreWorld.h"
#include "tests/core/RecordingCollaborators.h"

namespace zb {
namespace {

// --- single instances that survive scene loads ---

template <class T>
class SurvivingInstanceTest : public CoreWorld {};
using SurvivingTypes = ::testing::Types<RoutineRunner, AdManager>;
// Runs the body below once per type in SurvivingTypes. A type added there needs a static instance
// with get() and has to follow the same rule that the first one stays.
TYPED_TEST_SUITE(SurvivingInstanceTest, SurvivingTypes);

TYPED_TEST(SurvivingInstanceTest, FirstSurvivesSceneLoadsAndALaterDuplicateDestroysItself) {
    // The fixture is a base that depends on the type parameter, so its members are reached through
    // this->; a bare name would not be looked up there.
    World& world = this->world;
    Scene& bootstrap = world.CreateScene("Bootstrap");
    TypeParam& first = bootstrap.CreateGameObject("Service").template AddComponent<TypeParam>();
    EXPECT_EQ(TypeParam::instance.get(), &first);
    // The component was added in Bootstrap but already reports the persistent scene, which is what
    // lets it outlive the unload of Bootstrap below.
    EXPECT_EQ(&first.scene(), &world.persistentScene());

    Scene& game = world.CreateScene("Game");
    TypeParam& second = game.CreateGameObject("Service").template AddComponent<TypeParam>();
    // The duplicate's object is marked destroyed by the time AddComponent returns, with no frame
    // in between, and the returned reference can still be used to ask about it.
    EXPECT_TRUE(second.gameObject().IsDestroyed());
    EXPECT_EQ(TypeParam::instance.get(), &first);

    world.UnloadScene(bootstrap);
    world.UnloadScene(game);
    // A frame passes so that any work left over from the unloads would show if it cleared or
    // replaced the instance pointer.
    this->Frames(1);
    EXPECT_EQ(TypeParam::instance.get(), &first);
}

TEST_F(CoreWorld, RoutineRunnerKeepsARoutineGoingAfterItsStarterIsDestroyed) {
    Scene& level = world.CreateScene("Level");
    level.CreateGameObject("RoutineRunner").AddComponent<RoutineRunner>();
    struct Box : Component {};
    Box& box = level.CreateGameObject("Box").AddComponent<Box>();
    int drops = 0;
    // The counter is a coroutine parameter and not a capture, so the suspended routine does not
    // depend on the lambda object. It holds only a reference, so the int has to outlive the
    // routine.
    auto dropLater = [](int& count) -> Routine {
        co_await Wait(0.5f);
        ++count;
    };
    RoutineRunner::instance->StartRoutine(dropLater(drops));
    // Both removals happen while the routine is still inside its 0.5 s wait. The runner was
    // created in this same level, so it must have left the scene for the count to reach 1 by 0.6
    // s.
    level.Destroy(box.gameObject());
    world.UnloadScene(level);
    Seconds(0.6f);
    EXPECT_EQ(drops, 1);
}

TEST_F(CoreWorld, AdManagerSeedsTheAdRemovalFlagAndAnnouncesWrites) {
    AdManager& ads = world.CreateScene("Bootstrap").CreateGameObject("Ads").AddComponent<AdManager>();
    EXPECT_FALSE(prefs.HasKey("IsAdRemoved"));
    // Reading the flag is what stores the missing key: it is absent before this call and present
    // after it.
    EXPECT_FALSE(ads.ADSIsRemoved());
    EXPECT_TRUE(prefs.HasKey("IsAdRemoved"));
    // The fallback of -1 tells a stored 0 apart from a key that is not there.
    EXPECT_EQ(prefs.GetInt("IsAdRemoved", -1), 0);

    int changes = 0;
    ads.OnRemoveAdsStateChanged = [&] { ++changes; };
    ads.SetADSIsRemoved(1);
    EXPECT_TRUE(ads.ADSIsRemoved());
    EXPECT_EQ(changes, 1);
    ads.SetADSIsRemoved(2);  // only exactly 1 reads as removed
    EXPECT_FALSE(ads.ADSIsRemoved());

    bool rewarded = false;
    ads.ShowRewarded([&] { rewarded = true; });
    ASSERT_TRUE(ads.GetReward);
    EXPECT_FALSE(rewarded);  // shows nothing, so never rewards by itself
    EXPECT_TRUE(ads.IsRewardedVideoReady());
    // Two requests in the same frame count as two; no spacing between them is applied.
    ads.ShowInterstitial();
    ads.ShowInterstitial();
    EXPECT_EQ(ads.interstitialRequests(), 2);
}

// --- lazily found single instance ---

struct Beacon : Singleton<Beacon> {};

TEST_F(CoreWorld, SingletonLooksAgainWhileEmptyAndAfterItsObjectIsDestroyed) {
    // The stored pointer is static and could carry over from elsewhere, so it is cleared before
    // the first lookup and again at the end.
    Beacon::ResetInstance();
    EXPECT_EQ(Beacon::instance(world), nullptr);

    Scene& a = world.CreateScene("A");
    GameObject& hidden = a.CreateGameObject("Hidden");
    hidden.SetActive(false);
    hidden.AddComponent<Beacon>();
    EXPECT_EQ(Beacon::instance(world), nullptr);  // inactive objects are not live

    // The earlier lookup that found nothing was not remembered, so this one is found as soon as it
    // exists.
    Beacon& first = a.CreateGameObject("First").AddComponent<Beacon>();
    EXPECT_EQ(Beacon::instance(world), &first);
    Scene& b = world.CreateScene("B");
    Beacon& second = b.CreateGameObject("Second").AddComponent<Beacon>();
    EXPECT_EQ(Beacon::instance(world), &first);  // stored until it goes

    // Unloading A destroys the stored object. The next lookup has to notice that and search again,
    // which leads to the one in B.
    world.UnloadScene(a);
    EXPECT_EQ(Beacon::instance(world), &second);
    Beacon::ResetInstance();
}

// --- composition roots ---

struct RecordingLoader : IGameSceneLoader {
    // Counts instead of loading, so the test can tell installing, which leaves it at 0, from
    // starting, which makes it 1.
    int loads = 0;
    void LoadGameScene() override { ++loads; }
};

// A later game-scene object, injected from the scope it is created in.
struct NeedsStateManager : Component {
    GameStateManager* gameStateManager = nullptr;
    AdManager* adManager = nullptr;
    // Runs within AddComponent, since the test reads both pointers straight after creation. The
    // game scope binds only two types, so AdManager is found through its parent.
    void Inject(const Container& c) override {
        gameStateManager = &c.Resolve<GameStateManager>();
        adManager = &c.Resolve<AdManager>();
    }
};

TEST_F(CoreWorld, InstallersBindInOrderCreateAtOnceAndChainTheirScopes) {
    Scene& bootstrap = world.CreateScene("Bootstrap");
    RecordingLoader loader;
    ProjectInstaller project(world, bootstrap, loader);
    project.InstallBindings();

    const Container& ps = project.container();
    // The world's services sit at the top of the chain, which is how Prefs resolves below although
    // the project scope does not bind it.
    EXPECT_EQ(ps.parent(), &world.services());
    // The order is compared exactly, so a binding that is added, dropped or moved in the installer
    // has to be matched here. The text of typeid names differs between toolchains, so the expected
    // list calls name() too and spells nothing out.
    EXPECT_EQ(
        ps.bindingOrder(),
        (std::vector<std::string>{
            typeid(LevelManager).name(), typeid(GameSaveManager).name(), typeid(LevelProgressSource).name(),
            typeid(SettingsSaveManager).name(), typeid(IGameSceneLoader).name(),
            typeid(TransitionScreen).name(), typeid(ITransitionCurtain).name(), typeid(ShopService).name(),
            typeid(InAppPurchaseService).name(), typeid(CoinWallet).name(), typeid(LevelCounter).name(),
            typeid(RoutineRunner).name(), typeid(AdManager).name(), typeid(OstrelManager).name()}));
    // The save manager and level selection were injected with each other.
    EXPECT_NE(&ps.Resolve<GameSaveManager>(), nullptr);
    EXPECT_EQ(&ps.Resolve<IGameSceneLoader>(), &loader);  // the instance itself, not a copy
    EXPECT_EQ(&ps.Resolve<RoutineRunner>(), RoutineRunner::instance.get());
    EXPECT_EQ(&ps.Resolve<AdManager>(), AdManager::instance.get());
    EXPECT_EQ(&ps.Resolve<Prefs>(), &prefs);
    // The start-up kit's object carries the store review beside the notifications.
    StoreReviewManager* review = StoreReviewManager::instance(world);
    // Has to stop the test on null, because the next check dereferences the pointer.
    ASSERT_NE(review, nullptr);
    EXPECT_NE(review->gameObject().GetComponent<QuorrelInternalBehaviour>(), nullptr);

    EXPECT_EQ(loader.loads, 0);
    // Init comes after the bindings are in place, and it both sets the frame rate target and asks
    // for the game scene.
    project.gameInitializer().Init();
    EXPECT_EQ(world.time().targetFrameRate, 60);
    EXPECT_EQ(loader.loads, 1);

    Scene& game = world.CreateScene("Game");
    RecordingCollaborators collaborators;
    GameSceneInstaller gameScope(game, ps, collaborators);
    gameScope.InstallBindings();
    const Container& gs = gameScope.container();
    EXPECT_EQ(gs.parent(), &ps);
    EXPECT_EQ(gs.bindingOrder(), (std::vector<std::string>{typeid(GameStateCollaborators).name(),
                                                           typeid(GameStateManager).name()}));
    GameStateManager& gsm = gameScope.gameStateManager();
    EXPECT_EQ(&gsm.scene(), &game);
    EXPECT_EQ(gsm.CurrentGameState(), GameState::MainMenu);

    // Already subscribed to Reset at creation.
    gsm.SetGameState(GameState::Shop);
    // The state was moved to Shop first, because from MainMenu the check below would pass even
    // without a subscription.
    EventManager::Raise(EventName::Reset);
    EXPECT_EQ(gsm.CurrentGameState(), GameState::MainMenu);

    auto& later = game.CreateGameObject("Later").AddComponent<NeedsStateManager>();
    EXPECT_EQ(later.gameStateManager, &gsm);
    EXPECT_EQ(later.adManager, AdManager::instance.get());
}

TEST_F(CoreWorld, ReinstallingTheProjectScopeKeepsTheFirstSurvivingServices) {
    RecordingLoader loader;
    ProjectInstaller first(world, world.CreateScene("Bootstrap"), loader);
    first.InstallBindings();
    AdManager* ads = AdManager::instance.get();
    RoutineRunner* runner = RoutineRunner::instance.get();

    ProjectInstaller again(world, world.CreateScene("Bootstrap2"), loader);
    again.InstallBindings();
    // The second scope has to bind the objects that already survive from the first, not something
    // created for Bootstrap2.
    EXPECT_EQ(&again.container().Resolve<AdManager>(), ads);
    EXPECT_EQ(&again.container().Resolve<RoutineRunner>(), runner);
    // After one frame a single live object of each type may remain, so a duplicate made by the
    // second install would be counted here.
    Frames(1);
    EXPECT_EQ(world.FindObjectsOfType<AdManager>().size(), 1u);
    EXPECT_EQ(world.FindObjectsOfType<RoutineRunner>().size(), 1u);
}

}  // namespace
}  // namespace zb
