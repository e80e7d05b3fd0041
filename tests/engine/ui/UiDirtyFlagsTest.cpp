// An interface frame in which nothing changed walks no widget and keeps its draw list, and a change
// of any kind is laid out, drawn and hit-tested in the frame it happens.
#include <functional>
#include <ostream>
#include <string>

#include "engine/ui/ICameraFollower.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestScene.h"

namespace zb::test {
namespace {

// Holds a small interface and counts the work each frame does on it. Tests change something
// through the public pointers, call Frame() and read walked and builds. The changes are lambdas
// outside the class, which is why the members are public.
class UiDirtyFlagsTest : public UiTestScene {
public:
    // The change cases below reach into the fixture.
    using UiTestScene::MakeImage;
    using UiTestScene::scene;
    using UiTestScene::ui;

    // A root canvas holding a bare image and two screens (nested canvases), one with a canvas
    // group, a text and a button; and a popup that sorts itself above the root.
    UiDirtyFlagsTest() {
        // The nesting matters to the tests: Screen, Other and Popup are canvases of their own
        // under Root, so a change in one can be told apart from work done in the others.
        root = &MakeCanvas("Root");
        MakeImage(*root, "Backdrop", {0, -800}, {300, 100});
        screen = &MakeCanvas("Screen", 0, true, &root->transform());
        group = &screen->AddComponent<CanvasGroup>();
        image = &MakeImage(*screen, "Image", {0, 0}, {200, 200});
        button = &MakeButton(*screen, "Button", {300, 0}, {100, 100}, nullptr);
        GameObject& label = scene.CreateGameObject("Label", &screen->transform());
        label.AddComponent<RectTransform>().sizeDelta = {400, 80};
        text = &label.AddComponent<Text>();
        // The quiet-frame test writes this same word again to show that an equal value is no
        // change, so the two must stay alike.
        text->text = "Coins";
        other = &MakeCanvas("Other", 0, true, &root->transform());
        // The six tiles run from x -400 to 400 at y 600, clear of the points the touch tests use.
        for (int i = 0; i < 6; ++i)
            MakeImage(*other, "Tile", {-400.0f + 160.0f * static_cast<float>(i), 600}, {100, 100});
        popup = &MakeCanvas("Popup", 5, true, &root->transform());
        // Gives the popup a place of its own in the drawing order, so the SortOrder case, which
        // turns 5 into -5, really moves it.
        popup->GetComponent<Canvas>()->overrideSorting = true;
        MakeImage(*popup, "PopupPanel", {0, 400}, {500, 200});
        // Takes the first full layout and draw out of the counts, so a test starts from a settled
        // tree.
        Frame();
    }

    // Turns the running totals of the system into the work done since the previous call. Walks or
    // builds caused between two calls, by a touch for instance, are therefore counted in the later
    // one.
    void Frame() {
        loop.Step(1.0f / 60);
        walked = ui.tree().walkedNodes() - walkedBefore;
        builds = ui.drawListBuilds() - buildsBefore;
        walkedBefore = ui.tree().walkedNodes();
        buildsBefore = ui.drawListBuilds();
    }

