#include "app/GameApp.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Autoplay.h"
#include "app/EngineServices.h"
#include "app/GameContent.h"
#include "app/GameSceneBootstrap.h"
#include "app/ScreenTour.h"
#include "app/TraceWriter.h"
#include "engine/channel/LoggingAnalyticsBackend.h"
#include "engine/haptics/HapticKind.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/platform/InputFeeder.h"
#include "engine/platform/Platform.h"
#include "engine/platform/RenderApp.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/World.h"
#include "engine/text/Localization.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScreenFit.h"
#include "engine/ui/UiSystem.h"
#include "src/channel/ChannelCall.h"
#include "src/channel/OstrelManager.h"
#include "src/core/AdManager.h"
#include "src/core/EventManager.h"
#include "src/core/GameInitializer.h"
#include "src/core/GameStateManager.h"
#include "src/core/RoutineRunner.h"
#include "src/core/loading/ContentLoader.h"
#include "src/feedback/AudioSourceManager.h"
#include "src/feedback/VibrationService.h"
#include "src/gameplay/FloatingNumberSeam.h"
#include "src/gameplay/player/camera/CameraController.h"
#include "src/gameplay/player/controller/PlayerController.h"
#include "src/install/ProjectInstaller.h"
#include "src/save/GameSaveManager.h"
#include "src/ui/BaseMenuScreen.h"
#include "src/ui/SettingsList.h"
#include "src/ui/UIFacade.h"
#include "src/ui/loading/TransitionScreen.h"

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

// ZB_SAFE_AREA="top,bottom[,left,right]" (pixels) plays a phone's notch and rounded corners on
// the desktop; anything unreadable is no inset.
Insets SafeAreaFromEnvironment() {
    Insets insets;
    const char* env = std::getenv("ZB_SAFE_AREA");
    if (!env || !*env) return insets;
    float* sides[] = {&insets.top, &insets.bottom, &insets.left, &insets.right};
    std::istringstream in(env);
    std::string item;
    for (float* side : sides) {
        if (!std::getline(in, item, ',')) break;
        char* end = nullptr;
        float v = std::strtof(item.c_str(), &end);
        if (end != item.c_str() && v >= 0 && v < 4096) *side = v;
    }
    return insets;
}

}  // namespace

GameApp::GameApp(AppOptions options)
    : _options(std::move(options)),
      _world(std::make_unique<World>(_options.seed)),
      _loop(std::make_unique<FrameLoop>(*_world)),
      _createdAt(std::chrono::steady_clock::now()) {}

GameApp::~GameApp() {
    Shutdown();
    EventManager::SetRaiseObserver({});
    BaseMenuScreen::SetScreenObserver({});
    OstrelManager::SetCallObserver({});
    AudioSourceManager::SetCallObserver({});
    VibrationService::SetCallObserver({});
    GameSaveManager::SetWalletObserver({});
    if (_services) _services->prefs().SetWriteObserver({});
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
    OstrelManager::ResetStatics();
}

namespace {

std::string Quoted(const std::string& text) {
    return nlohmann::json(text).dump();
}

// One trace line per ad request, reward, interstitial and statistics event; the slot and tip
// traffic is left out (it follows every menu change).
void TraceChannelCall(TraceWriter& trace, const ChannelCall& c) {
    const std::string& op = c.operation;
    std::string kind;
    if (op == "OnShowAd")
        kind = "ad";
    else if (op == "VideoDone")
        kind = c.result == "granted" || c.result == "second_video_coins" ? "reward" : "ad_done";
    else if (op.rfind("OnShowAdPlaque", 0) == 0)
        kind = "interstitial";
    else if (op.rfind("OnTj", 0) == 0)
        kind = "stat";
    else
        return;
    trace.Raw("\"" + kind + "\":" + Quoted(c.title) + ",\"operation\":" + Quoted(op) +
              ",\"result\":" + Quoted(c.result));
}

}  // namespace

