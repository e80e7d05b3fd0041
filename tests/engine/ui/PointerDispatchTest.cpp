/*
 * Sends simulated touches through the UI and checks which object hears which pointer event.
 * Recorder components write the events they receive into a log, while buttons count clicks through
 * a shared integer. Together the tests cover the path of a touch: the hit test finds the front
 * object, events climb to the nearest ancestor that handles them, and a drag or a release
 * elsewhere cancels the click. They also check when a touch counts as taken by the UI, which the
 * joystick pad and empty screen must leave free.
 */
#include <string>
#include <vector>

#include "engine/ui/IPointerHandler.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/ScrollPageView.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestScene.h"

namespace zb::test {
namespace {

/// Records every pointer event it gets, by name.
class Recorder : public Component, public IPointerHandler {
public:
    // Events this object claims; a test narrows it so that others pass to a parent. The single
    // Drag bit covers begin, drag and end.
    uint32_t mask = Down | Up | Click | Enter | Exit | Drag;
    std::vector<std::string> log;
    uint32_t HandledPointerEvents() const override { return mask; }
    void OnPointerDown(const PointerEventData&) override { log.push_back("down"); }
    void OnPointerUp(const PointerEventData&) override { log.push_back("up"); }
    void OnPointerClick(const PointerEventData&) override { log.push_back("click"); }
    void OnPointerEnter(const PointerEventData&) override { log.push_back("enter"); }
    void OnPointerExit(const PointerEventData&) override { log.push_back("exit"); }
    void OnBeginDrag(const PointerEventData&) override { log.push_back("begin"); }
    void OnDrag(const PointerEventData&) override { log.push_back("drag"); }
    void OnEndDrag(const PointerEventData&) override { log.push_back("end"); }
};

using Log = std::vector<std::string>;

class PointerDispatchTest : public UiTestScene {};

TEST_F(PointerDispatchTest, TapOnAButtonClicksOnce) {
    GameObject& canvas = MakeCanvas("Canvas");
    int clicks = 0;
    Button& b = MakeButton(canvas, "Button", {0, 0}, {200, 100}, &clicks);
    // Sits on the same object as the button, and both get the events: the click is counted and
    // logged.
    auto& rec = b.gameObject().AddComponent<Recorder>();
    Tap(Centre());
    EXPECT_EQ(clicks, 1);
    // Exit comes last, after the click, because lifting the finger also ends the hover.
    EXPECT_EQ(rec.log, (Log{"enter", "down", "up", "click", "exit"}));
    // 300 from the centre is beyond the button's half width of 100, so the count stays at 1.
    Tap(Centre({300, 0}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerDispatchTest, ReleasingOffTheButtonDoesNotClickButComingBackDoes) {
    GameObject& canvas = MakeCanvas("Canvas");
    int clicks = 0;
    Button& b = MakeButton(canvas, "Button", {0, 0}, {200, 100}, &clicks);
    auto& rec = b.gameObject().AddComponent<Recorder>();
    // Keeps the log to hover events. It also leaves out Drag, so the long moves below start no
    // drag on the recorder.
    rec.mask = IPointerHandler::Enter | IPointerHandler::Exit;
    Down(Centre());
    Hold(Centre({400, 0}));
    Up(Centre({400, 0}));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(rec.log, (Log{"enter", "exit"}));

    rec.log.clear();
    Down(Centre());
    Hold(Centre({400, 0}));
    // Back inside before the release: the click depends on where the finger lifts, not on whether
    // it strayed in between.
    Hold(Centre({10, 0}));
    Up(Centre({10, 0}));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(rec.log, (Log{"enter", "exit", "enter", "exit"}));
}

TEST_F(PointerDispatchTest, NonInteractableButtonIgnoresTaps) {
    GameObject& canvas = MakeCanvas("Canvas");
    int clicks = 0, downs = 0;
    Button& b = MakeButton(canvas, "Button", {0, 0}, {200, 100}, &clicks);
    b.onPointerDown.AddListener([&](const PointerEventData&) { ++downs; });
    b.interactable = false;
    Tap(Centre());
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(downs, 0);

    b.interactable = true;
    auto& group = canvas.AddComponent<CanvasGroup>();
    // The button's own flag is true again here, so this shows that a group on an ancestor can
    // block it.
    group.interactable = false;
    Tap(Centre());
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(b.IsInteractable());
    group.interactable = true;
    Tap(Centre());
    EXPECT_EQ(clicks, 1);
    // One press in total: the two blocked taps did not reach the listener either, not just the
    // click.
    EXPECT_EQ(downs, 1);
}

TEST_F(PointerDispatchTest, TouchOnALabelReachesTheButtonBelowIt) {
    GameObject& canvas = MakeCanvas("Canvas");
    int clicks = 0;
    Button& b = MakeButton(canvas, "Button", {0, 0}, {300, 120}, &clicks);
    GameObject& label = scene.CreateGameObject("Label", &b.transform());
    label.AddComponent<RectTransform>().sizeDelta = {280, 100};
    label.AddComponent<Text>().raycastTarget = true;
    // Makes sure the label really is the front object. Otherwise the tap could hit the button
    // directly and the test would pass without showing that events climb to the parent.
    ASSERT_EQ(HitName(Centre()), "Label");
    Tap(Centre());
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerDispatchTest, UiTakesTouchesOnWidgetsButNotOnTheJoystickPad) {
    GameObject& canvas = MakeCanvas("Canvas");
    Image& pad = MakeImage(canvas, "Pad", {0, 0}, {1080, 1920});
    pad.gameObject().AddComponent<Joystick>();
    int clicks = 0;
    // Made after the pad, so it lies in front of it, 600 units above the centre.
    MakeButton(canvas, "Button", {0, 600}, {200, 100}, &clicks);

    // The press lands on the pad, which is a widget but still leaves the touch to the game.
    Down(Centre());
    EXPECT_FALSE(ui.touchTakenByUi());
    Up(Centre());
    Idle();

    Down(Centre({0, 600}));
    EXPECT_TRUE(ui.touchTakenByUi());
    // Who owns a touch is settled where it begins, not by what is under the finger later.
    Hold(Centre({0, 0}));  // sliding onto the pad keeps it the UI's touch
    EXPECT_TRUE(ui.touchTakenByUi());
    Up(Centre({0, 0}));
    EXPECT_TRUE(ui.touchTakenByUi());  // the frame it ends still belongs to the UI
    Idle();
    EXPECT_FALSE(ui.touchTakenByUi());
}

TEST_F(PointerDispatchTest, EmptyScreenIsTheGames) {
    // A canvas without widgets has nothing to hit, so it does not claim the touch.
    MakeCanvas("Canvas");
    Down(Centre());
    EXPECT_FALSE(ui.touchTakenByUi());
    Up(Centre());
}

TEST_F(PointerDispatchTest, EachEventGoesToTheNearestObjectThatHandlesIt) {
    GameObject& canvas = MakeCanvas("Canvas");
    Image& outer = MakeImage(canvas, "Outer", {0, 0}, {600, 600});
    auto& dragger = outer.gameObject().AddComponent<Recorder>();
    // The inner image will not take drags, so they have to climb to this outer one, while presses
    // stop at the inner.
    dragger.mask = IPointerHandler::Drag;
    Image& inner = MakeImage(outer.gameObject(), "Inner", {0, 0}, {200, 200});
    auto& presser = inner.gameObject().AddComponent<Recorder>();
    presser.mask = IPointerHandler::Down | IPointerHandler::Up | IPointerHandler::Click;

    Down(Centre());
    Hold(Centre({5, 0}));  // under the drag threshold: still a tap
    Up(Centre({5, 0}));
    EXPECT_EQ(presser.log, (Log{"down", "up", "click"}));
    EXPECT_TRUE(dragger.log.empty());

    presser.log.clear();
    Down(Centre());
    // Past the drag threshold, unlike the 5 units above.
    Hold(Centre({60, 0}));
    Hold(Centre({120, 0}));
    Up(Centre({120, 0}));
    // The drag belongs to the outer object, so the inner press ends without a click.
    EXPECT_EQ(presser.log, (Log{"down", "up"}));
    EXPECT_EQ(dragger.log, (Log{"begin", "drag", "drag", "end"}));
}

TEST_F(PointerDispatchTest, SwipingAPageOfButtonsTurnsThePageWithoutClicking) {
    GameObject& canvas = MakeCanvas("Canvas");
    Image& view = MakeImage(canvas, "View", {0, 0}, {800, 600});
    auto& pager = view.gameObject().AddComponent<ScrollPageView>();
    GameObject& content = scene.CreateGameObject("Content", &view.transform());
    // Set before the first frame, since Start needs the content to lay out its pages.
    pager.content = &content.AddComponent<RectTransform>();
    int clicks = 0;
    for (int i = 0; i < 3; ++i) {
        GameObject& page = scene.CreateGameObject("Page" + std::to_string(i), &content.transform());
        page.AddComponent<RectTransform>();
        // The three buttons share one counter, so a click on the wrong page would be noticed as
        // well.
        MakeButton(page, "Button" + std::to_string(i), {0, 0}, {300, 200}, &clicks);
    }
    int changed = -1;
    pager.onPageChanged.AddListener([&](int p) { changed = p; });
    loop.Step(1.0f / 60);  // Start lays the pages out

    Down(Centre());
    // Fifteen small moves, as a finger would make, ending 300 to the left: less than half of the
    // 800-wide page, yet enough to turn it.
    for (int dx = 20; dx <= 300; dx += 20) Hold(Centre({-static_cast<float>(dx), 0}));
    Up(Centre({-300, 0}));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(pager.currentPage(), 1);
    EXPECT_EQ(changed, 1);
    // Two seconds of frames let the page finish sliding before its position is read. Page 1 rests
    // one view width to the left, at −800.
    for (int i = 0; i < 120; ++i) loop.Step(1.0f / 60);
    EXPECT_NEAR(pager.content->anchoredPosition().x, -800, 0.5f);
    Tap(Centre());
    EXPECT_EQ(clicks, 1);  // the second page's button is now under the finger
}

TEST_F(PointerDispatchTest, ADestroyedPressTargetIsSkipped) {
    GameObject& canvas = MakeCanvas("Canvas");
    int clicks = 0;
    Button& b = MakeButton(canvas, "Button", {0, 0}, {200, 100}, &clicks);
    Down(Centre());
    scene.Destroy(b.gameObject());
    // Removes the button between press and release, so the release finds its target gone. The
    // reference to the button must not be used after this.
    scene.FlushDestroyed();
    Up(Centre());
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(HitName(Centre()), "<none>");
}

}  // namespace
}  // namespace zb::test
