/*
 * Checks that icons painted and sounds synthesised on one start come back unchanged on the next.
 * The fixture gives each test an empty root with a small assets folder; a test saves through one
 * cache object, then loads through it or another built over the same folders. Damaged files and
 * changed game data must load as false and leave the target atlas empty.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/StartupCache.h"
#include "engine/audio/AudioClipBank.h"
#include "engine/ui/IconSprites.h"
#include "engine/ui/SpriteAtlas.h"

namespace zb {
namespace {

class StartupCacheTest : public ::testing::Test {
protected:
    // Clearing the root first matters when a killed run left files under the same process id: the
    // load that should miss would otherwise hit.
    StartupCacheTest() {
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(assets);
        std::ofstream(assets / "levels.json") << "{}";
    }
    ~StartupCacheTest() override { std::filesystem::remove_all(root); }

    // The name lists are compared with ASSERT, which leaves this helper at once, so the loop never
    // looks up a name that only one atlas has. Each sprite must point at the texture of its own
    // atlas, not at the one it was saved from.
    static void ExpectSameAtlas(const SpriteAtlas& a, const SpriteAtlas& b) {
        ASSERT_EQ(a.Names(), b.Names());
        EXPECT_TRUE(a.texture().rgba == b.texture().rgba);
        for (const std::string& n : a.Names()) {
            const Sprite x = a.Get(n), y = b.Get(n);
            EXPECT_EQ(x.texture, &a.texture()) << n;
            EXPECT_EQ(y.texture, &b.texture()) << n;
            EXPECT_EQ(x.u0, y.u0) << n;
            EXPECT_EQ(x.v1, y.v1) << n;
            EXPECT_EQ(x.borderTop, y.borderTop) << n;
        }
    }

    // Must stay declared before data and assets, which are initialised from it.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("zb_startup_cache_" + std::to_string(::getpid()));
    const std::filesystem::path data = root / "data", assets = root / "assets";
};

TEST_F(StartupCacheTest, ASecondStartReadsThePaintedIconsAndTheSynthesisedSounds) {
    const StartupCache first(data, assets);
    SpriteAtlas painted;
    EXPECT_FALSE(first.LoadIcons(painted));
    IconSprites::Build(painted);
    first.SaveIcons(painted);
    AudioClipBank made;
    made.AddStandardClips();
    first.SaveSounds(made);

    const StartupCache second(data, assets);
    SpriteAtlas read;
    ASSERT_TRUE(second.LoadIcons(read));
    ExpectSameAtlas(painted, read);
    // The atlas goes on packing after what it read, as the painted one would.
    const std::vector<uint8_t> px(4 * 16 * 16, 255);
    // Equal u0 for the same 16 by 16 sprite shows that the packing position was restored along
    // with the pixels.
    EXPECT_EQ(read.Add("late", 16, 16, px).u0, painted.Add("late", 16, 16, px).u0);

    AudioClipBank heard;
    ASSERT_TRUE(second.LoadSounds(heard));
    ASSERT_EQ(heard.Names(), made.Names());
    for (const std::string& n : made.Names()) {
        EXPECT_EQ(heard.Find(n)->sampleRate, made.Find(n)->sampleRate) << n;
        EXPECT_TRUE(heard.Find(n)->samples == made.Find(n)->samples) << n;
    }
}

TEST_F(StartupCacheTest, ATornFileOrChangedGameDataIsAMissThatLeavesTheAtlasAsItWas) {
    const StartupCache cache(data, assets);
    SpriteAtlas painted;
    IconSprites::Build(painted);
    cache.SaveIcons(painted);
    const std::filesystem::path file = cache.File("icons");
    ASSERT_TRUE(std::filesystem::exists(file));

    // Changed game data: another key, so the old file is not read.
    std::ofstream(assets / "levels.json") << "{\"changed\":true}";
    // The temporary stream above closes at the end of its statement, so the new text is on disk
    // before this cache is built.
    const StartupCache changed(data, assets);
    EXPECT_NE(changed.File("icons"), file);
    SpriteAtlas fresh;
    EXPECT_FALSE(changed.LoadIcons(fresh));
    EXPECT_TRUE(fresh.Names().empty());

    // A file cut short, or one byte flipped, is refused whole.
    const auto size = std::filesystem::file_size(file);
    std::filesystem::resize_file(file, size - 100);
    EXPECT_FALSE(cache.LoadIcons(fresh));
    // Writes a whole file again, so the next refusal is due to the changed byte and not to the
    // cut.
    cache.SaveIcons(painted);
    {
        // Opening with both in and out keeps the contents; out alone would empty the file.
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(static_cast<std::streamoff>(size / 2));
        f.put('\x5a');
    }
    EXPECT_FALSE(cache.LoadIcons(fresh));
    EXPECT_TRUE(fresh.Names().empty());
    EXPECT_EQ(fresh.texture().rgba, SpriteAtlas().texture().rgba);
}

}  // namespace
}  // namespace zb