void GameApp::InstallTrace() {
    if (_options.traceFile.empty()) return;
    _trace = std::make_unique<TraceWriter>(_options.traceFile, _world->time());
    if (!_trace->ok()) {
        Log::Error("cannot write the trace file " + _options.traceFile);
        _trace.reset();
        return;
    }
    EventManager::SetRaiseObserver([this](EventName e) { _trace->Line("event", ToString(e)); });
    BaseMenuScreen::SetScreenObserver([this](const BaseMenuScreen& screen, bool open) {
        _trace->Raw("\"screen\":" + Quoted(screen.ClassName()) + ",\"open\":" + (open ? "true" : "false"));
    });
    OstrelManager::SetCallObserver([this](const ChannelCall& call) { TraceChannelCall(*_trace, call); });
    AudioSourceManager::SetCallObserver([this](std::string_view op, std::string_view source) {
        _trace->Raw("\"sound\":" + Quoted(std::string(source)) + ",\"op\":" + Quoted(std::string(op)));
    });
    VibrationService::SetCallObserver([this](std::string_view op, HapticKind kind, bool delivered) {
        _trace->Raw("\"haptic\":" + Quoted(ToString(kind)) + ",\"op\":" + Quoted(std::string(op)) +
                    ",\"felt\":" + (delivered ? "true" : "false"));
    });
    if (auto* analytics =
            dynamic_cast<LoggingAnalyticsBackend*>(_world->services().TryResolve<AnalyticsBackend>()))
        analytics->SetObserver([this](const char* kind, const std::string& name, long long value) {
            _trace->Raw("\"analytics\":" + Quoted(kind) + ",\"name\":" + Quoted(name) +
                        ",\"value\":" + std::to_string(value));
        });
    GameSaveManager::SetWalletObserver([this](const char* what, double delta, double balance) {
        _trace->Raw("\"wallet\":" + Quoted(what) + ",\"delta\":" + nlohmann::json(delta).dump() +
                    ",\"balance\":" + nlohmann::json(balance).dump());
    });
    _services->prefs().SetWriteObserver([this](const std::string& key, const Prefs::Value* value) {
        nlohmann::json v;  // null: deleted
        if (value) std::visit([&v](const auto& x) { v = x; }, *value);
        _trace->Raw("\"pref\":" + Quoted(key) + ",\"value\":" + v.dump());
    });
}

bool GameApp::Boot() {
    std::string dataDir = _options.dataDir;
    if (dataDir.empty()) {
        Platform platform;
        dataDir = platform.dataDirectory();
    }
    EngineServiceSettings settings;
    settings.dataDir = dataDir;
    settings.assetsDir =
        _options.assetsDir.empty() ? DefaultAssetsDir() : std::filesystem::path(_options.assetsDir);
    settings.inputScript = _options.inputScript;
    settings.debugKeys = _options.debug;
    settings.instantVideos = _options.instantVideos;
    settings.utcNow = _options.utcNow;
    settings.headless = _options.headless || !_options.screenshotFile.empty();
    settings.quit = [this] {
        Log::Info("quit: the player left the game");
        _quitRequested = true;
    };
    std::error_code noData;
    // An empty folder is as good as none: every file the game needs would be missing.
    if (!std::filesystem::is_directory(settings.assetsDir, noData) ||
        std::filesystem::is_empty(settings.assetsDir, noData)) {
        std::fprintf(stderr, "zipbrawl: game data not found at %s (use --assets DIR)\n",
                     settings.assetsDir.string().c_str());
        return false;
    }
    _services = std::make_unique<EngineServices>(*_world, *_loop, settings);
    if (!_services->ok()) return false;

    InstallTrace();
    // Headless runs lay the interface out for the asked-for screen; a window reports its own.
    if (auto* input = _world->services().TryResolve<Input>()) {
        if (_options.windowWidth > 0)
            input->SetScreenSize(
                {static_cast<float>(_options.windowWidth), static_cast<float>(_options.windowHeight)});
        input->SetSafeArea(SafeAreaFromEnvironment());
    }
    // A language asked for from outside (demos, screenshots) before any text is drawn.
    if (const char* lang = std::getenv("ZB_LANGUAGE"); lang && *lang)
        if (auto* l10n = _world->services().TryResolve<Localization>()) l10n->SetLanguage(lang);
    Scene& bootstrap = _world->CreateScene("Bootstrap");
    _sceneLoader = std::make_unique<GameSceneBootstrap>(*_world);
    _sceneLoader->OnInstalled([this](GameStateManager& gsm) {
        if (_trace) gsm.SetStateObserver([this](GameState s) { _trace->Line("state", ToString(s)); });
    });
    // The content loader exists before the project scope, which binds it as this instance.
    _contentLoader = &bootstrap.CreateGameObject("ContentLoader").AddComponent<ContentLoader>();
    _contentLoader->SetGameSceneFactory([this](const AssetText& data) { return _sceneLoader->Build(data); });
    _project = std::make_unique<ProjectInstaller>(*_world, bootstrap, *_contentLoader);
    _project->InstallBindings();
    _sceneLoader->SetProjectScope(_project->container());
    _content = std::make_unique<GameContent>();
    if (!_content->Install(*_world, _project->container(), *_contentLoader, settings.assetsDir)) {
        std::fprintf(stderr, "zipbrawl: the game data in %s is broken (see the errors above)\n",
                     settings.assetsDir.string().c_str());
        return false;
    }
    _project->gameInitializer().Init();
    return true;
}

