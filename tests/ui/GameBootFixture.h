#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSceneBootstrap.h"
#include "app/MainCameraProjector.h"
#include "engine/assets/AssetLoader.h"
#include "engine/audio/AudioEngine.h"
#include "engine/channel/MemoryChannelBackend.h"
#include "engine/haptics/Haptics.h"
#include "engine/input/Input.h"
#include "engine/pool/ObjectPool.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/World.h"
#include "engine/text/Concat.h"
#include "engine/text/Localization.h"
#include "engine/time/FrameLoop.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiSystem.h"
#include "src/channel/OstrelManager.h"
#include "src/core/AdManager.h"
#include "src/core/Clock.h"
#include "src/core/EventManager.h"
#include "src/core/GameInitializer.h"
#include "src/core/RemoteConfigs.h"
#include "src/core/RoutineRunner.h"
#include "src/core/level/LevelFacade.h"
#include "src/core/loading/ContentLoader.h"
#include "src/feedback/AudioSourceManager.h"
#include "src/feedback/VibrationService.h"
#include "src/install/ProjectInstaller.h"
#include "src/meta/daily/DailyRewardStreak.h"
#include "src/save/GameSaveManager.h"
#include "src/save/PrefKeys.h"
#include "src/save/SaveSettings.h"
#include "src/ui/BaseMenuScreen.h"
#include "src/ui/GameInterface.h"
#include "src/ui/MainMenuScreen.h"
#include "src/ui/UIFacade.h"
#include "src/ui/loading/TransitionScreen.h"
#include "tests/engine/prefs/TestDir.h"

namespace zb::test {

/// The game booted headless as the app boots it: engine services over an in-memory preference
/// store and channel SDK, the game's data copied to a temp folder (tests add level files to it),
/// the content loader, the project scope and the real game scene with its interface. Bus events,
/// screen opens and closes, sounds and haptic pulses are recorded.
struct GameBoot : ::testing::Test {
    TestDir saveDir;
    TestDir assetsDir;
    LogCapture log;
    World world;
    FrameLoop loop{world};
    Prefs prefs;
    Input input;
    TweenManager tweens{world.time()};
    ObjectPool pool{world};
    std::unique_ptr<AssetLoader> assets;
    AudioEngine audio{AudioSettings{.useDevice = false}};
    Haptics haptics;
    Localization localization{&prefs};
    std::unique_ptr<UiSystem> ui;
    std::unique_ptr<MainCameraProjector> projector;
    MemoryChannelBackend channel;
    SaveSettings saveSettings;
    std::unique_ptr<GameSceneBootstrap> sceneLoader;
    ContentLoader* contentLoader = nullptr;
    std::unique_ptr<ProjectInstaller> project;
    /// Extra screens for the interface (stand-ins for screens other folders build).
    GameInterface::Layers layers;
    /// Runs once the project scope exists, before the first level is asked for (the level content).
    std::function<void()> beforeInit;

    std::vector<EventName> events;
    std::vector<std::string> screens;  ///< "+Name" on open, "-Name" on close
    std::vector<std::string> sounds;   ///< "operation:source"

    GameBoot() {
        ResetStatics();
        const char* env = std::getenv("ZB_ASSETS");
        std::filesystem::path data = env && *env ? env : "data";
        std::filesystem::copy(data, assetsDir.path, std::filesystem::copy_options::recursive);
        EventManager::SetRaiseObserver([this](EventName e) { events.push_back(e); });
        BaseMenuScreen::SetScreenObserver([this](const BaseMenuScreen& s, bool open) {
            screens.push_back(Concat(open ? "+" : "-", s.ClassName()));
        });
        AudioSourceManager::SetCallObserver([this](std::string_view op, std::string_view src) {
            sounds.push_back(std::string(op) + ":" + std::string(src));
        });
        channel.SetAllVideosReady(true);
    }

    ~GameBoot() override {
        // Scenes first: their components still reach the services while they go.
        while (!world.scenes().empty()) world.UnloadScene(*world.scenes().back());
        project.reset();
        sceneLoader.reset();
        ResetStatics();
    }

