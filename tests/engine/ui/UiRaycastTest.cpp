#include "engine/ui/RectMask.h"
#include "tests/engine/ui/UiTestScene.h"

namespace zb::test {
namespace {

class UiRaycastTest : public UiTestScene {};

TEST_F(UiRaycastTest, TopmostWidgetWins) {
    GameObject& canvas = MakeCanvas("Canvas");
    Image& back = MakeImage(canvas, "Back", {0, 0}, {400, 400});
    MakeImage(canvas, "Front", {100, 0}, {400, 400});
    // Covers x -175..-125, left of Front's edge at -100, so the child competes only with its
    // parent. Inside Front's area Front would win, being a later sibling of Back.
    MakeImage(back.gameObject(), "BackChild", {-150, 0}, {50, 50});

    EXPECT_EQ(HitName(Centre({200, 0})), "Front");       // only the front covers this
    EXPECT_EQ(HitName(Centre({0, 0})), "Front");         // both: the later sibling is on top
    EXPECT_EQ(HitName(Centre({-170, 0})), "BackChild");  // a child is above its parent
    EXPECT_EQ(HitName(Centre({-120, 100})), "Back");
    EXPECT_EQ(HitName(Centre({500, 500})), "<none>");
}

// High is created first and still wins with order 5, so creation order does not decide between
// canvases. Lowering it to -1 puts it below Low's 0.
TEST_F(UiRaycastTest, HigherSortOrderCanvasIsAboveWhateverTheCreationOrder) {
    GameObject& high = MakeCanvas("High", 5);
    MakeImage(high, "OnHigh", {0, 0}, {200, 200});
    GameObject& low = MakeCanvas("Low", 0);
    MakeImage(low, "OnLow", {0, 0}, {300, 300});
    EXPECT_EQ(HitName(Centre()), "OnHigh");
    high.GetComponent<Canvas>()->sortOrder = -1;
    EXPECT_EQ(HitName(Centre()), "OnLow");
}

// Each way of switching off must let the touch pass to the canvas below, not swallow it.
TEST_F(UiRaycastTest, WhatSwitchesTouchesOff) {
    struct Case {
        const char* what;
        // Lambdas without captures convert to this plain function pointer, so a case can reach
        // only the two objects it is given.
        void (*apply)(GameObject& topCanvas, Image& top);
    };
    const Case cases[] = {
        {"raycaster disabled",
         [](GameObject& c, Image&) { c.GetComponent<GraphicRaycaster>()->SetEnabled(false); }},
        {"canvas (drawing) disabled",
         [](GameObject& c, Image&) { c.GetComponent<Canvas>()->SetEnabled(false); }},
        {"group does not block",
         [](GameObject& c, Image&) { c.AddComponent<CanvasGroup>().blocksRaycasts = false; }},
        {"graphic not a target", [](GameObject&, Image& i) { i.raycastTarget = false; }},
        {"graphic disabled", [](GameObject&, Image& i) { i.SetEnabled(false); }},
        {"object inactive", [](GameObject&, Image& i) { i.gameObject().SetActive(false); }},
        {"scaled to nothing",
         [](GameObject&, Image& i) {
             // A zero scale leaves no area and a matrix that cannot be inverted, so a screen point
             // has no local counterpart; the expected answer is a miss.
             i.rectTransform().SetScale({0, 0});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case gets its own world, because the switches are never turned back on. The world
        // comes first, so it outlives the system and loop built on it.
        World w;
        UiSystem sys(w, UiSystemSettings{.buildIcons = false});
        FrameLoop fl(w);
        sys.SetScreenSize({1080, 1920});
        sys.Install(fl);
        Scene& s = w.CreateScene("s");
        auto canvas = [&](const char* name, int order) -> GameObject& {
            GameObject& go = s.CreateGameObject(name);
            go.AddComponent<Canvas>().sortOrder = order;
            go.AddComponent<GraphicRaycaster>();
            return go;
        };
        auto image = [&](GameObject& parent, const char* name) -> Image& {
            GameObject& go = s.CreateGameObject(name, &parent.transform());
            go.AddComponent<RectTransform>().sizeDelta = {300, 300};
            return go.AddComponent<Image>();
        };
        GameObject& below = canvas("Below", 0);
        image(below, "Under");
        GameObject& top = canvas("Top", 1);
        Image& over = image(top, "Over");
        // Proves that Over is hit before the switch is applied; otherwise finding Under afterwards
        // would say nothing.
        ASSERT_EQ(sys.Raycast(Centre())->name, "Over");
        c.apply(top, over);
        GameObject* hit = sys.Raycast(Centre());
        // Stops before the name is read if the touch reached nothing at all.
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->name, "Under");  // the touch falls through to what is below
    }
}

TEST_F(UiRaycastTest, NestedGroupsCombineTheirSwitches) {
    GameObject& canvas = MakeCanvas("Canvas");
    Image& outer = MakeImage(canvas, "Outer", {0, 0}, {600, 600});
    // Lies wholly inside Outer, so at the centre both are candidates and only the group settings
    // decide.
    Image& inner = MakeImage(outer.gameObject(), "Inner", {0, 0}, {200, 200});
    auto& outerGroup = outer.gameObject().AddComponent<CanvasGroup>();
    auto& innerGroup = inner.gameObject().AddComponent<CanvasGroup>();
    outerGroup.blocksRaycasts = false;
    EXPECT_EQ(HitName(Centre()), "<none>");  // the outer switch holds for the whole subtree
    innerGroup.ignoreParentGroups = true;
    EXPECT_EQ(HitName(Centre()), "Inner");  // unless a group below starts afresh
    outerGroup.blocksRaycasts = true;
    outerGroup.SetEnabled(false);
    innerGroup.ignoreParentGroups = false;
    EXPECT_EQ(HitName(Centre()), "Inner");  // a disabled group changes nothing
}

// The root's raycaster does not serve images of a canvas nested in it. OnScreen is drawn above
// Behind yet is passed over until its own canvas gets a raycaster.
TEST_F(UiRaycastTest, NestedCanvasWithoutRaycasterTakesNoTouches) {
    GameObject& root = MakeCanvas("Root");
    MakeImage(root, "Behind", {0, 0}, {500, 500});
    GameObject& screen = MakeCanvas("Screen", 0, /*raycaster*/ false, &root.transform());
    MakeImage(screen, "OnScreen", {0, 0}, {300, 300});
    EXPECT_EQ(HitName(Centre()), "Behind");
    screen.AddComponent<GraphicRaycaster>();
    EXPECT_EQ(HitName(Centre()), "OnScreen");
}

// Without its own sorting the popup goes with Root at 0 and stays under Later at 2. With
// overrideSorting and order 3 it leaves that place and rises above Later, though still nested in
// Root.
TEST_F(UiRaycastTest, NestedCanvasWithOwnSortOrderRisesAboveLaterCanvases) {
    GameObject& root = MakeCanvas("Root", 0);
    GameObject& popup = MakeCanvas("Popup", 0, true, &root.transform());
    MakeImage(popup, "PopupImage", {0, 0}, {300, 300});
    GameObject& later = MakeCanvas("Later", 2);
    MakeImage(later, "LaterImage", {0, 0}, {300, 300});
    EXPECT_EQ(HitName(Centre()), "LaterImage");
    auto* c = popup.GetComponent<Canvas>();
    c->overrideSorting = true;
    c->sortOrder = 3;
    EXPECT_EQ(HitName(Centre()), "PopupImage");
}

TEST_F(UiRaycastTest, MaskClipsTouchesOutsideIt) {
    GameObject& canvas = MakeCanvas("Canvas");
    Image& view = MakeImage(canvas, "View", {0, 0}, {200, 200});
    // Takes the window itself out of the hits, so a result can only come from Wide. The mask still
    // clips when its own image is no target.
    view.raycastTarget = false;
    view.gameObject().AddComponent<RectMask>();
    // Wide reaches x -400..400 but the window only -100..100, so x 50 is a hit while x 300, inside
    // Wide, is not.
    MakeImage(view.gameObject(), "Wide", {0, 0}, {800, 100});
    EXPECT_EQ(HitName(Centre({50, 0})), "Wide");
    EXPECT_EQ(HitName(Centre({300, 0})), "<none>");  // drawn part of it is clipped away
}

}  // namespace
}  // namespace zb::test