int GameApp::RunHeadless(int frames) {
    const auto seed = static_cast<unsigned long long>(_options.seed);
    _services->ui().SetBuildsDrawList(false);  // nothing draws it
    if (!_options.autoplay) {
        std::printf("zipbrawl: headless run of %d frames, seed %llu\n", frames, seed);
        for (int frame = 1; frame <= frames && !_quitRequested; ++frame) {
            _loop->Step(kFrame);
            // The second frame is the first that takes a touch on the finished menu.
            if (frame == 2)
                std::printf(
                    "zipbrawl: first interactive frame %.3f s after start\n",
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - _createdAt).count());
        }
        return 0;
    }
    std::printf("zipbrawl: headless autoplay of %d level(s), seed %llu\n", _options.levels, seed);
    // The bot feeds the input between frames, as the window's events are.
    Autoplay bot(*_world, _options.levels, _autoplaySink);
    for (int frame = 0; !bot.done() && !_quitRequested && (frames < 0 || frame < frames); ++frame) {
        bot.Step();
        _loop->Step(kFrame);
    }
    bot.Finish();
    return AutoplayStatus(bot);
}

int GameApp::AutoplayStatus(const Autoplay& bot) const {
    if (bot.levelsPlayed() >= _options.levels) return 0;
    std::fprintf(stderr, "zipbrawl: autoplay played %d of %d level(s)\n", bot.levelsPlayed(),
                 _options.levels);
    return 1;
}

/// A screen shown on purpose for a screenshot (ZB_UI_DEMO): "menu", "settings", "info",
/// "language", "upgrades", "loading", or in play: "praise" (the slow-motion praise), "tap" (the
/// tap finale under the currency bar) or "numbers" (floating numbers stacked and at the edge).
struct UiDemo {
    std::string name;
    bool armed = false;  // the first level has loaded
    int levelLoadedFrame = -1;
};

void GameApp::WindowLoop(int frames, bool realTime, const std::function<bool(int frame)>& beforePresent,
                         const std::function<void()>& beforeStep) {
    float dt = kFrame;
    auto* input = _world->services().TryResolve<Input>();
    bool wasPaused = false;
    for (int frame = 0; _render->running() && !_quitRequested && (frames < 0 || frame < frames); ++frame) {
        auto events = _render->PumpEvents();
        if (input) InputFeeder::Feed(*input, events);
        if (beforeStep) beforeStep();
        const bool paused = _render->paused();
        // A phone may kill a paused game without warning: everything goes to disk now.
        if (paused && !wasPaused) FlushSaves();
        wasPaused = paused;
        if (!paused) _loop->Step(dt);
        bool stop = beforePresent && beforePresent(frame);
        _render->Present();
        if (stop) break;
        dt = realTime ? _render->WaitForNextFrame() : kFrame;
    }
}

RenderAppSettings GameApp::RenderSettings() const {
    RenderAppSettings settings;
    settings.platform.safeArea = SafeAreaFromEnvironment();
    if (_options.windowWidth > 0) {
        settings.window.width = _options.windowWidth;
        settings.window.height = _options.windowHeight;
    }
    return settings;
}

