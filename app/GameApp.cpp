#include "app/GameApp.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/DemoScene.h"
#include "app/EngineServices.h"
#include "app/GameSceneBootstrap.h"
#include "app/TraceWriter.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/RenderApp.h"
#include "engine/scene/World.h"
#include "engine/time/FrameLoop.h"
#include "src/core/AdManager.h"
#include "src/core/EventManager.h"
#include "src/core/GameInitializer.h"
#include "src/core/GameStateManager.h"
#include "src/core/RoutineRunner.h"
#include "src/core/install/ProjectInstaller.h"
#include "src/save/GameSaveManager.h"

namespace zb {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

std::filesystem::path DefaultAssetsDir() {
    if (const char* env = std::getenv("ZB_ASSETS"); env && *env) return env;
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // The build copies data/ to the build root; the binary sits in <build>/app.
        for (auto dir = exe.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path())
            if (std::filesystem::exists(dir / "data" / "catalogues")) return dir / "data";
    }
    return "data";
}

}  // namespace

GameApp::GameApp(AppOptions options)
    : _options(std::move(options)),
      _world(std::make_unique<World>(_options.seed)),
      _loop(std::make_unique<FrameLoop>(*_world)) {}

GameApp::~GameApp() {
    Shutdown();
    EventManager::SetRaiseObserver({});
    _render.reset();
    // Scenes go before the services their components use.
    _world.reset();
    _project.reset();
    _sceneLoader.reset();
    _services.reset();
    _loop.reset();
    EventManager::Reset();
    RoutineRunner::instance.reset();
    AdManager::instance.reset();
}

void GameApp::InstallTrace() {
    if (_options.traceFile.empty()) return;
    _trace = std::make_unique<TraceWriter>(_options.traceFile, _world->time());
    if (!_trace->ok()) {
        Log::Error("cannot write the trace file " + _options.traceFile);
        _trace.reset();
        return;
    }
    EventManager::SetRaiseObserver([this](EventName e) { _trace->Line("event", ToString(e)); });
}

bool GameApp::Boot() {
    std::string dataDir = _options.dataDir;
    if (dataDir.empty()) {
        Platform platform;
        dataDir = platform.dataDirectory();
    }
    EngineServiceSettings settings;
    settings.dataDir = dataDir;
    settings.assetsDir = _options.assetsDir.empty() ? DefaultAssetsDir() : std::filesystem::path(_options.assetsDir);
    settings.inputScript = _options.inputScript;
    settings.headless = _options.headless || !_options.screenshotFile.empty();
    if (!std::filesystem::exists(settings.assetsDir)) {
        std::fprintf(stderr, "zipbrawl: game data not found at %s (use --assets DIR)\n",
                     settings.assetsDir.string().c_str());
        return false;
    }
    _services = std::make_unique<EngineServices>(*_world, *_loop, settings);
    if (!_services->ok()) return false;

    InstallTrace();
    Scene& bootstrap = _world->CreateScene("Bootstrap");
    _sceneLoader = std::make_unique<GameSceneBootstrap>(*_world);
    _sceneLoader->OnInstalled([this](GameStateManager& gsm) {
        if (_trace)
            gsm.SetStateObserver([this](GameState s) { _trace->Line("state", ToString(s)); });
    });
    _project = std::make_unique<ProjectInstaller>(*_world, bootstrap, *_sceneLoader);
    _project->InstallBindings();
    _sceneLoader->SetProjectScope(_project->container());
    _project->gameInitializer().Init();
    return true;
}

int GameApp::RunHeadless(int frames) {
    std::printf("zipbrawl: headless run of %d frames, seed %llu\n", frames,
                static_cast<unsigned long long>(_options.seed));
    _loop->Run(frames, kFrame);
    return 0;
}

int GameApp::RunScreenshot() {
    std::string error;
    _render = RenderApp::Create(*_world, *_loop, {}, &error);
    if (!_render) {
        std::fprintf(stderr, "zipbrawl: cannot render: %s\n", error.c_str());
        return 1;
    }
    // Until levels load into the game scene, the screenshot shows the render test scene.
    BuildDemoScene(_world->CreateScene("Demo"));
    int frames = _options.frames < 0 ? 30 : _options.frames;
    return _render->RunAndCapture(frames, _options.screenshotFile) ? 0 : 1;
}

int GameApp::RunWindow() {
    std::string error;
    _render = RenderApp::Create(*_world, *_loop, {}, &error);
    if (!_render) {
        std::printf("zipbrawl: no window (%s); running the headless loop instead\n", error.c_str());
        return RunHeadless(_options.frames < 0 ? 600 : _options.frames);
    }
    BuildDemoScene(_world->CreateScene("Demo"));
    float dt = kFrame;
    for (int frame = 0; _render->running() && (_options.frames < 0 || frame < _options.frames); ++frame) {
        _render->PumpEvents();
        if (!_render->paused()) _loop->Step(dt);
        _render->Present();
        dt = _render->WaitForNextFrame();
    }
    return 0;
}

int GameApp::Run() {
    if (!Boot()) return 1;
    int rc;
    if (!_options.screenshotFile.empty())
        rc = RunScreenshot();
    else if (_options.headless)
        rc = RunHeadless(_options.frames < 0 ? 600 : _options.frames);
    else
        rc = RunWindow();
    Shutdown();
    return rc;
}

void GameApp::Shutdown() {
    if (_world)
        if (auto* save = _world->FindObjectOfType<GameSaveManager>(true)) save->Flush();
    if (_services) _services->Flush();
    if (_trace) _trace->Flush();
}

}  // namespace zb
