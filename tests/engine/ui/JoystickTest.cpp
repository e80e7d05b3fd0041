/*
 * Drives a Joystick with simulated touches and checks its axes, its handle and when its background
 * shows. MakeStick builds the pad, background and handle and runs one frame; the tests then press
 * with Down, move with Hold and let go with Up. Axes are finger movement divided by the
 * background's radius, so most expected values come from 150 pixels at the reference screen size.
 * Where a test presses again after a release, Idle passes a frame without touch in between.
 */
#include <cmath>

#include "engine/ui/Joystick.h"
#include "tests/engine/ui/UiTestScene.h"

namespace zb::test {
namespace {

class JoystickTest : public UiTestScene {
protected:
    /// A full-screen pad with a 300-unit background (radius 150) and a handle.
    Joystick& MakeStick() {
        GameObject& canvas = MakeCanvas("Canvas");
        Image& pad = MakeImage(canvas, "Pad", {0, 0}, {0, 0});
        // The pad is made with zero size; stretching it over the canvas is what lets a press land
        // anywhere on the screen.
        pad.rectTransform().Stretch();
        pad.color = Color::Clear();
        Joystick& stick = pad.gameObject().AddComponent<Joystick>();
        Image& bg = MakeImage(pad.gameObject(), "Background", {0, 0}, {300, 300});
        Image& handle = MakeImage(bg.gameObject(), "Handle", {0, 0}, {120, 120});
        stick.background = &bg.rectTransform();
        stick.knob = &handle.rectTransform();
        // Neither picture may catch the finger: they sit in front of the pad, which is the object
        // that has to receive the touch.
        bg.raycastTarget = handle.raycastTarget = false;
        loop.Step(1.0f / 60);  // Start hides the background
        return stick;
    }
};

TEST_F(JoystickTest, AppearsWhereTheFingerLandsAndHidesOnRelease) {
    Joystick& stick = MakeStick();
    GameObject& bg = stick.background->gameObject();
    EXPECT_FALSE(bg.activeSelf());
    Down({300, 400});
    EXPECT_TRUE(bg.activeSelf());
    Vec2 at = stick.background->screenPosition();
    EXPECT_NEAR(at.x, 300, 1e-3f);
    EXPECT_NEAR(at.y, 400, 1e-3f);
    EXPECT_TRUE(stick.pressed());
    EXPECT_FLOAT_EQ(stick.Horizontal(), 0);
    Up({300, 400});
    EXPECT_FALSE(bg.activeSelf());
    EXPECT_FALSE(stick.pressed());
}

// A finger movement and the axes it should give, from −1 to 1 with up positive.
struct AxisCase {
    const char* what;
    Vec2 offset;  // finger movement from the landing point, pixels
    float h, v;
};

TEST_F(JoystickTest, AxesAreTheHandleOffsetOverTheRadiusClampedToOne) {
    // Inside the rim each axis is divided by 150: (60, −90) gives 0.4 and −0.6. Past it the whole
    // vector is shortened, not each axis: (300, 300) has length 424, so both axes become 0.7071
    // and the direction is kept.
    const AxisCase cases[] = {
        {"half right", {75, 0}, 0.5f, 0},
        {"full up", {0, 150}, 0, 1},
        {"past the rim, left", {-600, 0}, -1, 0},
        {"diagonal inside", {60, -90}, 0.4f, -0.6f},
        {"diagonal past the rim", {300, 300}, 0.70710678f, 0.70710678f},
    };
    Joystick& stick = MakeStick();
    // One stick serves all cases, so each must end released and centred or it would spoil the
    // next.
    for (const AxisCase& c : cases) {
        SCOPED_TRACE(c.what);
        Vec2 land{540, 700};
        Down(land);
        Hold(land + c.offset);
        EXPECT_NEAR(stick.Horizontal(), c.h, 1e-4f);
        EXPECT_NEAR(stick.Vertical(), c.v, 1e-4f);
        // The small slack allows for rounding when a clamped direction has length 1.
        EXPECT_LE(stick.Direction().Length(), 1.0f + 1e-5f);
        // The handle sits at the clamped offset inside the background.
        EXPECT_NEAR(stick.knob->anchoredPosition().x, c.h * 150, 1e-2f);
        EXPECT_NEAR(stick.knob->anchoredPosition().y, c.v * 150, 1e-2f);
        Up(land + c.offset);
        EXPECT_EQ(stick.Direction(), Vec2{});
        EXPECT_EQ(stick.knob->anchoredPosition, Vec2{});
        Idle();
    }
}

TEST_F(JoystickTest, RadiusFollowsTheCanvasScale) {
    ui.SetScreenSize({540, 960});  // half the reference: radius 150 units is 75 pixels
    Joystick& stick = MakeStick();
    Down({200, 200});
    // 37.5 pixels of a 75-pixel radius is 0.5. Without the canvas scale it would read 0.25.
    Hold({237.5f, 200});
    EXPECT_NEAR(stick.Horizontal(), 0.5f, 1e-4f);
    Hold({200, 125});
    EXPECT_NEAR(stick.Vertical(), -1.0f, 1e-4f);
}

TEST_F(JoystickTest, InputSwitchOffIgnoresTouchesAndCentresTheStick) {
    Joystick& stick = MakeStick();
    Down({500, 500});
    Hold({600, 500});
    EXPECT_GT(stick.Horizontal(), 0);
    // Switched off while the finger is still down, so the stick has to drop the press at once and
    // not wait for a release.
    stick.SetInputEnabled(false);
    EXPECT_EQ(stick.Direction(), Vec2{});
    EXPECT_FALSE(stick.background->gameObject().activeSelf());
    // The same finger keeps moving, and must not bring the old press back.
    Hold({650, 500});
    EXPECT_EQ(stick.Direction(), Vec2{});
    Up({650, 500});
    Idle();
    // A fresh press while off is ignored too; after switching on again, only the next press
    // counts.
    Down({500, 500});
    EXPECT_FALSE(stick.pressed());
    Up({500, 500});
    Idle();
    stick.SetInputEnabled(true);
    Down({500, 500});
    EXPECT_TRUE(stick.pressed());
}

TEST_F(JoystickTest, HiddenStickStillSteers) {
    Joystick& stick = MakeStick();
    stick.SetVisible(false);
    Down({500, 500});
    Hold({500, 575});
    EXPECT_FALSE(stick.background->gameObject().activeSelf());
    EXPECT_NEAR(stick.Vertical(), 0.5f, 1e-4f);
    // Shown again in mid-press: the background appears at once, without a new touch.
    stick.SetVisible(true);
    EXPECT_TRUE(stick.background->gameObject().activeSelf());
}

TEST_F(JoystickTest, DeadZoneReadsSmallMovesAsCentred) {
    Joystick& stick = MakeStick();
    // A fraction of the radius. 20 / 150 = 0.13 is below it and reads as zero. 60 / 150 = 0.4 is
    // above it and comes through unchanged, not rescaled from the edge of the zone.
    stick.deadZone = 0.2f;
    Down({500, 500});
    Hold({520, 500});
    EXPECT_EQ(stick.Direction(), Vec2{});
    Hold({560, 500});
    EXPECT_NEAR(stick.Horizontal(), 0.4f, 1e-4f);
}

TEST_F(JoystickTest, ARestingStickStaysInViewAndReturnsToItsPlace) {
    Joystick& stick = MakeStick();
    stick.background->anchoredPosition = {0, -500};
    stick.showAtRest = true;
    loop.Step(1.0f / 60);
    RectTransform& bg = *stick.background;
    stick.Start();  // takes the rest place again after the move above
    EXPECT_TRUE(bg.gameObject().activeSelf());
    Down({200, 300});
    // Even a stick that stays in view jumps to the finger; the release below then puts it back at
    // its rest place, not where the finger left it.
    EXPECT_NEAR(bg.screenPosition().x, 200, 1e-3f);
    Up({200, 300});
    EXPECT_TRUE(bg.gameObject().activeSelf());
    EXPECT_EQ(bg.anchoredPosition, (Vec2{0, -500}));
}

}  // namespace
}  // namespace zb::test
