/*
 * Boots the whole game around a GL window and steps it frame by frame so that a tool can capture
 * its screens. Prepare turns the environment and arguments into settings, and Boot builds
 * services, window, scene builder and project scope in that order, then runs frames until a level
 * has loaded. A LevelLoaded handler on the static event bus feeds the counter that Boot waits on.
 * The accessors dereference what Boot creates, so they are usable only after it has succeeded.
 */
#include "tests/support/GameShooter.h"

#include <cstdio>
#include <cstdlib>

#include "app/EngineServices.h"
#include "app/GameSceneBootstrap.h"
#include "engine/platform/RenderApp.h"
#include "engine/text/Localization.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/UiSystem.h"
#include "src/core/EventManager.h"
#include "src/core/GameInitializer.h"
#include "src/core/loading/ContentLoader.h"
#include "src/install/ProjectInstaller.h"
#include "src/save/GameSaveManager.h"

namespace zb {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kLoadCounter = 0x5407;  // the key of this tool's level-loaded handler

}  // namespace

GameShooter::GameShooter()
    : _world(std::make_unique<World>(7)), _loop(std::make_unique<FrameLoop>(*_world)) {}

GameShooter::~GameShooter() {
    // The handler captures this object and the bus is static, so it must go first. The key
    // identifies it, which is why the callback here can be empty.
    EventManager::Unsubscribe(EventName::LevelLoaded, EventAction::Keyed(nullptr, kLoadCounter, {}));
    // The window and the scenes first: their components still reach the services while they go.
    _render.reset();
    _world.reset();
    _project.reset();
    _scene.reset();
    _services.reset();
}

GameShotSettings GameShooter::Prepare(const std::string& tag, int argc, char** argv, int sizeAt) {
    // The final 0 keeps a video driver that the caller has already chosen.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    GameShotSettings s;
    // Takes both sizes or neither: with sizeAt 2, argc must be at least 4 for argv[3] to exist.
    if (argc > sizeAt + 1) {
        s.width = std::atoi(argv[sizeAt]);
        s.height = std::atoi(argv[sizeAt + 1]);
    }
    const char* assets = std::getenv("ZB_ASSETS");
    s.assets = assets && *assets ? assets : "data";
    s.dataDir = std::filesystem::temp_directory_path() / ("zb_shot_" + tag);
    // Removes what an earlier run with the same tag saved, so the game starts without old
    // progress.
    std::filesystem::remove_all(s.dataDir);
    return s;
}

bool GameShooter::Boot(const GameShotSettings& settings) {
    EngineServiceSettings engine;
    engine.dataDir = settings.dataDir;
    engine.assetsDir = settings.assets;
    engine.headless = true;
    _services = std::make_unique<EngineServices>(*_world, *_loop, engine);
    std::string error;
    RenderAppSettings window;
    window.window.width = settings.width;
    window.window.height = settings.height;
    _render = RenderApp::Create(*_world, *_loop, window, &error);
    if (!_render) {
        std::fprintf(stderr, "no GL context: %s\n", error.c_str());
        return false;
    }
    // Uses the drawable size in pixels, which can differ from the requested window size on
    // high-density displays.
    _services->ui().SetScreenSize({static_cast<float>(_render->window().drawableWidth()),
                                   static_cast<float>(_render->window().drawableHeight())});
    // Subscribed before Init, so the first load cannot be missed.
    EventManager::Subscribe(EventName::LevelLoaded,
                            EventAction::Keyed(nullptr, kLoadCounter, [this] { ++_loads; }));
    Scene& bootstrap = _world->CreateScene("Bootstrap");
    _scene = std::make_unique<GameSceneBootstrap>(*_world);
    _scene->SetInterfaceLayers(settings.layers);
    auto& loader = bootstrap.CreateGameObject("ContentLoader").AddComponent<ContentLoader>();
    loader.SetGameSceneFactory([this](const AssetText& d) { return _scene->Build(d); });
    if (settings.configure) settings.configure(loader);
    _project = std::make_unique<ProjectInstaller>(*_world, bootstrap, loader);
    _project->InstallBindings();
    _scene->SetProjectScope(_project->container());
    if (settings.realLevels) _content.Install(*_world, _project->container(), loader, settings.assets);
    _project->gameInitializer().Init();
    if (Until([this] { return _loads >= 1; }, 10)) return true;
    std::fprintf(stderr, "the first level never loaded\n");
    return false;
}

void GameShooter::Frame() {
    _render->PumpEvents();
    _loop->Step(kFrame);
    _render->Present();
}

void GameShooter::Seconds(float s) {
    // The product is cut to whole frames: 0.04 s gives 2.4 and runs 2, and anything under 1/60 s
    // runs none.
    for (int i = 0; i < static_cast<int>(s * 60); ++i) Frame();
}

// The condition is tested before each frame, so one that already holds costs no frame, and once
// more after the last. The limit counts game time: 8 seconds are 480 frames, however long they
// take to draw.
bool GameShooter::Until(const std::function<bool()>& done, float maxSeconds) {
    for (int i = 0; i < static_cast<int>(maxSeconds * 60); ++i) {
        if (done()) return true;
        Frame();
    }
    return done();
}

bool GameShooter::Shoot(const std::string& file) {
    _render->PumpEvents();
    _loop->Step(kFrame);
    // Written before Present, because a GL back buffer has no defined contents after a swap.
    const bool ok = _render->WriteScreenshot(file);
    _render->Present();
    return ok;
}

GameSaveManager& GameShooter::save() {
    return _project->container().Resolve<GameSaveManager>();
}
Prefs& GameShooter::prefs() {
    return _services->prefs();
}
Localization& GameShooter::localization() {
    return _world->services().Resolve<Localization>();
}
UIFacade& GameShooter::facade() {
    return *_scene->uiFacade();
}
GameStateManager& GameShooter::state() {
    return *_scene->gameStateManager();
}

}  // namespace zb