    // Plain pointers into the scene. After the WidgetDestroyed case image must not be used again.
    GameObject *root, *screen, *other, *popup;
    CanvasGroup* group;
    Image* image;
    Button* button;
    Text* text;
    // The first two are the counts of the latest Frame(); the other two are the totals it last
    // saw.
    uint64_t walked = 0, builds = 0, walkedBefore = 0, buildsBefore = 0;
};

TEST_F(UiDirtyFlagsTest, FramesWithNothingChangedWalkNothingAndKeepTheDrawList) {
    for (int i = 0; i < 3; ++i) {
        Frame();
        EXPECT_EQ(walked, 0u);
        EXPECT_EQ(builds, 0u);
    }
    // A finger held and moving over the widgets hit-tests the kept tree.
    Down(Centre({300, 0}));
    // No Frame() separates these touches from the check below, so a walk made by any of them would
    // show up in walked.
    Hold(Centre({310, 5}));
    Hold(Centre({0, 0}));
    Frame();
    EXPECT_EQ(walked, 0u);
    EXPECT_EQ(ui.CheckAgainstFreshWalk(), "");
    // Rewriting a field with the value it has is no change.
    image->rectTransform().anchoredPosition = Vec2{0, 0};
    image->color = Color::White();
    text->text = "Coins";
    Frame();
    EXPECT_EQ(walked, 0u);
    EXPECT_EQ(builds, 0u);
}

// One kind of change, and whether it has to walk the tree or only redraw.
struct ChangeCase {
    const char* name;
    bool relayout;  // false: drawn anew without a walk
    std::function<void(UiDirtyFlagsTest&)> change;
};

// Found by GoogleTest through argument-dependent lookup, so it must stay in the namespace of
// ChangeCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ChangeCase& c, std::ostream* os) {
    *os << c.name;
}

class UiDirtyFlagsChangeTest : public UiDirtyFlagsTest, public ::testing::WithParamInterface<ChangeCase> {};

// Goes from a quiet frame, through the change, to a quiet frame again. Both kinds of change must
// rebuild the draw list exactly once; only the walk count tells them apart. Each case gets a new
// fixture, so changes do not add up.
TEST_P(UiDirtyFlagsChangeTest, IsLaidOutAndDrawnInTheFrameItHappens) {
    Frame();
    // Stops here if the tree is not settled, since leftover work would be mistaken for the effect
    // of the change.
    ASSERT_EQ(walked, 0u);
    GetParam().change(*this);
    Frame();
    // Runs before the counts are judged, so a change that was missed shows up as a difference in
    // content as well as in numbers.
    EXPECT_EQ(ui.CheckAgainstFreshWalk(), "");  // what is kept is what a full walk gives
    EXPECT_EQ(builds, 1u);
    // GoogleTest's macros are written so that the else below still pairs with this if, even
    // without braces.
    if (GetParam().relayout)
        EXPECT_GT(walked, 0u);
    else
        EXPECT_EQ(walked, 0u);
    Frame();
    EXPECT_EQ(walked, 0u);  // and then it is quiet again
    EXPECT_EQ(builds, 0u);
}

// Changes to geometry, hierarchy, sorting, group alpha or what can be touched expect a walk;
// colour, tint, sprite, fill, text and a group's interactable flag expect only a redraw. The last
// argument turns the case name into the test name, so names must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Changes, UiDirtyFlagsChangeTest,
    ::testing::Values(
        ChangeCase{"AnchoredPosition", true,
                   [](UiDirtyFlagsTest& t) {
                       (*t.image).rectTransform().anchoredPosition = Vec2{50, 60};
                   }},
        ChangeCase{"SizeDelta", true,
                   [](UiDirtyFlagsTest& t) {
                       (*t.image).rectTransform().sizeDelta = Vec2{20, 30};
                   }},
        ChangeCase{"Anchors", true, [](UiDirtyFlagsTest& t) { (*t.image).rectTransform().Stretch(10); }},
        ChangeCase{"Scale", true,
                   [](UiDirtyFlagsTest& t) {
                       (*t.image).rectTransform().SetScale({2, 2});
                   }},
        ChangeCase{"Rotation", true, [](UiDirtyFlagsTest& t) { (*t.image).rectTransform().SetRotation(30); }},
        ChangeCase{"Deactivated", true,
                   [](UiDirtyFlagsTest& t) { (*t.image).gameObject().SetActive(false); }},
        ChangeCase{"GraphicDisabled", true, [](UiDirtyFlagsTest& t) { (*t.image).SetEnabled(false); }},
        ChangeCase{"WidgetAdded", true,
                   [](UiDirtyFlagsTest& t) {
                       // Goes under Screen, an existing canvas, so what is tested is a new child
                       // and not a new canvas.
                       t.MakeImage(*t.screen, "New", {0, -300}, {80, 80});
                   }},
        ChangeCase{"WidgetDestroyed", true,
                   [](UiDirtyFlagsTest& t) { t.scene.Destroy((*t.image).gameObject()); }},
        ChangeCase{
            "Reparented", true,
            [](UiDirtyFlagsTest& t) { (*t.image).transform().SetParent(&(*t.other).transform(), false); }},
        ChangeCase{"SiblingOrder", true,
                   [](UiDirtyFlagsTest& t) { (*t.image).transform().SetAsLastSibling(); }},
        ChangeCase{"GroupAlpha", true, [](UiDirtyFlagsTest& t) { (*t.group).alpha = 0.5f; }},
        ChangeCase{"GroupBlocksRaycasts", true,
                   [](UiDirtyFlagsTest& t) { (*t.group).blocksRaycasts = false; }},
        ChangeCase{"CanvasDisabled", true,
                   [](UiDirtyFlagsTest& t) { (*t.screen).GetComponent<Canvas>()->SetEnabled(false); }},
        ChangeCase{
            "RaycasterDisabled", true,
            [](UiDirtyFlagsTest& t) { (*t.screen).GetComponent<GraphicRaycaster>()->SetEnabled(false); }},
        ChangeCase{"SortOrder", true,
                   [](UiDirtyFlagsTest& t) { (*t.popup).GetComponent<Canvas>()->sortOrder = -5; }},
        ChangeCase{"RaycastTarget", true, [](UiDirtyFlagsTest& t) { (*t.image).raycastTarget = false; }},
        ChangeCase{"ScreenSize", true,
                   [](UiDirtyFlagsTest& t) {
                       // 720/1080 and 1280/1920 are both 2/3, so the proportions stay and only the
                       // canvas scale changes.
                       t.ui.SetScreenSize({720, 1280});
                   }},
        ChangeCase{"Colour", false, [](UiDirtyFlagsTest& t) { (*t.image).color = Color::Red(); }},
        ChangeCase{"Tint", false,
                   [](UiDirtyFlagsTest& t) {
                       (*t.image).tint = Color{0.5f, 0.5f, 0.5f, 1};
                   }},
        ChangeCase{"Sprite", false,
                   [](UiDirtyFlagsTest& t) {
                       (*t.image).sprite = Sprite{.u1 = 0.5f, .size = {8, 8}};
                   }},
        ChangeCase{"FillAmount", false,
                   [](UiDirtyFlagsTest& t) {
                       (*t.image).type = Image::Type::Filled;
                       (*t.image).fillAmount = 0.25f;
                   }},
        ChangeCase{"Text", false, [](UiDirtyFlagsTest& t) { (*t.text).text = "Gems"; }},
        ChangeCase{"GroupInteractable", false, [](UiDirtyFlagsTest& t) { (*t.group).interactable = false; }}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

// Pins the cost of a change to the canvas it happens in. Other with its six tiles and Popup with
// its panel must not be visited.
TEST_F(UiDirtyFlagsTest, AChangeInOneScreenWalksThatScreenAndNotTheOthers) {
    // Counts a full walk on a separate tree, so its nodes do not enter the totals Frame() reads.
    // Root alone is passed because the other canvases hang below it.
    const uint64_t everything = [&] {
        UiTree full(true);
        full.Build({root->GetComponent<Canvas>()});
        return full.walkedNodes();
    }();
    image->rectTransform().anchoredPosition = Vec2{10, 10};
    Frame();
    // The screen's four objects and the root's two; the other screen and the popup are kept.
    EXPECT_EQ(walked, 6u);
    // Guards the exact number above: six would prove nothing if a full walk were no longer than
    // that.
    EXPECT_LT(walked, everything);
    EXPECT_EQ(ui.CheckAgainstFreshWalk(), "");
}

// With draw lists off, the hit test itself has to bring the layout up to date. No frame runs
// between the move and the touches, so the button must be found at its new place and be gone from
// the old one at once.
TEST_F(UiDirtyFlagsTest, AMovedButtonIsTouchedWhereItNowIsWithoutADrawList) {
    ui.SetBuildsDrawList(false);  // headless: the touch lays out what changed
    Frame();
    button->gameObject().GetComponent<RectTransform>()->anchoredPosition = Vec2{-300, -300};
    EXPECT_EQ(HitName(Centre({-300, -300})), "Button");
    EXPECT_EQ(HitName(Centre({300, 0})), "<none>");
}

// Follows a world point as health bars and off-screen arrows do: it moves every frame.
class Follower : public Component, public ICameraFollower {
public:
    // Registers itself with the interface system, which then calls FollowCamera() during the
    // frame.
    void Awake() override { world().services().Resolve<UiSystem>().RegisterCameraFollower(*this, *this); }
    void FollowCamera() override {
        // Each call shifts the widget by 10 units, so no two calls give the same position: the
        // first gives x -190, the second -180.
        ++frame;
        Rect().anchoredPosition = Vec2{-200.0f + 10.0f * static_cast<float>(frame), 200};
    }
    RectTransform& Rect() { return *gameObject().GetComponent<RectTransform>(); }
    int frame = 0;
};

// The expected point is computed from the follower's own counter, so it is the position set by its
// latest call. Nothing else lies at y 200, where the marker moves.
TEST_F(UiDirtyFlagsTest, AWidgetThatFollowsTheCameraIsDrawnWhereTheCameraLeftIt) {
    Image& marker = MakeImage(*other, "Marker", {0, 0}, {40, 40});
    auto& follower = marker.gameObject().AddComponent<Follower>();
    for (int i = 0; i < 5; ++i) {
        Frame();
        const Vec2 at = Centre({-200.0f + 10.0f * static_cast<float>(follower.frame), 200});
        EXPECT_EQ(HitName(at), "Marker") << "frame " << i;
        EXPECT_EQ(ui.CheckAgainstFreshWalk(), "");
        // The move and the drawing share one build; following the camera must not cost a second
        // one.
        EXPECT_EQ(builds, 1u);
    }
}

}  // namespace
}  // namespace zb::test
