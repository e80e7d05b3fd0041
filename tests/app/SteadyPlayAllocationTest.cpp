// Real play through the real loop must not touch the heap in a steady frame: the bot plays the
// start of the first level of a fresh save and every frame that makes, destroys, spawns or picks
// up nothing and keeps the game state is held to 0 allocations. On a failure the run is played
// again with tracing on, which prints a backtrace per allocation to stderr.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/GameApp.h"
#include "tests/app/PlayAllocationProbe.h"

namespace zb {
namespace {

// The menu and the level's start come first; the run stops soon after the counted frames.
constexpr int kFramesBeforePlay = 120;

PlayAllocationProbe::Figures PlaySteadyFrames(int frames, bool trace) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("zb_steady_play_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    PlayAllocationProbe::Figures f;
    {
        AppOptions options;
        options.headless = true;
        options.autoplay = true;
        options.levels = 1;
        options.seed = 1;
        options.frames = kFramesBeforePlay + frames;
        options.dataDir = dir.string();
        GameApp app(options);
        app.SetAutoplaySink([](const std::string&) {});
        PlayAllocationProbe probe(app, frames, trace);
        app.Run();
        f = probe.figures();
    }
    std::filesystem::remove_all(dir);
    return f;
}

TEST(SteadyPlayAllocationTest, SteadyFramesOfTheFirstFightAllocateNothing) {
    // The hero lands, the bot holds the finger and steers, the first enemies come and are hit;
    // about 3 s of play, before the channel's one-off new-user timer writes its preference.
    constexpr int kFrames = 200;
    PlayAllocationProbe::Figures f = PlaySteadyFrames(kFrames, false);
    ASSERT_EQ(f.frames, kFrames);
    EXPECT_GT(f.steadyFrames, kFrames / 2);
    EXPECT_EQ(f.steadyAllocations, 0u) << "in " << f.steadyFramesWithAllocations << " steady frames";
    if (f.steadyAllocations != 0) PlaySteadyFrames(kFrames, true);  // prints where, to stderr
}

}  // namespace
}  // namespace zb
