/*
 * Renders small models to images with ModelSnapshot and checks chosen pixels. A test builds a root
 * with parts below it, Collect turns that tree into a list of SnapshotPart, and Render draws the
 * list into a square picture. Alpha separates the model from empty space: about 1 where a part
 * covers the pixel, exactly 0 elsewhere. No window or GL context is set up here.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelSnapshot.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace zb {
namespace {

struct Snapshot : ::testing::Test {
    World world;
    Scene& scene = world.CreateScene("Look");

    GameObject& Part(Transform* parent, PrimitiveType type, Color color, Vec3 pos, Vec3 scale) {
        GameObject& go = scene.CreateGameObject("Part", parent);
        go.transform().localPosition = pos;
        go.transform().localScale = scale;
        go.AddComponent<MeshRenderer>(type, Material::Lit(color));
        return go;
    }
    // With an even size this is the pixel just past the middle, (32, 32) in a picture of 64.
    static Color Centre(const PixelImage& image) { return image.At(image.width() / 2, image.height() / 2); }
};

TEST_F(Snapshot, AModelFillsThePictureCentreAndLeavesTheCornersClear) {
    GameObject& root = scene.CreateGameObject("Model");
    Part(&root.transform(), PrimitiveType::Box, Color::Red(), {}, {1, 1, 1});
    std::vector<SnapshotPart> parts;
    ModelSnapshot::Collect(root.transform(), parts);
    const PixelImage image = ModelSnapshot::Render(parts, SnapshotView{.size = 64});
    ASSERT_EQ(image.width(), 64);
    const Color c = Centre(image);
    EXPECT_GT(c.a, 0.99f);
    EXPECT_GT(c.r, 0.3f);
    EXPECT_LT(c.g, 0.05f);
    // Opposite corners must be fully clear, so the model is framed with space around it and
    // nothing is painted behind it.
    EXPECT_EQ(image.At(0, 0).a, 0.0f);
    EXPECT_EQ(image.At(63, 63).a, 0.0f);
}

TEST_F(Snapshot, AModelShrunkToNothingStillHasItsPictureAndHiddenPartsAreLeftOut) {
    // A variant waiting to pop in sits at scale zero; its picture must show it at full size.
    GameObject& root = scene.CreateGameObject("Model");
    root.transform().localScale = {0, 0, 0};
    // A root away from the origin must not move the model out of its picture either.
    root.transform().localPosition = {40, 3, -7};
    Part(&root.transform(), PrimitiveType::Sphere, Color::Green(), {}, {1, 1, 1});
    // SetActive(false) is what has to keep this part out: were it collected, the list would hold
    // two parts.
    Part(&root.transform(), PrimitiveType::Box, Color::Red(), {0, 0, -5}, {1, 1, 1}).SetActive(false);
    std::vector<SnapshotPart> parts;
    ModelSnapshot::Collect(root.transform(), parts);
    ASSERT_EQ(parts.size(), 1u);
    const Color c = Centre(ModelSnapshot::Render(parts, SnapshotView{.size = 32}));
    EXPECT_GT(c.a, 0.99f);
    EXPECT_GT(c.g, 0.3f);
    EXPECT_LT(c.r, 0.05f);
}

TEST_F(Snapshot, TheNearerPartHidesTheOneBehindIt) {
    GameObject& root = scene.CreateGameObject("Model");
    // The view looks along +Z (from a little above): the blue box stands in front of the red one.
    Part(&root.transform(), PrimitiveType::Box, Color::Red(), {0, 0, 2}, {2, 2, 0.2f});
    // Both boxes cover the centre pixel, so one has to hide the other. Looking along +Z, the
    // smaller z is nearer: -2 for blue against 2 for red.
    Part(&root.transform(), PrimitiveType::Box, {0, 0, 1, 1}, {0, 0, -2}, {1, 1, 0.2f});
    std::vector<SnapshotPart> parts;
    ModelSnapshot::Collect(root.transform(), parts);
    const PixelImage image =
        ModelSnapshot::Render(parts, SnapshotView{.viewDirection = {0, 0, 1}, .size = 48});
    const Color c = Centre(image);
    EXPECT_GT(c.b, 0.3f);
    EXPECT_LT(c.r, 0.05f);
}

TEST_F(Snapshot, NothingToDrawGivesAClearPicture) {
    const PixelImage image = ModelSnapshot::Render({}, SnapshotView{.size = 16});
    // An empty list still gives a picture of the requested size, so a caller need not treat it as
    // a special case.
    ASSERT_EQ(image.width(), 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) EXPECT_EQ(image.At(x, y).a, 0.0f);
}

}  // namespace
}  // namespace zb
