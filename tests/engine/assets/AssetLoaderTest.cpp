/*
 * Loads and lists text files from a temp folder through AssetLoader. One test goes through the
 * asynchronous path, where the callback arrives from the frame loop after Install; the others call
 * Load and List directly. The folder is filled before each test and removed after it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/AssetLoader.h"
#include "engine/scene/World.h"
#include "engine/time/FrameLoop.h"

namespace zb {
namespace {

struct AssetLoaderTest : ::testing::Test {
    // The process id keeps test processes that run at the same time out of each other's folder.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("zb_assets_" + std::to_string(::getpid()));
    void SetUp() override {
        std::filesystem::create_directories(dir / "levels");
        std::ofstream(dir / "levels" / "b.json") << R"({"name":"b"})";
        // Large and not valid JSON: the loader must hand over the raw text whole, without parsing
        // it.
        std::ofstream(dir / "levels" / "a.json") << std::string(200000, 'x');
        std::ofstream(dir / "levels" / "notes.txt") << "skip";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(AssetLoaderTest, AsyncLoadCompletesOnTheMainLoopWithFullProgress) {
    World world;
    FrameLoop loop(world);
    AssetLoader loader(dir);
    loader.Install(world, loop);
    // Makes the load finish within the step, so the test does not depend on thread timing.
    loader.SetLockstep(true);
    int calls = 0;
    size_t size = 0;
    auto req = loader.LoadAsync({"levels/a.json"}, [&](const AssetText& t) {
        ++calls;
        size = t.text.size();
        EXPECT_TRUE(t.ok);
    });
    loop.Step(1.0f / 60);
    EXPECT_EQ(calls, 1);  // lockstep: done at the end of the frame that asked
    EXPECT_EQ(size, 200000u);
    EXPECT_FLOAT_EQ(req->progress(), 1.0f);
    loop.Run(3, 1.0f / 60);
    EXPECT_EQ(calls, 1);  // delivered once
}

TEST_F(AssetLoaderTest, MissingFilesAndEscapingPathsReportTheirName) {
    AssetLoader loader(dir);
    // A missing file, a path that climbs out of the root, an absolute path and an empty path.
    for (const char* bad : {"levels/none.json", "../etc/passwd", "/etc/passwd", ""}) {
        AssetText t = loader.Load({bad});
        EXPECT_FALSE(t.ok) << bad;
        // An empty path has no name to report, so the error must say "asset path" instead. The
        // missing file is looked for by its file name, the others by the full path given.
        EXPECT_NE(
            t.error.find(bad[0] == '\0'
                             ? "asset path"
                             : (std::string(bad).find("none") != std::string::npos ? "none.json" : bad)),
            std::string::npos)
            << t.error;
    }
}

TEST_F(AssetLoaderTest, ListsOneFolderSortedByName) {
    AssetLoader loader(dir);
    auto refs = loader.List("levels", ".json");
    // notes.txt is left out by the extension filter.
    ASSERT_EQ(refs.size(), 2u);
    EXPECT_EQ(refs[0].path, "levels/a.json");
    EXPECT_EQ(refs[1].path, "levels/b.json");
}

}  // namespace
}  // namespace zb
