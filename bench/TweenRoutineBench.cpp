/*
 * Measures the cost of one frame step while thousands of tweens and routines are live at once.
 * Setup fills a world with endlessly looping tweens and routines that never finish, so the load
 * stays the same however many iterations the benchmark picks. A few untimed frames run first, and
 * then the timed loop does nothing but step the frame loop.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/World.h"
#include "engine/time/FrameLoop.h"
#include "engine/tween/TweenManager.h"

namespace zb {
namespace {

struct Ticker : Component {
    long ticks = 0;
    Routine Tick() {
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    }
};

// A busy UI-and-world frame: 10,000 live looping tweens (half float values, half transform
// moves) and 1,000 routines that wake every frame.
void BM_FrameWith10kTweensAnd1kRoutines(benchmark::State& state) {
    World world;
    Scene& scene = world.CreateScene("Bench");
    FrameLoop loop(world);
    TweenManager tweens(world.time(), {.reserve = 10000});
    tweens.Install(world, loop);

    // Sized once and not resized afterwards, because the tween lambdas keep raw pointers to its
    // elements.
    std::vector<float> values(5000);
    for (int i = 0; i < 5000; ++i) {
        float* v = &values[i];
        // The modulo spreads durations from 0.50 to 0.99 s, so the loops do not all turn round on
        // the same frame.
        tweens
            .Float(
                nullptr, [v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.5f + (i % 50) * 0.01f)
            .SetLoops(-1, LoopType::Yoyo);
        GameObject& go = scene.CreateGameObject("Mover");
        tweens.Move(go, {1, 2, 3}, 0.7f + (i % 30) * 0.01f).SetLoops(-1, LoopType::Restart);
    }
    std::vector<Ticker*> hosts;
    for (int h = 0; h < 10; ++h) {
        auto& t = scene.CreateGameObject("Host").AddComponent<Ticker>();
        for (int r = 0; r < 100; ++r) t.StartRoutine(t.Tick());
        hosts.push_back(&t);
    }
    loop.Run(10, 1.0f / 60);  // settle: every tween started, every routine suspended

    for (auto _ : state) loop.Step(1.0f / 60);

    benchmark::DoNotOptimize(values.data());
    benchmark::DoNotOptimize(hosts.front()->ticks);
    state.counters["tweens"] = static_cast<double>(tweens.liveCount());
    state.counters["routines"] = static_cast<double>(world.routines().runningCount());
}
BENCHMARK(BM_FrameWith10kTweensAnd1kRoutines)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zb