int GameApp::RunScreenshot() {
    std::string error;
    _render = RenderApp::Create(*_world, *_loop, RenderSettings(), &error);
    if (!_render) {
        std::fprintf(stderr, "zipbrawl: cannot render: %s\n", error.c_str());
        return 1;
    }
    const int frames = _options.frames < 0 ? 30 : _options.frames;
    if (_options.autoplay) return RunAutoplayScreenshots(frames);
    const char* demoName = std::getenv("ZB_UI_DEMO");
    if (!demoName || !*demoName) return _render->RunAndCapture(frames, _options.screenshotFile) ? 0 : 1;

    // Drive the interface to the asked-for state once the first level is up, then capture after
    // `frames` more frames (the loading demo captures the first frame a level is loading).
    UiDemo demo{demoName};
    constexpr int kDemoHandler = 0x5d;
    EventManager::Subscribe(EventName::LevelLoaded, EventAction::Keyed(nullptr, kDemoHandler, [&demo, this] {
                                if (!demo.armed)
                                    demo.levelLoadedFrame = static_cast<int>(_world->time().frameCount);
                                demo.armed = true;
                            }));
    bool written = false, acted = false;
    WindowLoop(-1, false, [&](int) {
        const int now = static_cast<int>(_world->time().frameCount);
        if (!demo.armed) return now > 600;  // the level never loaded: give up
        if (!acted) {
            acted = true;
            if (demo.name == "tour") {
                written = RunScreenTour(frames);
                return true;
            }
            auto* settings = _world->FindObjectOfType<SettingsList>(true);
            if (demo.name == "settings" || demo.name == "info" || demo.name == "language") {
                // Through the button, so everything its click brings in shows.
                if (GameObject* go = _world->Find("SettingsButton"))
                    if (auto* button = go->GetComponent<Button>()) button->Press();
                if (settings && demo.name == "info") settings->OpenInfoPopupScreen();
                if (settings && demo.name == "language") settings->OpenLanguagePopupScreen();
            } else if (demo.name == "upgrades") {
                if (auto* facade = _world->FindObjectOfType<UIFacade>(true)) facade->ShowUpgrade();
            } else if (demo.name == "loading") {
                _contentLoader->LoadNextLevel();
            } else if (demo.name == "praise" || demo.name == "tap" || demo.name == "numbers") {
                if (auto* state = _world->FindObjectOfType<GameStateManager>(true))
                    state->StartLevelOnFirstTouch();
                if (auto* facade = _world->FindObjectOfType<UIFacade>(true); facade && demo.name == "tap")
                    facade->OpenTapMiniGameScreen();
            } else if (demo.name != "menu") {
                std::fprintf(
                    stderr,
                    "zipbrawl: unknown ZB_UI_DEMO \"%s\" (menu, settings, info, language, upgrades, loading, "
                    "praise, tap, numbers, tour)\n",
                    demo.name.c_str());
                return true;
            }
        }
        // Half a second before the picture, once the gameplay camera has come round.
        if (now == demo.levelLoadedFrame + frames - 30) PlayFeedbackDemo(demo.name);
        auto* transition = _world->FindObjectOfType<TransitionScreen>(true);
        const bool capture = demo.name == "loading" ? (transition && transition->isLevelLoading)
                                                    : now >= demo.levelLoadedFrame + frames;
        if (capture) written = _render->WriteScreenshot(_options.screenshotFile);
        return capture;
    });
    EventManager::Unsubscribe(EventName::LevelLoaded, EventAction::Keyed(nullptr, kDemoHandler, {}));
    return written ? 0 : 1;
}

void GameApp::PlayFeedbackDemo(const std::string& name) {
    if (name == "praise") {
        if (auto* camera = _world->FindObjectOfType<CameraController>(true)) camera->StartCameraZoom();
        return;
    }
    auto* numbers = _world->FindObjectOfType<FloatingNumberSeam>(true);
    auto* hero = _world->FindObjectOfType<PlayerController>(true);
    if (name != "numbers" || !numbers || !hero || !hero->HipTransform()) return;
    const Vec3 hip = hero->HipTransform()->position();
    // Ten kills' worth in one place, and numbers far to either side that the screen's edge stops.
    for (int i = 0; i < 10; ++i) numbers->ShowNumber(hip + Vec3{0, 2.5f, 0}, 100, FloatingNumberKind::Points);
    for (float side : {-1.0f, 1.0f})
        numbers->ShowNumber(hip + Vec3{side * 30, 1, 0}, 100, FloatingNumberKind::Points);
}

namespace {

// "shot.png" and "12" give "shot-12.png".
std::string ShotBeside(const std::filesystem::path& file, const std::string& suffix) {
    std::filesystem::path shot = file;
    shot.replace_filename(file.stem().string() + "-" + suffix + file.extension().string());
    return shot.string();
}

}  // namespace

