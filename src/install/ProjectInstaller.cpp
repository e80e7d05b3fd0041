#include "src/install/ProjectInstaller.h"

#include "engine/assets/AssetLoader.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "src/channel/AnalyticsManager.h"
#include "src/channel/AttributionEventSender.h"
#include "src/channel/OstrelManager.h"
#include "src/core/AdManager.h"
#include "src/core/GameInitializer.h"
#include "src/core/IGameSceneLoader.h"
#include "src/core/RoutineRunner.h"
#include "src/core/level/LevelManager.h"
#include "src/core/loading/ContentLoader.h"
#include "src/core/startup/NotificationController.h"
#include "src/core/startup/QuorrelInternalBehaviour.h"
#include "src/core/startup/StoreReviewManager.h"
#include "src/install/GameCatalogues.h"
#include "src/install/SaveManagerChannelAdapter.h"
#include "src/meta/packs/InAppPurchaseService.h"
#include "src/save/GameSaveManager.h"
#include "src/save/SaveSettings.h"
#include "src/save/SettingsSaveManager.h"
#include "src/save/ShopService.h"
#include "src/ui/kit/UiFactory.h"
#include "src/ui/kit/UiTheme.h"
#include "src/ui/loading/TransitionScreen.h"

namespace zb {

ProjectInstaller::ProjectInstaller(World& world, Scene& bootstrapScene, IGameSceneLoader& contentLoader)
    : _scene(bootstrapScene), _contentLoader(contentLoader), _container(&world.services()) {}

ProjectInstaller::~ProjectInstaller() = default;

template <class T>
T* ProjectInstaller::CreateServiceObject(const char* name) {
    // One template instantiation, so the service is injected before its Awake.
    GameObject& go = _scene.Instantiate(
        name, [](GameObject& root) { root.AddComponent<T>(); }, nullptr, &_container);
    return go.GetComponent<T>();
}

void ProjectInstaller::InstallBindings() {
    const Container& services = *_container.parent();
    const SaveSettings saveSettings =
        services.Has<SaveSettings>() ? services.Resolve<SaveSettings>() : SaveSettings{};
    GameCatalogues catalogues = GameCatalogues::Load(services);
    UiTheme theme;
    if (auto* assets = services.TryResolve<AssetLoader>()) {
        std::vector<std::string> errors;
        theme = UiTheme::Load(assets->dataDir() / "ui" / "theme.json", errors);
        for (const std::string& e : errors) Log::Error(e);
    }
    auto* contentLoader = dynamic_cast<ContentLoader*>(&_contentLoader);

    // All services are made in one instantiation: each is bound as it is made, and injection
    // runs once every binding exists (the level manager and the save manager need each other).
    _scene.Instantiate(
        "ProjectServices",
        [&](GameObject& root) {
            auto make = [&](const char* name) -> GameObject& {
                return _scene.CreateGameObject(name, &root.transform());
            };
            // 1 LevelManager
            _container.Bind<LevelManager>(make("LevelManager").AddComponent<LevelManager>(catalogues.levels));
            // 2 GameSaveManager
            auto& save = make("GameSaveManager").AddComponent<GameSaveManager>(saveSettings);
            _container.Bind<GameSaveManager>(save);
            _container.Bind<LevelProgressSource>(save);
            // 3 SettingsSaveManager
            _container.Bind<SettingsSaveManager>(
                make("SettingsSaveManager").AddComponent<SettingsSaveManager>(saveSettings));
            // 4 ContentLoader: the existing instance.
            _container.Bind<IGameSceneLoader>(_contentLoader);
            if (contentLoader) {
                _container.Bind<ContentLoader>(*contentLoader);
                _container.Bind<LoadedLevelSource>(*contentLoader);
            }
            // 5 TransitionScreen: a new object with its curtains.
            UiFactory ui(_scene, theme);
            auto& transition = TransitionScreen::Build(ui, make("TransitionScreen"));
            _container.Bind<TransitionScreen>(transition);
            _container.Bind<ITransitionCurtain>(transition);
            // 6 ShopService
            _container.Bind<ShopService>(
                make("ShopService").AddComponent<ShopService>(std::move(catalogues.skins)));
            // 7 InAppPurchaseService
            _container.Bind<InAppPurchaseService>(
                make("InAppPurchaseService").AddComponent<InAppPurchaseService>());
        },
        nullptr, &_container);
    // The existing loader was made before this scope; inject it now that the scope is complete.
    if (contentLoader) contentLoader->Inject(_container);
    _channelAdapter = std::make_unique<SaveManagerChannelAdapter>(_container.Resolve<GameSaveManager>());
    _container.Bind<CoinWallet>(*_channelAdapter);
    _container.Bind<LevelCounter>(*_channelAdapter);
    _scene.SetInjector(&_container);
    // The bootstrap scene's own objects. A duplicate runner or ad manager (a reinstall) destroys
    // itself, so bind the surviving instance.
    CreateServiceObject<RoutineRunner>("RoutineRunner");
    _container.Bind<RoutineRunner>(*RoutineRunner::instance);
    CreateServiceObject<AdManager>("AdManager");
    _container.Bind<AdManager>(*AdManager::instance);
    // The channel adapter survives scene loads; the start-up kit sits beside the game.
    CreateServiceObject<OstrelManager>("OstrelManager");
    if (OstrelManager::instance) _container.Bind<OstrelManager>(*OstrelManager::instance);
    // The analytics and attribution hooks beside it.
    CreateServiceObject<AnalyticsManager>("AnalyticsManager");
    CreateServiceObject<AttributionEventSender>("AttributionEventSender");
    _scene.Instantiate(
        "QuorrelInternalBehaviour",
        [&](GameObject& root) {
            auto& kit = root.AddComponent<QuorrelInternalBehaviour>();
            auto& notifications = root.AddComponent<NotificationController>();
            root.AddComponent<StoreReviewManager>();  // the review prompt asks it for the store's flow
            if (auto* assets = services.TryResolve<AssetLoader>()) {
                kit.settingsFile = assets->dataDir() / "channel" / "QuorrelSettings.json";
                notifications.settingsFile = assets->dataDir() / "channel" / "notifications.json";
            }
        },
        nullptr, &_container);
    _gameInitializer = CreateServiceObject<GameInitializer>("GameInitializer");
}

}  // namespace zb
