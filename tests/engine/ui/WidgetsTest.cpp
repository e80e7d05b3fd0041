/*
 * Builds small widget trees on the 1080 by 1920 canvas of the shared scene and checks the slider,
 * the picker wheel and the off-screen indicator from outside. Input arrives as touches or direct
 * calls, and time advances through fixed 1/60 s steps of the frame loop, so eased spins and
 * per-frame refreshes run the way they do in a frame. Results are read back from three places: the
 * widget's own state, the callbacks it raised, and the rectangles it moved. The indicator tests
 * replace the camera with small projectors, which makes the expected pixels computable by hand.
 */
#include <cmath>
#include <map>

#include "engine/text/Concat.h"
#include "engine/ui/IScreenProjector.h"
#include "engine/ui/OffScreenIndicator.h"
#include "engine/ui/PickerWheel.h"
#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiTestScene.h"

namespace zb::test {
namespace {

class WidgetsTest : public UiTestScene {
protected:
    // Rounding rather than truncating keeps a float product just below a whole number from losing
    // a frame: Run(1.1f) is 66 steps.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) loop.Step(1.0f / 60);
    }
};

// The track is 400 wide and centred, so a press at -100 lies 100 units from its left end: 100 /
// 400 of the range 0 to 10 is 2.5. The fill is checked through its right anchor, which holds the
// value as a fraction of the range.
TEST_F(WidgetsTest, SliderFollowsTheFingerAndDrivesItsFill) {
    GameObject& canvas = MakeCanvas("Canvas");
    Image& track = MakeImage(canvas, "Track", {0, 0}, {400, 40});
    auto& slider = track.gameObject().AddComponent<Slider>();
    Image& fill = MakeImage(track.gameObject(), "Fill", {0, 0}, {0, 0});
    slider.fillRect = &fill.rectTransform();
    slider.minValue = 0;
    slider.maxValue = 10;
    slider.wholeNumbers = true;
    std::vector<float> seen;
    slider.onValueChanged.AddListener([&](float v) { seen.push_back(v); });

    Down(Centre({-100, 0}));             // a quarter along
    EXPECT_FLOAT_EQ(slider.value(), 3);  // 2.5 rounds to a whole number
    Hold(Centre({500, 0}));              // past the end clamps
    EXPECT_FLOAT_EQ(slider.value(), 10);
    Up(Centre({500, 0}));
    // Two entries for three touch calls: the release at the same point as the hold does not notify
    // again.
    EXPECT_EQ(seen, (std::vector<float>{3, 10}));
    EXPECT_FLOAT_EQ(fill.rectTransform().anchorMax().x, 1);
    slider.SetValue(5, false);
    EXPECT_FLOAT_EQ(fill.rectTransform().anchorMax().x, 0.5f);
    EXPECT_EQ(seen.size(), 2u);  // a quiet set notifies no one
}

TEST_F(WidgetsTest, WheelLandsOnThePieceItPickedAndCallsBack) {
    GameObject& canvas = MakeCanvas("Canvas");
    Image& disc = MakeImage(canvas, "Wheel", {0, 0}, {600, 600});
    auto& wheel = disc.gameObject().AddComponent<PickerWheel>();
    for (int i = 0; i < 6; ++i) wheel.pieces.push_back({Concat("P", std::to_string(i)), i * 10, 1});
    wheel.spinDuration = 2;
    int starts = 0;
    std::vector<int> landed;
    wheel.SetStartCallback([&] { ++starts; });
    wheel.SetEndCallback([&](const PickerWheel::Piece& p) { landed.push_back(p.value); });

    int picked = wheel.SpinTo(4);
    // SpinTo returns the index of the piece, while the end callback receives the piece itself,
    // whose value here is index * 10.
    EXPECT_EQ(picked, 4);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(wheel.Spin(), -1);  // ignored while spinning
    Run(1);
    EXPECT_TRUE(landed.empty());
    // The two runs add up to 2.1 s, just past the 2 s spin; the check between them at 1 s shows
    // that the end callback waits for the landing.
    Run(1.1f);
    ASSERT_EQ(landed, (std::vector<int>{40}));
    EXPECT_FALSE(wheel.spinning());
    EXPECT_EQ(wheel.PieceAtPointer(), 4);
}

// Screens are built inactive: a wheel set up there, before it ever woke, builds its slices on
// its own rectangle and spins once the screen opens.
TEST_F(WidgetsTest, AWheelNeverWokenBuildsItsPiecesAndSpins) {
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& screen = scene.CreateGameObject("Screen", &canvas.transform());
    screen.AddComponent<RectTransform>().Stretch();
    // The parent is switched off before the wheel is added, so the wheel has not woken when
    // BuildPieces is called on it.
    screen.SetActive(false);
    Image& disc = MakeImage(screen, "Wheel", {0, 0}, {600, 600});
    auto& wheel = disc.gameObject().AddComponent<PickerWheel>();
    for (int i = 0; i < 4; ++i) wheel.pieces.push_back({Concat("P", std::to_string(i)), i, 1});
    wheel.BuildPieces(Sprite{});
    EXPECT_EQ(disc.transform().childCount(), 4u);
    EXPECT_EQ(wheel.PieceAtPointer(), 0);

    screen.SetActive(true);
    // With a zero duration the spin lands inside SpinTo itself, so the callback and the pointer
    // can be checked without stepping the loop.
    wheel.spinDuration = 0;
    std::vector<int> landed;
    wheel.SetEndCallback([&](const PickerWheel::Piece& p) { landed.push_back(p.value); });
    EXPECT_EQ(wheel.SpinTo(2), 2);
    EXPECT_EQ(landed, (std::vector<int>{2}));
    EXPECT_EQ(wheel.PieceAtPointer(), 2);
}

// The last number of a piece is its chance relative to the others: 0, 3 and 1 should give about 0,
// 300 and 100 of 400 spins. The bounds are loose because the draws are random, but a piece with
// chance 0 must not come up at all.
TEST_F(WidgetsTest, WheelPicksByChance) {
    GameObject& canvas = MakeCanvas("Canvas");
    Image& disc = MakeImage(canvas, "Wheel", {0, 0}, {600, 600});
    auto& wheel = disc.gameObject().AddComponent<PickerWheel>();
    wheel.pieces = {{"never", 0, 0}, {"often", 1, 3}, {"sometimes", 2, 1}};
    wheel.spinDuration = 0;
    std::map<int, int> counts;
    wheel.SetEndCallback([&](const PickerWheel::Piece& p) { ++counts[p.value]; });
    for (int i = 0; i < 400; ++i) wheel.Spin();
    EXPECT_EQ(counts[0], 0);
    EXPECT_GT(counts[1], counts[2] * 2);
    EXPECT_GT(counts[2], 40);
    // A full total also proves that no spin was refused as still running, since a zero duration
    // ends each one before the next call.
    EXPECT_EQ(counts[1] + counts[2], 400);
}

/// A projector that maps world x, y to pixels 1:1 and world z to depth.
class FlatProjector : public IScreenProjector {
public:
    Vec3 WorldToScreenPoint(const Vec3& w) const override { return {w.x, w.y, w.z}; }
};

// One target and the expected arrow. The angle is in degrees with 0 pointing up and positive
// turning left, so right is -90. Position and angle are not checked when the target is on screen.
struct IndicatorCase {
    const char* what;
    Vec3 target;
    bool onScreen;
    Vec2 position;
    float angle;
};

// The margin of 60 leaves an inset from 60 to 1020 across and 60 to 1860 up, and the arrow sits
// where the line from the centre (540, 960) to the target leaves it. The corner case goes along
// (-480, -900) and meets (60, 60) at 180 - atan(480 / 900), about 151.93 degrees. A target at
// negative depth projects mirrored, so one seen left of the centre must be shown on the right.
TEST_F(WidgetsTest, IndicatorSitsOnTheEdgeTowardAnOffScreenTarget) {
    const IndicatorCase cases[] = {
        {"visible", {500, 500, 10}, true, {}, 0},
        {"far right", {5000, 960, 10}, false, {1020, 960}, -90},
        {"far up", {540, 9000, 10}, false, {540, 1860}, 0},
        {"toward the inset corner", {540 - 480 * 20, 960 - 900 * 20, 10}, false, {60, 60}, 151.9275f},
        {"behind, seen left: points right", {100, 960, -10}, false, {1020, 960}, -90},
    };
    GameObject& canvas = MakeCanvas("Canvas");
    Image& arrow = MakeImage(canvas, "Arrow", {0, 0}, {80, 80});
    GameObject& holder = scene.CreateGameObject("Indicator", &canvas.transform());
    holder.AddComponent<RectTransform>();
    auto& ind = holder.AddComponent<OffScreenIndicator>();
    FlatProjector projector;
    ind.projector = &projector;
    ind.arrow = &arrow.rectTransform();
    ind.margin = 60;
    GameObject& target = scene.CreateGameObject("Target");
    ind.target = &target;
    for (const IndicatorCase& c : cases) {
        SCOPED_TRACE(c.what);
        target.transform().localPosition = c.target;
        ind.Refresh({1080, 1920});
        EXPECT_EQ(ind.targetOnScreen(), c.onScreen);
        EXPECT_EQ(arrow.gameObject().activeSelf(), !c.onScreen);
        if (c.onScreen) continue;
        EXPECT_NEAR(ind.indicatorPosition().x, c.position.x, 0.5f);
        EXPECT_NEAR(ind.indicatorPosition().y, c.position.y, 0.5f);
        // Comparing the remainder by 360 accepts any equivalent angle, such as 270 for -90.
        EXPECT_NEAR(std::remainder(ind.indicatorAngle() - c.angle, 360.0f), 0, 0.01f);
        Vec2 placed = arrow.rectTransform().screenPosition();
        EXPECT_NEAR(placed.x, c.position.x, 0.5f);
        EXPECT_NEAR(placed.y, c.position.y, 0.5f);
    }
}

// A camera that pans in the camera phase, after every LateUpdate, as the camera brain does.
class PanningProjector : public IScreenProjector {
public:
    float panX = 0;
    Vec3 WorldToScreenPoint(const Vec3& w) const override { return {w.x - panX, w.y, w.z}; }
};

TEST_F(WidgetsTest, IndicatorFollowsTheCameraOfTheFrameItIsDrawnIn) {
    GameObject& canvas = MakeCanvas("Canvas");
    Image& arrow = MakeImage(canvas, "Arrow", {0, 0}, {80, 80});
    GameObject& holder = scene.CreateGameObject("Indicator", &canvas.transform());
    holder.AddComponent<RectTransform>();
    auto& ind = holder.AddComponent<OffScreenIndicator>();
    PanningProjector projector;
    ind.projector = &projector;
    ind.arrow = &arrow.rectTransform();
    GameObject& target = scene.CreateGameObject("Target");
    target.transform().localPosition = {-2000, 960, 10};  // off the left edge
    ind.target = &target;
    // The shift moves the target to -2000 + 3500 = 1500, past the 1080 wide screen. An indicator
    // refreshed before the camera phase would still point left, with an x below the centre at 540.
    // The hook pans again on each step, so the test steps once.
    loop.AddHook(FrameLoop::Phase::Camera, [&] { projector.panX -= 3500; });  // now off the right edge
    loop.Step(1.0f / 60);
    EXPECT_FALSE(ind.targetOnScreen());
    EXPECT_GT(ind.indicatorPosition().x, 540);
    EXPECT_GT(arrow.rectTransform().screenPosition().x, 540);
}

}  // namespace
}  // namespace zb::test