    static void ResetStatics() {
        EventManager::SetRaiseObserver({});
        EventManager::Reset();
        BaseMenuScreen::SetScreenObserver({});
        AudioSourceManager::SetCallObserver({});
        OstrelManager::ResetStatics();
        RoutineRunner::instance.reset();
        AdManager::instance.reset();
        LevelFacade::Instance.reset();
        VibrationService::Reset();
        RemoteConfigs::Reset();
    }

    /// Writes a data file of the copied game data (a level template, a level list ...).
    void WriteAsset(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories((assetsDir.path / relative).parent_path());
        WriteText(assetsDir.path / relative, text);
    }

    /// Installs the services and the project scope and asks for the game scene, as start-up
    /// does; `configure` sees the content loader first (builders, factory wrappers).
    void Boot(const std::function<void(ContentLoader&)>& configure = {}) {
        Container& services = world.services();
        services.Bind<Prefs>(prefs);
        input.Install(world, loop);
        tweens.Install(world, loop);
        pool.Install();
        assets = std::make_unique<AssetLoader>(assetsDir.path);
        assets->SetLockstep(true);
        assets->Install(world, loop);
        audio.Install(world, loop);
        services.Bind<Haptics>(haptics);
        VibrationService::Install(haptics, world.time());
        (void)localization.LoadAll(assetsDir.path / "localization.json", assetsDir.path / "localization");
        services.Bind<Localization>(localization);
        ui = std::make_unique<UiSystem>(world, UiSystemSettings{.buildIcons = false});
        ui->Install(loop);
        projector = std::make_unique<MainCameraProjector>(world, *ui);
        services.Bind<IScreenProjector>(*projector);
        services.Bind<ChannelBackend>(channel);
        saveSettings.dataDirectory = saveDir.path;
        services.Bind<SaveSettings>(saveSettings);

        Scene& bootstrap = world.CreateScene("Bootstrap");
        sceneLoader = std::make_unique<GameSceneBootstrap>(world);
        sceneLoader->SetInterfaceLayers(layers);
        contentLoader = &bootstrap.CreateGameObject("ContentLoader").AddComponent<ContentLoader>();
        contentLoader->SetGameSceneFactory([this](const AssetText& d) { return sceneLoader->Build(d); });
        if (configure) configure(*contentLoader);
        project = std::make_unique<ProjectInstaller>(world, bootstrap, *contentLoader);
        project->InstallBindings();
        sceneLoader->SetProjectScope(project->container());
        if (beforeInit) beforeInit();
        project->gameInitializer().Init();
    }

    void Frames(int n) { loop.Run(n, 1.0f / 60.0f); }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    /// Steps frames until `done` holds (at most `maxSeconds`); false when it never did.
    bool RunUntil(const std::function<bool()>& done, float maxSeconds = 5) {
        for (int i = 0, n = static_cast<int>(maxSeconds * 60); i < n; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    /// Keeps shut the popups that open by themselves (the level-2 rating prompt, the daily reward
    /// from level 4), for tests about something else that runs on those levels.
    void KeepSelfOpeningPopupsShut() {
        PrefKeys::IsEnableToShow.Set(prefs, 0);
        prefs.SetString(DailyRewardStreak::kClaimTimeKey, Clock::SystemUtcNow().ToIsoUtc());
    }

    bool BootToMainMenu() {
        Boot();
        return RunUntil([this] { return Count(EventName::LevelLoaded) == 1; });
    }

    int Count(EventName e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }
    bool Saw(const std::string& screenChange) const {
        return std::find(screens.begin(), screens.end(), screenChange) != screens.end();
    }
    UIFacade& facade() const { return *sceneLoader->uiFacade(); }
    GameStateManager& gameState() const { return *sceneLoader->gameStateManager(); }
    GameSaveManager& save() const { return project->container().Resolve<GameSaveManager>(); }
    TransitionScreen& transition() const { return project->container().Resolve<TransitionScreen>(); }
    template <class T>
    T& Find() const {
        T* t = world.FindObjectOfType<T>(true);
        EXPECT_NE(t, nullptr);
        return *t;
    }
};

}  // namespace zb::test
