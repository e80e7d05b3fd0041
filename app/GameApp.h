#pragma once
#include <memory>

#include "app/CommandLine.h"

namespace zb {

class World;
class FrameLoop;
class TraceWriter;

/// Owns one run of the game: the world, the frame loop, the engine services and the game's
/// composition roots. Headless runs step fixed 1/60 s frames.
class GameApp {
public:
    explicit GameApp(AppOptions options);
    ~GameApp();

    /// Runs until the frame budget is spent or the game quits; returns the process exit code.
    int Run();

    World& world() { return *_world; }
    FrameLoop& loop() { return *_loop; }

private:
    void InstallTrace();
    void Boot();

    AppOptions _options;
    std::unique_ptr<World> _world;
    std::unique_ptr<FrameLoop> _loop;
    std::unique_ptr<TraceWriter> _trace;
};

}  // namespace zb
