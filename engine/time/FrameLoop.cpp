/*
 * Advances the world's clock by one frame and runs world updates and phase hooks in a fixed order.
 * Scaled time feeds an accumulator that is spent in whole fixed steps, and the remainder carries
 * over to later frames.
 */
#include "engine/time/FrameLoop.h"

#include <algorithm>

#include "engine/scene/World.h"

namespace zb {

void FrameLoop::RunHooks(Phase p) {
    for (auto& h : _hooks[static_cast<int>(p)]) h();
}

void FrameLoop::Step(float realDelta) {
    Time& t = _world.time();
    float real = std::clamp(realDelta, 0.0f, t.maximumDeltaTime);
    ++t.frameCount;
    t.unscaledDeltaTime = real;
    t.unscaledTime += real;
    float scaled = real * std::max(0.0f, t.timeScale);

    RunHooks(Phase::Input);

    // Fixed steps follow scaled time, so slow motion slows physics and time scale 0 stops it.
    _accumulator += scaled;
    _lastFixedSteps = 0;
    double fixedStart = t.time;
    t.inFixedStep = true;
    // The small tolerance stops rounding error from postponing a due step, and the test on
    // fixedDeltaTime prevents an endless loop at 0. An accumulated 0.05 with steps of 0.02 runs
    // two and keeps about 0.01.
    while (t.fixedDeltaTime > 0 && _accumulator + 1e-9 >= t.fixedDeltaTime) {
        _accumulator -= t.fixedDeltaTime;
        t.deltaTime = t.fixedDeltaTime;
        t.fixedTime += t.fixedDeltaTime;
        t.time = fixedStart + t.fixedDeltaTime * (_lastFixedSteps + 1);
        _world.RunFixedUpdate();
        RunHooks(Phase::Physics);
        ++_lastFixedSteps;
    }
    t.inFixedStep = false;

    t.deltaTime = scaled;
    // Set from the frame's start, so the fixed steps' temporary times are not counted twice.
    t.time = fixedStart + scaled;
    _world.RunUpdate();
    _world.routines().Step();
    RunHooks(Phase::Tweens);
    _world.RunLateUpdate();
    RunHooks(Phase::Camera);
    RunHooks(Phase::Layout);
    RunHooks(Phase::Render);
    _world.FlushDestroyed();
    RunHooks(Phase::EndOfFrame);
}

void FrameLoop::Run(int frames, float delta) {
    for (int i = 0; i < frames; ++i) Step(delta);
}

}  // namespace zb
