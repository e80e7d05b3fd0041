/*
 * Builds small canvases through the shared UI fixture and checks the draw list that comes out:
 * vertex order, colours, pixel positions, clip rectangles and textures. Each test sets up widgets,
 * calls BuildDrawList and then reads the batches. The list is a snapshot, so a test that changes a
 * widget builds again before it looks. A plain image adds six vertices, which is why the expected
 * counts and indices go in steps of six.
 */
#include <filesystem>

#include "engine/text/FontLibrary.h"
#include "engine/ui/IconSprites.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestScene.h"

namespace zb::test {
namespace {

class DrawListTest : public UiTestScene {
protected:
    /// The colours of the first vertex of each batch, in draw order.
    std::vector<Color> BatchColours() {
        // Building here means the colours reflect the scene as it is now, not as it was at an
        // earlier build.
        ui.BuildDrawList();
        std::vector<Color> out;
        for (const UiBatch& b : ui.drawList().batches)
            if (!b.vertices.empty()) out.push_back(b.vertices[0].color);
        return out;
    }
    // Rebuilds, then sums over the batches, so the total does not depend on how widgets were
    // grouped. Two visible images give 12.
    size_t VertexCount() {
        ui.BuildDrawList();
        size_t n = 0;
        for (const UiBatch& b : ui.drawList().batches) n += b.vertices.size();
        return n;
    }
};

TEST_F(DrawListTest, CanvasesDrawInSortOrderAndTheirChildrenInHierarchyOrder) {
    // The canvas with the higher sort order is made first, so drawing in creation order would put
    // red in front of green and fail.
    GameObject& top = MakeCanvas("Top", 2);
    MakeImage(top, "T", {0, 0}, {10, 10}).color = Color::Red();
    GameObject& bottom = MakeCanvas("Bottom", 1);
    Image& first = MakeImage(bottom, "B1", {0, 0}, {10, 10});
    first.color = Color::Green();
    MakeImage(first.gameObject(), "B1child", {0, 0}, {10, 10}).color = Color::Black();
    // Same texture and no clip: one batch for everything, in draw order.
    ui.BuildDrawList();
    ASSERT_EQ(ui.drawList().batches.size(), 1u);
    const auto& v = ui.drawList().batches[0].vertices;
    // Three images of six vertices each: green starts at 0, its black child at 6, and red from the
    // later canvas at 12.
    ASSERT_EQ(v.size(), 18u);
    EXPECT_EQ(v[0].color, Color::Green());
    EXPECT_EQ(v[6].color, Color::Black());
    EXPECT_EQ(v[12].color, Color::Red());
}

TEST_F(DrawListTest, DisabledCanvasAndInactiveObjectsDrawNothing) {
    GameObject& canvas = MakeCanvas("Canvas");
    Image& a = MakeImage(canvas, "A", {0, 0}, {10, 10});
    MakeImage(canvas, "B", {0, 0}, {10, 10});
    EXPECT_EQ(VertexCount(), 12u);
    a.gameObject().SetActive(false);
    EXPECT_EQ(VertexCount(), 6u);
    canvas.GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(VertexCount(), 0u);
    canvas.GetComponent<Canvas>()->SetEnabled(true);
    canvas.GetComponent<GraphicRaycaster>()->SetEnabled(false);  // the touch switch does not hide
    EXPECT_EQ(VertexCount(), 6u);
}

TEST_F(DrawListTest, NestedGroupAlphaMultiplies) {
    GameObject& canvas = MakeCanvas("Canvas");
    Image& outer = MakeImage(canvas, "Outer", {0, 0}, {10, 10});
    // The image's own alpha applies to itself alone, while group alphas pass down. Outer gives 0.8
    // × 0.5 = 0.4. Inner has two groups above its colour, 0.5 × 0.5 = 0.25; if it also took the
    // 0.8 it would be 0.2.
    outer.color = {1, 1, 1, 0.8f};
    Image& inner = MakeImage(outer.gameObject(), "Inner", {0, 0}, {10, 10});
    outer.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    inner.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    auto colours = BatchColours();
    ui.BuildDrawList();
    const auto& v = ui.drawList().batches.at(0).vertices;
    ASSERT_EQ(v.size(), 12u);
    EXPECT_FLOAT_EQ(v[0].color.a, 0.4f);
    EXPECT_FLOAT_EQ(v[6].color.a, 0.25f);
    // The inner group still has alpha 0.5, but the zero above it removes the child's vertices as
    // well as the outer image's.
    outer.gameObject().GetComponent<CanvasGroup>()->alpha = 0;
    EXPECT_EQ(VertexCount(), 0u);  // a fully transparent group is skipped
}

TEST_F(DrawListTest, PositionsArePixelsOfTheScaledScreen) {
    // Half the 1080×1920 reference size, so one canvas unit is half a pixel and the 200×100 image
    // must end at 100, 50.
    ui.SetScreenSize({540, 960});
    GameObject& canvas = MakeCanvas("Canvas");
    Image& img = MakeImage(canvas, "Corner", {0, 0}, {200, 100});
    auto& rt = img.rectTransform();
    // Anchors and pivot in the bottom-left corner put the image's origin at 0, 0. The largest x
    // and y then equal its scaled size.
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    ui.BuildDrawList();
    float maxX = 0, maxY = 0;
    for (const UiVertex& v : ui.drawList().batches.at(0).vertices) {
        maxX = std::max(maxX, v.x);
        maxY = std::max(maxY, v.y);
    }
    EXPECT_FLOAT_EQ(maxX, 100);
    EXPECT_FLOAT_EQ(maxY, 50);
}

TEST_F(DrawListTest, MaskedWidgetsGetAClipRectangleAndTheirOwnBatch) {
    GameObject& canvas = MakeCanvas("Canvas");
    MakeImage(canvas, "Before", {0, 0}, {10, 10});
    Image& view = MakeImage(canvas, "View", {0, 0}, {200, 100});
    view.gameObject().AddComponent<RectMask>();
    // Wider than the view on purpose: the clip must keep the view's width of 200, not grow to 500.
    MakeImage(view.gameObject(), "Inside", {0, 0}, {500, 50});
    ui.BuildDrawList();
    const auto& batches = ui.drawList().batches;
    ASSERT_EQ(batches.size(), 2u);
    // A negative clip width marks a batch drawn without clipping.
    EXPECT_LT(batches[0].clipW, 0);
    // The view is centred on a 1080×1920 screen, so its left edge is 540 − 100 = 440 and its
    // bottom is 960 − 50 = 910.
    EXPECT_FLOAT_EQ(batches[1].clipX, 440);
    EXPECT_FLOAT_EQ(batches[1].clipY, 910);
    EXPECT_FLOAT_EQ(batches[1].clipW, 200);
    EXPECT_FLOAT_EQ(batches[1].clipH, 100);
}

class DrawListWithIconsTest : public UiTestScene {
protected:
    // The tests on this fixture read ui.sprites(), which those on DrawListTest never do.
    DrawListWithIconsTest() : UiTestScene(true) {}
};

TEST_F(DrawListWithIconsTest, EveryIconIsInTheAtlasAndVisible) {
    const UiTexture& tex = ui.sprites().texture();
    for (const std::string& name : IconSprites::Names()) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(ui.sprites().Has(name));
        Sprite s = ui.sprites().Get(name);
        ASSERT_EQ(s.texture, &tex);
        // Some opaque texels inside the region: the shape was drawn.
        int x0 = static_cast<int>(s.u0 * tex.width), x1 = static_cast<int>(s.u1 * tex.width);
        int y0 = static_cast<int>(s.v0 * tex.height), y1 = static_cast<int>(s.v1 * tex.height);
        // Counts texels whose alpha byte, the fourth of each RGBA group, is above 200. The
        // comparison adds 0 or 1.
        int opaque = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                opaque += tex.rgba[(static_cast<size_t>(y) * tex.width + x) * 4 + 3] > 200;
        // More than a twentieth of the region must be opaque. For a 64×64 region that is 4096 / 20
        // = 204 after integer division, so at least 205 texels.
        EXPECT_GT(opaque, (x1 - x0) * (y1 - y0) / 20);
    }
    EXPECT_TRUE(ui.sprites().Get(IconSprites::kRoundedPanel).hasBorder());
}

TEST_F(DrawListWithIconsTest, TextAddsItsAtlasPageToTheList) {
    // Without the font file no glyphs could be checked, so the test is skipped instead of failing
    // on such a machine.
    if (!std::filesystem::exists(Font::kDefaultPath)) GTEST_SKIP() << "font not installed";
    GameObject& canvas = MakeCanvas("Canvas");
    Image& icon = MakeImage(canvas, "Coin", {0, 0}, {100, 100});
    icon.sprite = ui.sprites().Get(IconSprites::kCoin);
    GameObject& label = scene.CreateGameObject("Label", &canvas.transform());
    label.AddComponent<RectTransform>().sizeDelta = {600, 100};
    label.AddComponent<Text>().text = "金币 Coins";
    ui.BuildDrawList();
    const UiDrawList& l = ui.drawList();
    // The icon and the glyphs come from different textures, and a batch holds one texture, so the
    // list splits in two.
    ASSERT_EQ(l.batches.size(), 2u);
    EXPECT_EQ(l.batches[0].textureId, ui.sprites().texture().id);
    // Two Chinese characters and five Latin letters; the space between them adds no quad.
    EXPECT_EQ(l.batches[1].vertices.size(), 7u * 6u);  // seven visible glyphs
    ASSERT_EQ(l.textures.size(), 2u);
    EXPECT_NE(l.FindTexture(l.batches[1].textureId), nullptr);
}

}  // namespace
}  // namespace zb::test
