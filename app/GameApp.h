#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "app/CommandLine.h"

namespace zb {

class World;
class FrameLoop;
class TraceWriter;
class EngineServices;
class GameSceneBootstrap;
class ProjectInstaller;
class RenderApp;
class GameContent;
class ContentLoader;
class Autoplay;
struct RenderAppSettings;

/// Owns one run of the game: the world, the frame loop, the engine services and the game's
/// composition roots. Headless runs step fixed 1/60 s frames.
class GameApp {
public:
    explicit GameApp(AppOptions options);
    ~GameApp();

    /// Runs until the frame budget is spent or the game quits; returns the process exit code.
    int Run();

    /// Where the autoplay's lines go (default: stdout); set before Run.
    void SetAutoplaySink(std::function<void(const std::string& line)> sink) {
        _autoplaySink = std::move(sink);
    }

    World& world() { return *_world; }
    FrameLoop& loop() { return *_loop; }

    /// Boots the game without running it (Run does this first); tests then step loop() themselves.
    /// False (reported on stderr) when the game data or the services are missing.
    bool Boot();

private:
    void InstallTrace();
    int RunHeadless(int frames);
    int RunWindow();
    int RunScreenshot();
    /// The window settings the options ask for (--window).
    RenderAppSettings RenderSettings() const;
    /// Saves and preferences to disk now (pause, quit).
    void FlushSaves();
    void Shutdown();
    /// Steps frames with the window, feeding its events to the input, until `frames` ran (or
    /// forever when negative), the window closed or `beforePresent` (shown each rendered frame)
    /// returns true. `realTime`: paced to the frame cap with real deltas; else fixed 1/60 s.
    /// `beforeStep` runs before each frame's step (the bot's finger).
    void WindowLoop(int frames, bool realTime, const std::function<bool(int frame)>& beforePresent,
                    const std::function<void()>& beforeStep = {});
    int RunAutoplayScreenshots(int frames);
    /// 0 when the bot played every level asked for; else says how many it played and gives 1.
    int AutoplayStatus(const Autoplay& bot) const;
    bool RunScreenTour(int settleFrames);
    /// The in-play moment a ZB_UI_DEMO picture shows ("praise", "numbers"), started shortly before it.
    void PlayFeedbackDemo(const std::string& name);

    AppOptions _options;
    std::unique_ptr<World> _world;
    std::unique_ptr<FrameLoop> _loop;
    std::unique_ptr<TraceWriter> _trace;
    std::unique_ptr<EngineServices> _services;
    std::unique_ptr<GameSceneBootstrap> _sceneLoader;
    ContentLoader* _contentLoader = nullptr;  // on its bootstrap-scene object
    std::unique_ptr<ProjectInstaller> _project;
    std::unique_ptr<RenderApp> _render;
    std::unique_ptr<GameContent> _content;
    std::function<void(const std::string& line)> _autoplaySink;
    bool _quitRequested = false;                       // the player confirmed the exit panel
    std::chrono::steady_clock::time_point _createdAt;  // start-up timings count from here
};

}  // namespace zb
