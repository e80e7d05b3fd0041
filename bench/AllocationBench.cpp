// Heap allocations of the frame thread in real play: the bot plays the first levels headless and
// the allocations of its first 600 gameplay frames are counted (input phase to the end of the
// frame, so the bot's own steps between frames are left out), in all and in the steady frames,
// those that create, destroy or spawn nothing, pick nothing up and neither start nor end a level.
// ZB_ALLOC_TRACE=1 prints where every counted allocation happens, each frame closed by a
// "--- frame steady|eventful" line.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/GameApp.h"
#include "tests/app/PlayAllocationProbe.h"

namespace zb {
namespace {

void BM_SteadyFrameAllocations(benchmark::State& state) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("zb_bench_allocations_" + std::to_string(::getpid()));
    PlayAllocationProbe::Figures f;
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
        PlayAllocationProbe probe(app, 600, std::getenv("ZB_ALLOC_TRACE") != nullptr);
        app.Run();
        f = probe.figures();
    }
    std::filesystem::remove_all(dir);
    state.counters["frames"] = f.frames;
    state.counters["allocations"] = static_cast<double>(f.allocations);
    state.counters["frames_with_allocations"] = f.framesWithAllocations;
    state.counters["steady_frames"] = f.steadyFrames;
    state.counters["steady_allocations"] = static_cast<double>(f.steadyAllocations);
    state.counters["steady_frames_with_allocations"] = f.steadyFramesWithAllocations;
}
BENCHMARK(BM_SteadyFrameAllocations)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace zb
