#include <algorithm>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/ScreenFit.h"
#include "tests/engine/ui/UiTestScene.h"

namespace zb::test {
namespace {

struct PhoneCase {
    const char* name;
    Vec2 screen;
    float scale;  ///< pixels per canvas unit
};

// Small and tall phones, the reference phone and a 3:4 tablet.
const PhoneCase kScreens[] = {
    {"360x640", {360, 640}, 1.0f / 3},           {"540x960", {540, 960}, 0.5f},
    {"720x1280", {720, 1280}, 2.0f / 3},         {"1080x2340", {1080, 2340}, 1},
    {"1536x2048", {1536, 2048}, 2048.0f / 1920},
};

class ScreenLayoutTest : public UiTestScene {
protected:
    UiRect Bounds(const RectTransform& rt) {
        UiAffine m = rt.localToScreen();
        UiRect r = rt.rect();
        Vec2 a = m.Apply(r.min()), b = m.Apply(r.max());
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
    RectTransform& Anchored(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size) {
        Image& img = MakeImage(parent, name, pos, size);
        RectTransform& rt = img.rectTransform();
        rt.anchorMin = rt.anchorMax = rt.pivot = anchor;
        return rt;
    }
    std::vector<std::string> OffScreen() {
        ui.BuildDrawList();
        std::vector<std::string> names;
        for (const WidgetOffScreen& w : FindWidgetsOffScreen(ui.tree(), ui.screenSize()))
            names.push_back(w.path);
        return names;
    }
};

TEST_F(ScreenLayoutTest, TheReferenceScreenFitsWholeOnEveryPhoneAndTablet) {
    for (const PhoneCase& c : kScreens) {
        SCOPED_TRACE(c.name);
        CanvasScaler scaler;
        EXPECT_NEAR(scaler.ScaleFactor(c.screen), c.scale, 1e-4f);
        // The canvas is never smaller than 1080x1920 along either side.
        EXPECT_GE(c.screen.x / c.scale, 1080 - 0.01f);
        EXPECT_GE(c.screen.y / c.scale, 1920 - 0.01f);
    }
}

TEST_F(ScreenLayoutTest, WidgetsAnchoredToEdgesAndCornersStayOnEveryScreen) {
    GameObject& canvas = MakeCanvas("Canvas");
    RectTransform& top = Anchored(canvas, "TopBar", {0.5f, 1}, {0, -20}, {1040, 200});
    RectTransform& corner = Anchored(canvas, "BottomRight", {1, 0}, {-20, 20}, {300, 150});
    Anchored(canvas, "Panel", {0.5f, 0.5f}, {0, 0}, {1000, 1800});
    for (const PhoneCase& c : kScreens) {
        SCOPED_TRACE(c.name);
        ui.SetScreenSize(c.screen);
        EXPECT_TRUE(OffScreen().empty());
        // Edge anchors follow the real edges, whatever the aspect.
        EXPECT_NEAR(Bounds(top).y + Bounds(top).height, c.screen.y - 20 * c.scale, 0.01f);
        EXPECT_NEAR(Bounds(corner).x + Bounds(corner).width, c.screen.x - 20 * c.scale, 0.01f);
    }
}

TEST_F(ScreenLayoutTest, SafeAreaKeepsWidgetsClearOfTheNotchAndFollowsChanges) {
    ui.SetScreenSize({1080, 2340});
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& safe = scene.CreateGameObject("Safe", &canvas.transform());
    safe.AddComponent<SafeArea>();
    RectTransform& top = Anchored(safe, "TopBar", {0.5f, 1}, {0, 0}, {400, 100});
    RectTransform& bottom = Anchored(safe, "BottomBar", {0, 0}, {0, 0}, {400, 100});

    ui.BuildDrawList();
    EXPECT_NEAR(Bounds(top).y + Bounds(top).height, 2340, 0.01f);  // desktop: no insets

    ui.SetSafeArea({.left = 30, .right = 10, .top = 120, .bottom = 60});
    ui.BuildDrawList();
    EXPECT_NEAR(Bounds(top).y + Bounds(top).height, 2340 - 120, 0.01f);
    EXPECT_NEAR(Bounds(top).center().x, 30 + (1080 - 40) / 2.0f, 0.01f);
    EXPECT_NEAR(Bounds(bottom).x, 30, 0.01f);
    EXPECT_NEAR(Bounds(bottom).y, 60, 0.01f);

    // The same notch on a smaller screen: insets stay in pixels while the canvas scales.
    ui.SetScreenSize({540, 1170});
    ui.BuildDrawList();
    EXPECT_NEAR(Bounds(top).y + Bounds(top).height, 1170 - 120, 0.01f);

    // Insets wider than the screen leave an empty area, never a turned-over one.
    ui.SetSafeArea({.left = 400, .right = 400, .top = 900, .bottom = 900});
    ui.BuildDrawList();
    UiRect area = Bounds(*safe.GetComponent<RectTransform>());
    EXPECT_GE(area.width, -0.01f);
    EXPECT_NEAR(area.height, 0, 0.01f);
}

TEST_F(ScreenLayoutTest, OffScreenCheckFindsCutWidgetsOnly) {
    ui.SetScreenSize({1080, 1920});
    GameObject& canvas = MakeCanvas("Canvas");
    Anchored(canvas, "Inside", {0.5f, 0.5f}, {0, 0}, {600, 600});
    Anchored(canvas, "CutRight", {1, 0.5f}, {200, 0}, {600, 200});
    // A dim behind a popup reaches past every edge on purpose.
    MakeImage(canvas, "Backdrop", {}, {}).rectTransform().Stretch(-300);
    // Hidden by its group: nothing shows, nothing is cut.
    GameObject& hidden = scene.CreateGameObject("Hidden", &canvas.transform());
    hidden.AddComponent<RectTransform>().Stretch();
    hidden.AddComponent<CanvasGroup>().alpha = 0;
    Anchored(hidden, "FadedOut", {0, 1}, {-500, 0}, {600, 200});
    // A scroll list's far rows are clipped to its window.
    RectTransform& list = Anchored(canvas, "List", {0.5f, 0.5f}, {0, 0}, {800, 800});
    list.gameObject().AddComponent<RectMask>();
    Anchored(list.gameObject(), "FarRow", {0.5f, 0.5f}, {0, -3000}, {700, 200});
    Anchored(list.gameObject(), "WideRow", {0.5f, 0.5f}, {0, 0}, {2400, 200});
    // Shrunk to nothing (a pop-in before it starts).
    Anchored(canvas, "Collapsed", {1, 1}, {300, 300}, {0, 0});

    EXPECT_EQ(OffScreen(), std::vector<std::string>{"Canvas/CutRight"});

    // On a narrow phone a 1000-unit wide strip left of centre falls off the left edge.
    Anchored(canvas, "Strip", {0.5f, 0.5f}, {-300, 0}, {1000, 100});
    ui.SetScreenSize({360, 640});
    EXPECT_EQ(OffScreen(), (std::vector<std::string>{"Canvas/CutRight", "Canvas/Strip"}));
}

}  // namespace
}  // namespace zb::test
