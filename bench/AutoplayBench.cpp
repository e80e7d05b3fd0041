// The whole game headless: the bot plays ten levels from a new player's progress through the
// real loop, screens and all. Reported as game seconds per CPU second of the frame thread (the
// durable writes' waits on the disk and the writer thread left out) and per wall second.
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "app/GameApp.h"
#include "engine/scene/World.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "engine/ui/UiSystem.h"

namespace zb {
namespace {

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_AutoplayTenLevels(benchmark::State& state) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("zb_bench_autoplay_" + std::to_string(::getpid()));
    double gameSeconds = 0, wallSeconds = 0, cpuSeconds = 0;
    int levels = 0;
    uint64_t frames = 0, walked = 0;  // frames, and interface objects the layout walked in them
    for (auto _ : state) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        AppOptions options;
        options.headless = true;
        options.autoplay = true;
        options.levels = 10;
        options.seed = static_cast<uint64_t>(state.range(0));
        options.dataDir = dir.string();
        GameApp app(options);
        app.SetAutoplaySink([&levels](const std::string& line) {
            if (line.find("\"summary\"") == std::string::npos) ++levels;
        });
        uint64_t walkedThisRun = 0;
        app.loop().AddHook(FrameLoop::Phase::Render, [&] {
            ++frames;
            if (const auto* ui = app.world().services().TryResolve<UiSystem>())
                walkedThisRun = ui->tree().walkedNodes();
        });
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ThreadCpuSeconds();
        app.Run();
        cpuSeconds += ThreadCpuSeconds() - cpuStart;
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += app.world().time().time;
        walked += walkedThisRun;
    }
    std::filesystem::remove_all(dir);
    state.counters["game_s_per_cpu_s"] = cpuSeconds > 0 ? gameSeconds / cpuSeconds : 0;
    state.counters["game_s_per_wall_s"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
    state.counters["levels"] = benchmark::Counter(levels, benchmark::Counter::kAvgIterations);
    state.counters["ui_walked_per_frame"] =
        frames ? static_cast<double>(walked) / static_cast<double>(frames) : 0;
}
BENCHMARK(BM_AutoplayTenLevels)->Arg(1)->Arg(7)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace zb
