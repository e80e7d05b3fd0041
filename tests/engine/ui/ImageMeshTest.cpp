/*
 * Feeds one Image through UiMeshBuilder and measures the triangles that come back, without a
 * canvas or screen. Tests set the image's sprite, type and fill fields, call Build with a
 * rectangle, and compare total area, centre of mass or single vertices with values worked out by
 * hand. Area shows how much was drawn and the centroid shows on which side. The builds in a test
 * write to the same list, so a result has to be read before the next one.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiMeshBuilder.h"

namespace zb::test {
namespace {

/// Builds one image's triangles on an identity transform and measures them.
class ImageMeshTest : public ::testing::Test {
protected:
    ImageMeshTest()
        : scene(world.CreateScene("s")), image(scene.CreateGameObject("Image").AddComponent<Image>()) {}

    // Returns a reference to the fixture's own list, not a copy. The next call replaces what an
    // earlier result refers to, including references to its vertices.
    const UiDrawList& Build(const UiRect& r) {
        UiMeshBuilder b(list);
        b.Begin();
        image.PopulateMesh(b, r, {});
        b.End();
        return list;
    }
    // Adds up half the absolute cross product of each triangle. Winding does not matter, and
    // overlapping or folded triangles count twice instead of cancelling out, so a mesh that folds
    // over itself shows up as too much area.
    static float Area(const UiDrawList& l) {
        float a = 0;
        for (const UiBatch& b : l.batches)
            for (size_t i = 0; i + 2 < b.vertices.size(); i += 3) {
                const UiVertex &p = b.vertices[i], &q = b.vertices[i + 1], &r = b.vertices[i + 2];
                a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
            }
        return a;
    }
    // Averages the triangle centres weighted by their area, so the way a shape is cut into
    // triangles does not move the result. With no area it returns the zero vector, avoiding a
    // division by zero.
    static Vec2 Centroid(const UiDrawList& l) {
        float a = 0, cx = 0, cy = 0;
        for (const UiBatch& b : l.batches)
            for (size_t i = 0; i + 2 < b.vertices.size(); i += 3) {
                const UiVertex &p = b.vertices[i], &q = b.vertices[i + 1], &r = b.vertices[i + 2];
                float t = std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
                a += t;
                cx += t * (p.x + q.x + r.x) / 3;
                cy += t * (p.y + q.y + r.y) / 3;
            }
        return a > 0 ? Vec2{cx / a, cy / a} : Vec2{};
    }

    // Declaration order matters: members are initialised in this order, and scene is made from
    // world and image from scene. Moving world below them would use it before it exists.
    World world;
    Scene& scene;
    Image& image;
    UiDrawList list;
};

TEST_F(ImageMeshTest, SimpleImageIsOneQuadWithTheSpritesCorners) {
    UiTexture tex;
    tex.id = 42;
    image.sprite = {&tex, 0.25f, 0.5f, 0.75f, 1.0f, {64, 32}};
    // The rectangle is x, y, width, height: 100 × 50 gives the area of 5000 checked below.
    const UiDrawList& l = Build({10, 20, 100, 50});
    ASSERT_EQ(l.batches.size(), 1u);
    EXPECT_EQ(l.batches[0].textureId, 42);
    ASSERT_EQ(l.batches[0].vertices.size(), 6u);
    EXPECT_FLOAT_EQ(Area(l), 5000);
    ASSERT_EQ(l.textures.size(), 1u);
    // The bottom-left corner takes the sprite's bottom (v1) and left (u0).
    const UiVertex& bl = l.batches[0].vertices[0];
    EXPECT_FLOAT_EQ(bl.x, 10);
    EXPECT_FLOAT_EQ(bl.y, 20);
    EXPECT_FLOAT_EQ(bl.u, 0.25f);
    EXPECT_FLOAT_EQ(bl.v, 1.0f);
}

// One fill setting and what it should cover. The expected side is coarse on purpose: it catches a
// wrong origin or direction, while area catches a wrong amount.
struct FillCase {
    const char* what;
    Image::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    float area;    // fraction of the rectangle
    float cx, cy;  // expected side of the centroid: -1, 0 (centre) or +1
};

TEST_F(ImageMeshTest, FillCoversTheRightPartOfTheRectangle) {
    // Radial origins count 0 bottom, 1 right, 2 top, 3 left. The radial amounts are multiples of
    // an eighth because on a square each 45° wedge from an axis to a corner covers exactly an
    // eighth of the area. From the bottom, clockwise, the first wedge has corners (0, 0), (0,
    // −100) and (−100, −100): area 5000 and centroid about (−33, −67), hence −1, −1.
    const FillCase cases[] = {
        {"horizontal from left", Image::FillMethod::Horizontal, 0, true, 0.3f, 0.3f, -1, 0},
        {"horizontal from right", Image::FillMethod::Horizontal, 1, true, 0.25f, 0.25f, 1, 0},
        {"vertical from bottom", Image::FillMethod::Vertical, 0, true, 0.5f, 0.5f, 0, -1},
        {"vertical from top", Image::FillMethod::Vertical, 1, true, 0.1f, 0.1f, 0, 1},
        {"radial eighth from bottom", Image::FillMethod::Radial360, 0, true, 0.125f, 0.125f, -1, -1},
        {"radial quarter from top, clockwise", Image::FillMethod::Radial360, 2, true, 0.25f, 0.25f, 1, 1},
        {"radial quarter from top, anticlockwise", Image::FillMethod::Radial360, 2, false, 0.25f, 0.25f, -1,
         1},
        {"radial half from right", Image::FillMethod::Radial360, 1, true, 0.5f, 0.5f, 0, -1},
        {"radial three eighths from left", Image::FillMethod::Radial360, 3, true, 0.375f, 0.375f, -1, 1},
        {"radial full", Image::FillMethod::Radial360, 0, true, 1.0f, 1.0f, 0, 0},
        {"empty", Image::FillMethod::Radial360, 0, true, 0.0f, 0.0f, 0, 0},
    };
    image.type = Image::Type::Filled;
    const UiRect r{-100, -100, 200, 200};  // a square centred on the origin
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.what);
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.fillClockwise = c.clockwise;
        image.fillAmount = c.amount;
        const UiDrawList& l = Build(r);
        // The square is 200 × 200 = 40000, so the fraction becomes an area; the tolerance absorbs
        // float rounding.
        EXPECT_NEAR(Area(l), c.area * 40000, 1.0f);
        // An empty fill has no centre to compare.
        if (c.area <= 0) continue;
        Vec2 ct = Centroid(l);
        // Reduces a coordinate to its sign, treating anything within one unit of the centre as 0
        // so rounding cannot pick a side.
        auto side = [](float v) { return std::fabs(v) < 1.0f ? 0.0f : (v > 0 ? 1.0f : -1.0f); };
        EXPECT_EQ(side(ct.x), c.cx) << ct.x;
        EXPECT_EQ(side(ct.y), c.cy) << ct.y;
    }
}

TEST_F(ImageMeshTest, RadialFillOfAWideRectangleIsExactAtItsDiagonal) {
    image.type = Image::Type::Filled;
    image.fillMethod = Image::FillMethod::Radial360;
    image.fillOrigin = 1;  // from the right, clockwise: the first quarter is the lower right
    image.fillAmount = 0.25f;
    // The lower-right quarter is 200 × 50 = 10000, although the corner of this rectangle is not at
    // 45°.
    EXPECT_NEAR(Area(Build({0, 0, 400, 100})), 10000, 1.0f);
}

TEST_F(ImageMeshTest, HorizontalFillCropsTextureCoordinatesToo) {
    UiTexture tex;
    tex.id = 7;
    image.sprite = {&tex, 0.2f, 0.0f, 0.6f, 1.0f, {40, 100}};
    image.type = Image::Type::Filled;
    image.fillMethod = Image::FillMethod::Horizontal;
    image.fillAmount = 0.5f;
    const UiDrawList& l = Build({0, 0, 100, 10});
    float maxU = 0, maxX = 0;
    for (const UiVertex& v : l.batches.at(0).vertices) {
        maxU = std::max(maxU, v.u);
        maxX = std::max(maxX, v.x);
    }
    EXPECT_FLOAT_EQ(maxX, 50);
    // Half of the sprite's range, not of the whole texture: 0.2 + 0.5 × (0.6 − 0.2) = 0.4. Leaving
    // u at 0.6 would squeeze the full sprite into the half.
    EXPECT_FLOAT_EQ(maxU, 0.4f);
}

TEST_F(ImageMeshTest, SlicedPanelKeepsItsCornersAtAnySize) {
    UiTexture tex;
    tex.id = 3;
    // The last four values are the borders, 20 texels on each side of a 64×64 sprite.
    image.sprite = {&tex, 0, 0, 1, 1, {64, 64}, 20, 20, 20, 20};
    image.type = Image::Type::Sliced;
    const UiDrawList& l = Build({0, 0, 300, 100});
    // Borders cut the panel into a 3×3 grid, one quad per cell.
    ASSERT_EQ(l.batches.at(0).vertices.size(), 9u * 6u);
    EXPECT_FLOAT_EQ(Area(l), 30000);
    // The first cell is the bottom-left corner: 20×20 and the sprite's corner texels.
    const auto& v = l.batches[0].vertices;
    // The first triangle already reaches the cell's right edge, so three vertices are enough. They
    // are read before the second Build below, which overwrites them.
    float cornerMaxX = std::max({v[0].x, v[1].x, v[2].x});
    float cornerMaxU = std::max({v[0].u, v[1].u, v[2].u});
    EXPECT_FLOAT_EQ(cornerMaxX, 20);
    EXPECT_NEAR(cornerMaxU, 20.0f / 64.0f, 1e-6f);
    // Smaller than its corners: they shrink evenly, nothing folds over.
    EXPECT_FLOAT_EQ(Area(Build({0, 0, 30, 30})), 900);
}

TEST_F(ImageMeshTest, PreserveAspectFitsTheSpriteInside) {
    UiTexture tex;
    image.sprite = {&tex, 0, 0, 1, 1, {100, 50}};
    image.preserveAspect = true;
    const UiDrawList& l = Build({0, 0, 100, 100});
    // A 2:1 sprite in a 100×100 square keeps the full width and gets a height of 50. The centroid
    // at y = 50 shows that the spare height is split evenly above and below.
    EXPECT_FLOAT_EQ(Area(l), 5000);
    EXPECT_NEAR(Centroid(l).y, 50, 1e-3f);
}

}  // namespace
}  // namespace zb::test