// Every screen and popup in turn, each written as <file>-<state>.png after `settleFrames` more
// frames; widgets that leave the screen are listed on stderr. False when a picture could not be
// written or a widget was cut.
bool GameApp::RunScreenTour(int settleFrames) {
    auto frame = [this] {
        _render->PumpEvents();
        _loop->Step(kFrame);
    };
    auto run = [&](float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60); i < n; ++i) {
            frame();
            _render->Present();
        }
    };
    run(settleFrames / 60.0f);
    const std::filesystem::path file(_options.screenshotFile);
    auto& ui = _world->services().Resolve<UiSystem>();
    bool ok = true;
    ScreenTour{*_world, run}.Visit([&](const std::string& state) {
        frame();
        std::string name = state;
        std::replace(name.begin(), name.end(), '/', '-');
        ok = _render->WriteScreenshot(ShotBeside(file, name)) && ok;
        for (const WidgetOffScreen& w : FindWidgetsOffScreen(ui.tree(), ui.screenSize())) {
            std::fprintf(stderr, "zipbrawl: %s: %s leaves the screen\n", state.c_str(), w.path.c_str());
            ok = false;
        }
        _render->Present();
    });
    return ok;
}

// The bot plays while frames are drawn; a picture is written after `frames` frames, and also
// at every frame listed in ZB_SHOT_FRAMES ("600,900"), as <file>-<frame>.png.
int GameApp::RunAutoplayScreenshots(int frames) {
    std::vector<int> extra;
    if (const char* list = std::getenv("ZB_SHOT_FRAMES")) {
        std::istringstream in(list);
        for (std::string item; std::getline(in, item, ',');)
            if (!item.empty()) extra.push_back(std::atoi(item.c_str()));
    }
    Autoplay bot(*_world, _options.levels,
                 [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
    const std::filesystem::path file(_options.screenshotFile);
    bool written = true;
    WindowLoop(
        frames, false,
        [&](int frame) {
            for (int at : extra)
                if (frame + 1 == at)
                    written = _render->WriteScreenshot(ShotBeside(file, std::to_string(at))) && written;
            if (frame + 1 < frames) return false;
            written = _render->WriteScreenshot(_options.screenshotFile) && written;
            return true;
        },
        [&bot] { bot.Step(); });
    bot.Finish();
    return written ? 0 : 1;
}

// Levels the bot plays when the game was asked for a window and there is no display.
constexpr int kNoWindowLevels = 5;

int GameApp::RunWindow() {
    std::string error;
    RenderAppSettings settings = RenderSettings();
    settings.window.requireDisplay = true;  // a window nobody sees only burns the cores
    _render = RenderApp::Create(*_world, *_loop, settings, &error);
    if (!_render) {
        // Nobody to play: the bot shows what the game does instead.
        if (!_options.autoplay) {
            _options.autoplay = true;
            _options.levels = kNoWindowLevels;
        }
        std::printf("zipbrawl: no window (%s); the bot plays headless instead\n", error.c_str());
        return RunHeadless(_options.frames);
    }
    if (!_options.autoplay) {
        WindowLoop(_options.frames, true, {});
        return 0;
    }
    // The bot plays in the window, for watching it.
    Autoplay bot(*_world, _options.levels, _autoplaySink);
    WindowLoop(
        _options.frames, true, [&bot](int) { return bot.done(); }, [&bot] { bot.Step(); });
    bot.Finish();
    return AutoplayStatus(bot);
}

int GameApp::Run() {
    if (!Boot()) return 1;
    int rc;
    if (!_options.screenshotFile.empty())
        rc = RunScreenshot();
    else if (_options.headless)
        // Autoplay ends on its own (each level times out); plain runs get a fixed budget.
        rc = RunHeadless(_options.frames < 0 && !_options.autoplay ? 600 : _options.frames);
    else
        rc = RunWindow();
    Shutdown();
    return rc;
}

void GameApp::FlushSaves() {
    if (_world)
        if (auto* save = _world->FindObjectOfType<GameSaveManager>(true)) save->Flush();
    if (_services) _services->Flush();
}

void GameApp::Shutdown() {
    FlushSaves();
    if (_trace) _trace->Flush();
}

}  // namespace zb
