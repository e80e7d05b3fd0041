/*
 * Tests skin pictures at two levels. The painter runs alone on hand-made shapes and its image is
 * read back pixel by pixel, with no game world. The cache runs inside a booted game, where tests
 * ask for sprites by skin type and id and compare atlas coordinates and the paint counter to tell
 * a reused picture from a new one.
 */
#include <gtest/gtest.h>

#include "src/ui/skinpictures/SkinPictureCache.h"
#include "src/ui/skinpictures/SkinPicturePainter.h"
#include "tests/meta/ShopsBoot.h"

namespace zb::test {
namespace {

using Shape = SkinPicturePainter::Shape;

TEST(SkinPicturePainter, AModelIsFittedIntoTheSquareOnATransparentGround) {
    const Shape box{PrimitiveType::Box, {}, Quat::Identity(), {1, 2, 1}, {1, 0, 0, 1}};
    const PixelImage picture = SkinPicturePainter::Paint({box}, 64, Quat::Identity());
    ASSERT_EQ(picture.width(), 64);
    const Color centre = picture.At(32, 32);
    EXPECT_GT(centre.a, 0.99f);
    EXPECT_GT(centre.r, 0.3f);
    EXPECT_LT(centre.g, 0.05f);
    EXPECT_EQ(picture.At(0, 0).a, 0) << "the ground stays clear";
    // A box twice as tall as wide fills most of the height, whatever its size in metres.
    int top = -1;
    // Walks down the middle column to the first mostly opaque pixel. If none is found, top stays
    // -1 and the lower bound below fails.
    for (int y = 0; y < 64 && top < 0; ++y)
        if (picture.At(32, y).a > 0.5f) top = y;
    EXPECT_GE(top, 2);
    EXPECT_LE(top, 8);
    EXPECT_EQ(SkinPicturePainter::Paint({}, 64, Quat::Identity()).At(32, 32).a, 0) << "nothing to paint";
}

struct SkinPictures : ShopsBoot {};

TEST_F(SkinPictures, EachSkinGetsItsOwnPictureOnceAndAnUnknownOneNone) {
    Scene& scene = *world.FindScene("Game");
    const Sprite bat = SkinPictureCache::Picture(scene, SkinType::Weapon, 0);
    const Sprite axe = SkinPictureCache::Picture(scene, SkinType::Weapon, 4);
    ASSERT_TRUE(bat.valid());
    ASSERT_TRUE(axe.valid());
    // Folds both atlas coordinates into one number, so two pictures in the same row or the same
    // column still compare as different.
    EXPECT_NE(bat.u0 + bat.v0 * 7, axe.u0 + axe.v0 * 7) << "two pictures, two places in the atlas";
    SkinPictureCache& cache = *SkinPictureCache::Of(world);
    // Read after both pictures exist, so the repeated request must leave it unchanged whatever
    // number the boot itself painted.
    const int painted = cache.painted();
    EXPECT_EQ(SkinPictureCache::Picture(scene, SkinType::Weapon, 0).u0, bat.u0);
    EXPECT_EQ(cache.painted(), painted) << "asked again, painted once";
    for (SkinType type : {SkinType::BodyForm, SkinType::Hat, SkinType::Material})
        EXPECT_TRUE(SkinPictureCache::Picture(scene, type, 1).valid()) << int(type);
    EXPECT_FALSE(SkinPictureCache::Picture(scene, SkinType::Hat, 999).valid());
}

}  // namespace
}  // namespace zb::test
