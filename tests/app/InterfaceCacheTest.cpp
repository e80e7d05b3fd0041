// The bot plays through the menus into a fight with the interface laid out and drawn every frame
// as in a window; after each frame the kept widget tree and draw list must equal what a walk that
// trusts no memo gives. A game change that slips past the dirty flags shows here by name.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/GameApp.h"
#include "engine/scene/World.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/UiSystem.h"

namespace zb {
namespace {

TEST(InterfaceCacheTest, TheKeptInterfaceMatchesAFreshWalkEveryFrameOfPlay) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("zb_interface_cache_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    AppOptions o;
    o.headless = true;
    o.autoplay = true;
    o.levels = 1;
    o.seed = 1;
    o.frames = -1;  // the whole first level: menu, fight, zipline, rewards
    o.dataDir = dir.string();
    GameApp app(o);
    app.SetAutoplaySink([](const std::string&) {});
    int frames = 0, mismatches = 0;
    std::string first;
    // Render runs after the interface's own layout hook, whatever order the hooks were added in.
    app.loop().AddHook(FrameLoop::Phase::Render, [&] {
        UiSystem* ui = app.world().services().TryResolve<UiSystem>();
        if (!ui) return;
        ui->BuildDrawList();  // headless runs skip it; draw as a window would
        ++frames;
        if (std::string diff = ui->CheckAgainstFreshWalk(); !diff.empty() && mismatches++ == 0)
            first = "frame " + std::to_string(frames) + ": " + diff;
    });
    app.Run();
    std::filesystem::remove_all(dir);
    EXPECT_GT(frames, 600);
    EXPECT_EQ(mismatches, 0) << first;
}

}  // namespace
}  // namespace zb
