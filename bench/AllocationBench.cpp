// Heap allocations of the frame thread in steady play: the bot plays the first levels headless
// and every gameplay frame's allocations (input phase to the destroy flush, so the bot's own
// steps between frames are left out) are counted. ZB_ALLOC_TRACE=1 prints where they happen.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/GameApp.h"
#include "engine/memory/AllocationCounter.h"
#include "engine/scene/World.h"
#include "engine/time/FrameLoop.h"
#include "src/core/GameStateManager.h"

namespace zb {
namespace {

void BM_SteadyFrameAllocations(benchmark::State& state) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("zb_bench_allocations_" + std::to_string(::getpid()));
    constexpr int kFrames = 600;
    uint64_t allocations = 0;
    int counted = 0, framesWithAllocations = 0;
    const bool trace = std::getenv("ZB_ALLOC_TRACE") != nullptr;
    for (auto _ : state) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        AppOptions options;
        options.headless = true;
        options.autoplay = true;
        options.levels = 3;
        options.seed = 1;
        options.dataDir = dir.string();
        GameApp app(options);
        app.SetAutoplaySink([](const std::string&) {});
        uint64_t start = 0;
        bool playing = false;
        // Added before the game's own hooks, so these run first in their phases.
        app.loop().AddHook(FrameLoop::Phase::Input, [&] {
            auto* gsm = app.world().FindObjectOfType<GameStateManager>();
            playing = counted < kFrames && gsm && gsm->CurrentGameState() == GameState::Gameplay;
            if (playing && trace) AllocationCounter::SetTracing(true);
            start = AllocationCounter::count();
        });
        app.loop().AddHook(FrameLoop::Phase::EndOfFrame, [&] {
            const uint64_t n = AllocationCounter::count() - start;
            AllocationCounter::SetTracing(false);
            if (!playing) return;
            ++counted;
            allocations += n;
            framesWithAllocations += n > 0;
        });
        app.Run();
    }
    std::filesystem::remove_all(dir);
    state.counters["frames"] = counted;
    state.counters["allocations"] = static_cast<double>(allocations);
    state.counters["frames_with_allocations"] = framesWithAllocations;
}
BENCHMARK(BM_SteadyFrameAllocations)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace zb
