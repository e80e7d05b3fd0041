#pragma once
#include <functional>
#include <vector>

namespace zb {

class World;

/// One frame in the engine's fixed order:
/// input → fixed steps owed by the accumulator (FixedUpdate, physics, contact callbacks) →
/// Update → routines → tweens → LateUpdate → camera → layout (the interface, against the final
/// camera) → render → end of frame (destroy queue,
/// preference flush). Facilities outside the core plug into their phase with a hook.
class FrameLoop {
public:
    enum class Phase { Input, Physics, Tweens, Camera, Layout, Render, EndOfFrame, Count };
    using Hook = std::function<void()>;

    explicit FrameLoop(World& world) : _world(world) {}

    /// Adds a hook to a phase; hooks of a phase run in the order they were added.
    void AddHook(Phase phase, Hook hook) { _hooks[static_cast<int>(phase)].push_back(std::move(hook)); }

    /// Advances one frame by `realDelta` seconds of real time.
    void Step(float realDelta);
    /// Runs `frames` frames of `delta` each (headless runs use 1/60 s).
    void Run(int frames, float delta);

    /// Physics steps taken in the last frame (tests check the accumulator).
    int lastFixedSteps() const { return _lastFixedSteps; }

private:
    void RunHooks(Phase p);

    World& _world;
    std::vector<Hook> _hooks[static_cast<int>(Phase::Count)];
    double _accumulator = 0;
    int _lastFixedSteps = 0;
};

}  // namespace zb
