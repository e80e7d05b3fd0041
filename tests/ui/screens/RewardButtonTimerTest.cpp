#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/World.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/ui/RewardButtonTimer.h"

namespace zb {
namespace {

/// A timer with a fill and a text, its listeners recording what they saw and when.
class TimerFixture : public ::testing::Test {
protected:
    World world;
    FrameLoop loop{world};
    Scene& scene = world.CreateScene("Game");
    GameObject& go = scene.CreateGameObject("Button");
    Image& fill = go.AddComponent<Image>();
    Text& text = go.AddComponent<Text>();
    RewardButtonTimer& timer = go.AddComponent<RewardButtonTimer>();
    std::vector<std::pair<int, double>> changes;  // value, scaled time
    std::vector<double> ends;

    TimerFixture() {
        timer.uiFillImage = &fill;
        timer.uiText = &text;
    }
    void Listen() {
        timer.OnChange([this](int v) { changes.emplace_back(v, world.time().time); })
            .OnEnd([this] { ends.push_back(world.time().time); });
    }
    void Seconds(double s) { loop.Run(static_cast<int>(s * 60 + 0.5), 1.0f / 60.0f); }
    std::vector<int> Values() const {
        std::vector<int> v;
        for (auto& c : changes) v.push_back(c.first);
        return v;
    }
};

TEST_F(TimerFixture, FiveToTwoShowsEachValueASecondApartThenEndsOnce) {
    Listen();
    timer.SetStartAndStopValue(5, 2).Begin();
    EXPECT_EQ(text.text, "x5");
    EXPECT_EQ(timer.RemainingDuration, 4);  // one less than what is shown
    Seconds(0.5);
    EXPECT_GT(fill.fillAmount, 0.3f);
    EXPECT_LT(fill.fillAmount, 0.7f);
    Seconds(6);
    EXPECT_EQ(Values(), (std::vector<int>{5, 4, 3, 2}));
    for (size_t i = 1; i < changes.size(); ++i) EXPECT_NEAR(changes[i].second - changes[i - 1].second, 1.0, 0.05);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_NEAR(ends[0] - changes[0].second, 4.0, 0.05);
    EXPECT_EQ(text.text, "x2");
    EXPECT_EQ(timer.RemainingDuration, 1);
    EXPECT_FALSE(timer.running());
    EXPECT_FALSE(timer.onTimerChangeAction);  // the end clears the listeners
}

TEST_F(TimerFixture, StartBelowStopEndsAtOnceShowingNothing) {
    Listen();
    text.text = "";
    timer.SetStartAndStopValue(1, 2).Begin();
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(ends.size(), 1u);
    EXPECT_EQ(text.text, "");
}

TEST_F(TimerFixture, ShowsTheValueModuloSixty) {
    timer.UpdateUI(65);
    EXPECT_EQ(text.text, "x5");
}

TEST_F(TimerFixture, TimeScaleZeroAndPauseBothHoldTheCountdown) {
    Listen();
    bool pausedSeen = false;
    timer.OnPause([&](bool p) { pausedSeen = p; });
    timer.SetStartAndStopValue(5, 2).Begin();
    world.time().timeScale = 0;
    Seconds(3);
    EXPECT_EQ(Values(), std::vector<int>{5});
    world.time().timeScale = 1;
    Seconds(1.05);
    EXPECT_EQ(Values(), (std::vector<int>{5, 4}));
    timer.SetPaused(true);
    EXPECT_TRUE(pausedSeen);
    Seconds(3);
    EXPECT_EQ(Values(), (std::vector<int>{5, 4}));
    EXPECT_EQ(timer.RemainingDuration, 3);
    timer.SetPaused(false);
    Seconds(3);
    EXPECT_EQ(Values(), (std::vector<int>{5, 4, 3, 2}));
    EXPECT_EQ(ends.size(), 1u);
}

TEST_F(TimerFixture, BeginAgainRestartsFromTheRemainingValue) {
    Listen();
    timer.SetStartAndStopValue(5, 2).Begin();
    Seconds(1.05);
    timer.Begin();  // running: no second routine, the count goes on from 3
    Seconds(0.1);
    EXPECT_EQ(Values(), (std::vector<int>{5, 4, 3}));
    Seconds(2);
    EXPECT_EQ(Values(), (std::vector<int>{5, 4, 3, 2}));
}

}  // namespace
}  // namespace zb
