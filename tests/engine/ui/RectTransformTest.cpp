/*
 * Checks where rectangles land in screen pixels for given anchors, pivots, scales, rotations and
 * canvas scaling. The tests build a centred panel through the fixture, hang a child on it, set the
 * child's fields directly and compare its screen box with numbers worked out by hand. Screen y
 * grows upward, so a "bottom" row has the smaller y. Where the screen size differs from the
 * default, it is set first and a draw list is built before positions are read.
 */
#include <cmath>

#include "tests/engine/ui/UiTestScene.h"

namespace zb::test {
namespace {

// Maps all four corners, not just two opposite ones, because under a rotation that is not a
// quarter turn the other two can reach further out. The result is the upright box around the
// turned rectangle.
UiRect ScreenBounds(const RectTransform& rt) {
    UiAffine m = rt.localToScreen();
    UiRect r = rt.rect();
    Vec2 c[4] = {m.Apply(r.min()), m.Apply({r.x + r.width, r.y}), m.Apply(r.max()),
                 m.Apply({r.x, r.y + r.height})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (Vec2 p : c) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void ExpectRect(const UiRect& r, float x0, float y0, float x1, float y1) {
    EXPECT_NEAR(r.x, x0, 1e-3f);
    EXPECT_NEAR(r.y, y0, 1e-3f);
    EXPECT_NEAR(r.x + r.width, x1, 1e-3f);
    EXPECT_NEAR(r.y + r.height, y1, 1e-3f);
}

class RectTransformTest : public UiTestScene {
protected:
    // A 1000×500 panel in the middle of the 1080×1920 screen: x 40..1040, y 710..1210.
    RectTransform& Panel() {
        GameObject& canvas = MakeCanvas("Canvas");
        return MakeImage(canvas, "Panel", {0, 0}, {1000, 500}).rectTransform();
    }
    // Leaves anchors and pivot at their defaults, which the tests below rely on being the middle
    // of the parent.
    RectTransform& Child(RectTransform& parent) {
        GameObject& go = scene.CreateGameObject("Child", &parent.transform());
        return go.AddComponent<RectTransform>();
    }
};

struct AnchorCase {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    float x0, y0, x1, y1;
};

// Each row gives the expected edges on the panel at x 40..1040, y 710..1210. The size adds to the
// span between the anchors: with anchors 0 to 1 and size {-40, -20}, the child is 1000 - 40 = 960
// wide and 500 - 20 = 480 high, so centred it covers 60..1020 by 720..1200.
TEST_F(RectTransformTest, AnchorsPivotsAndOffsetsPlaceTheRectangle) {
    const AnchorCase cases[] = {
        {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, 490, 935, 590, 985},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, 50, 730, 150, 780},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, 930, 1140, 1030, 1190},
        {"stretched with insets", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-40, -20}, 60, 720, 1020, 1200},
        {"stretched across, raised", {0, .5f}, {1, .5f}, {.5f, .5f}, {0, 50}, {0, 100}, 40, 960, 1040, 1060},
        {"pivot top-left at the centre",
         {.5f, .5f},
         {.5f, .5f},
         {0, 1},
         {0, 0},
         {100, 50},
         540,
         910,
         640,
         960},
        {"stretched, pivot off-centre", {0, 0}, {1, 1}, {0, 0}, {5, 5}, {0, 0}, 45, 715, 1045, 1215},
    };
    RectTransform& panel = Panel();
    RectTransform& child = Child(panel);
    for (const AnchorCase& c : cases) {
        SCOPED_TRACE(c.what);
        // One child serves every row, so all five fields are written each time; a field left out
        // would carry over from the row before.
        child.anchorMin = c.anchorMin;
        child.anchorMax = c.anchorMax;
        child.pivot = c.pivot;
        child.anchoredPosition = c.position;
        child.sizeDelta = c.size;
        ExpectRect(ScreenBounds(child), c.x0, c.y0, c.x1, c.y1);
    }
}

TEST_F(RectTransformTest, ScaleAndRotationTurnAboutThePivot) {
    RectTransform& child = Child(Panel());
    child.pivot = {0, 0};
    child.sizeDelta = {100, 50};
    child.SetScale({2, 2});
    // The pivot is the bottom-left corner and sits on the panel's centre (540, 960), so doubling
    // grows the box only right and up, to 200 by 100.
    ExpectRect(ScreenBounds(child), 540, 960, 740, 1060);

    child.SetScale({1, 1});
    child.pivot = {.5f, .5f};
    child.SetRotation(90);
    EXPECT_NEAR(child.rotation(), 90, 1e-3f);
    // A quarter turn about the centre swaps the sides: 50 wide and 100 high around (540, 960).
    ExpectRect(ScreenBounds(child), 515, 910, 565, 1010);
    // A point right of the centre lies inside the turned rectangle only along its new long side.
    EXPECT_TRUE(child.ContainsScreenPoint({540, 1000}));
    // This point would be inside the unturned box, which reaches x 590, but the turned one ends at
    // 565.
    EXPECT_FALSE(child.ContainsScreenPoint({580, 960}));
}

TEST_F(RectTransformTest, ParentScaleCarriesToChildren) {
    RectTransform& panel = Panel();
    RectTransform& child = Child(panel);
    child.sizeDelta = {100, 50};
    panel.SetScale({0.5f, 0.5f});
    // Half of 100 by 50 is 50 by 25, still around the panel's centre because both pivots are
    // there.
    ExpectRect(ScreenBounds(child), 515, 947.5f, 565, 972.5f);
}

struct ScalerCase {
    Vec2 screen;
    float match;
    float expected;
};

// The match blends the two ratios by powers, not linearly. At 1080x1080 the width ratio is 1 and
// the height ratio 1080/1920 = 0.5625; halfway gives sqrt(1 * 0.5625) = 0.75, where a plain
// average would give 0.78125.
TEST_F(RectTransformTest, CanvasScalerMatchesWidthHeightOrBetween) {
    const ScalerCase cases[] = {
        {{1080, 1920}, 0, 1}, {{540, 960}, 0, 0.5f},      {{540, 960}, 1, 0.5f},
        {{1080, 1080}, 0, 1}, {{1080, 1080}, 1, 0.5625f}, {{1080, 1080}, 0.5f, 0.75f},
    };
    CanvasScaler scaler;
    scaler.screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    for (const ScalerCase& c : cases) {
        scaler.matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler.ScaleFactor(c.screen), c.expected, 1e-4f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
}

TEST_F(RectTransformTest, ReferenceLayoutScalesToASmallerScreen) {
    ui.SetScreenSize({540, 960});
    RectTransform& panel = Panel();
    ui.BuildDrawList();  // pushes the screen size into the canvas
    // Half the reference resolution: a 1000-unit panel is 500 pixels, still centred.
    ExpectRect(ScreenBounds(panel), 20, 355, 520, 605);
    RectTransform& corner = Child(panel);
    corner.anchorMin = corner.anchorMax = corner.pivot = {0, 0};
    corner.sizeDelta = {100, 100};
    // The child's 100 units become 50 pixels, measured from the panel's scaled corner at (20,
    // 355).
    ExpectRect(ScreenBounds(corner), 20, 355, 70, 405);
}

TEST_F(RectTransformTest, SetScreenPositionPutsThePivotUnderThePixel) {
    ui.SetScreenSize({540, 960});
    RectTransform& panel = Panel();
    ui.BuildDrawList();
    RectTransform& child = Child(panel);
    // Anchor and pivot are both off-centre and the canvas is at half scale, so a conversion that
    // skips any of them misses the pixel.
    child.anchorMin = {1, 0};
    child.anchorMax = {1, 0};
    child.pivot = {0.25f, 0.75f};
    child.SetScreenPosition({123, 456});
    Vec2 at = child.screenPosition();
    EXPECT_NEAR(at.x, 123, 1e-3f);
    EXPECT_NEAR(at.y, 456, 1e-3f);
    // Local coordinates start at the pivot, so the pixel it was placed on maps back to zero.
    Vec2 back = child.ScreenToLocal({123, 456});
    EXPECT_NEAR(back.x, 0, 1e-3f);
    EXPECT_NEAR(back.y, 0, 1e-3f);
}

}  // namespace
}  // namespace zb::test
