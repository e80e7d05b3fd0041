#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "engine/time/FrameLoop.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/PointerEventData.h"
#include "src/core/EventManager.h"
#include "src/ui/BaseMenuScreen.h"
#include "src/ui/ButtonAnimationController.h"
#include "src/ui/UIAnimationSequence.h"
#include "src/ui/UIFade.h"
#include "src/ui/UIScale.h"

namespace zb {
namespace {

struct CountingScreen : BaseMenuScreen {
    int resets = 0;
    void Reset() override { ++resets; }
};

enum class State { Hidden, Shown, Closing };

/// Screens with recorded open and close lists in a world stepped at 1/60 s, with tweens.
class ScreenFramework : public ::testing::Test {
protected:
    World world;
    FrameLoop loop{world};
    TweenManager tweens{world.time()};
    Scene& scene = world.CreateScene("Game");
    std::vector<std::pair<std::string, double>> fired;  // callback name, scaled time

    ScreenFramework() {
        EventManager::Reset();
        tweens.Install(world, loop);
    }
    ~ScreenFramework() override {
        world.UnloadScene(scene);
        EventManager::Reset();
    }

    std::function<void()> Record(const std::string& name) {
        return [this, name] { fired.emplace_back(name, world.time().time); };
    }

    /// A screen starting hidden; `closeDelays` empty with `withSequence` gives an empty close list.
    CountingScreen& MakeScreen(std::vector<float> closeDelays, bool withSequence = true,
                               std::vector<float> openDelays = {0.0f}) {
        return *scene
                    .Instantiate("Screen",
                                 [&](GameObject& go) {
                                     go.AddComponent<Canvas>().SetEnabled(false);
                                     go.AddComponent<GraphicRaycaster>().SetEnabled(false);
                                     if (withSequence) {
                                         auto& seq = go.AddComponent<UIAnimationSequence>();
                                         for (size_t i = 0; i < openDelays.size(); ++i)
                                             seq.openSequence.push_back(
                                                 {{Record("open" + std::to_string(i))}, openDelays[i]});
                                         for (size_t i = 0; i < closeDelays.size(); ++i)
                                             seq.closeSequence.push_back(
                                                 {{Record("close" + std::to_string(i))}, closeDelays[i]});
                                     }
                                     go.AddComponent<CountingScreen>();
                                 })
                    .GetComponent<CountingScreen>();
    }

    static State StateOf(const BaseMenuScreen& s) {
        const bool drawn = s.canvas->enabled(), touched = s.graphicRaycaster->enabled();
        EXPECT_FALSE(touched && !drawn) << "touches without drawing is no state of a screen";
        return !drawn ? State::Hidden : touched ? State::Shown : State::Closing;
    }
    void Frames(int n) { loop.Run(n, 1.0f / 60.0f); }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    double FiredAt(const std::string& name) const {
        for (auto& [n, t] : fired)
            if (n == name) return t;
        return -1;
    }
    int FiredCount(const std::string& name) const {
        int c = 0;
        for (auto& [n, t] : fired) c += n == name;
        return c;
    }
};

// The three states and every transition between them, frame by frame.
TEST_F(ScreenFramework, ScreensMoveThroughHiddenShownAndClosing) {
    struct Case {
        const char* name;
        std::vector<float> closeDelays;
        bool withSequence;
        bool fastClose;
        State rightAfterClose;
        State afterOneSecond;
    };
    const Case cases[] = {
        {"close list", {0.2f, 0.3f}, true, false, State::Closing, State::Hidden},
        {"empty close list", {}, true, false, State::Hidden, State::Hidden},
        {"fast close", {0.2f, 0.3f}, true, true, State::Hidden, State::Hidden},
        {"no sequence at all", {}, false, false, State::Hidden, State::Hidden},
        {"no sequence, fast close", {}, false, true, State::Hidden, State::Hidden},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CountingScreen& s = MakeScreen(c.closeDelays, c.withSequence);
        EXPECT_EQ(StateOf(s), State::Hidden);
        EXPECT_EQ(s.HasAnimationSequence(), c.withSequence);
        s.Open();
        EXPECT_EQ(StateOf(s), State::Shown);
        EXPECT_TRUE(s.Opened());
        Frames(2);
        if (c.fastClose)
            s.Close(true);
        else
            s.Close();
        EXPECT_EQ(StateOf(s), c.rightAfterClose);
        EXPECT_FALSE(s.Opened());
        Seconds(1);
        EXPECT_EQ(StateOf(s), c.afterOneSecond);
        // From any state, Open shows the screen again at once.
        s.Open();
        EXPECT_EQ(StateOf(s), State::Shown);
    }
}

TEST_F(ScreenFramework, CloseListDelaysAddUpAndTheDrawingGoesAfterTheirSumAndATail) {
    CountingScreen& s = MakeScreen({0.2f, 0.3f});
    s.Open();
    Frames(1);
    const double closedAt = world.time().time;
    s.Close();
    EXPECT_FALSE(s.graphicRaycaster->enabled());  // input off from the first frame
    Seconds(0.8f);
    EXPECT_EQ(StateOf(s), State::Closing);
    Seconds(0.1f);
    EXPECT_EQ(StateOf(s), State::Hidden);
    EXPECT_NEAR(FiredAt("close0") - closedAt, 0.2, 1.5 / 60);
    EXPECT_NEAR(FiredAt("close1") - closedAt, 0.5, 1.5 / 60);
}

TEST_F(ScreenFramework, OpenDuringTheCloseWaitKeepsTheScreenShown) {
    CountingScreen& s = MakeScreen({0.2f, 0.3f});
    s.Open();
    Frames(1);
    s.Close();
    Seconds(0.4f);
    s.Open();
    Seconds(1.0f);  // well past where the old wait would have hidden it
    EXPECT_EQ(StateOf(s), State::Shown);
    EXPECT_EQ(FiredCount("close1"), 0);  // the open stopped the close list too
    EXPECT_EQ(FiredCount("open0"), 2);   // and restarted the open list
}

TEST_F(ScreenFramework, FastCloseHidesAtOnceWhileTheCloseListStillPlays) {
    CountingScreen& s = MakeScreen({0.2f, 0.3f});
    s.Open();
    Frames(1);
    s.Close(true);
    EXPECT_EQ(StateOf(s), State::Hidden);
    Seconds(0.6f);
    EXPECT_EQ(FiredCount("close0"), 1);
    EXPECT_EQ(FiredCount("close1"), 1);
}

TEST_F(ScreenFramework, ClosingAHiddenScreenReplaysItsListButChangesNothing) {
    CountingScreen& s = MakeScreen({0.1f});
    s.Close();
    EXPECT_EQ(StateOf(s), State::Hidden);
    Seconds(0.6f);
    EXPECT_EQ(FiredCount("close0"), 1);
    EXPECT_EQ(StateOf(s), State::Hidden);
}

TEST_F(ScreenFramework, AZeroDelayWaitsAFrameAndOpenStopsARunningCloseList) {
    CountingScreen& s = MakeScreen({0.0f, 0.5f}, true, {0.0f, 0.1f});
    s.Open();
    EXPECT_EQ(FiredCount("open0"), 0);  // a delay of 0 still waits for the next frame
    Frames(1);
    EXPECT_EQ(FiredCount("open0"), 1);
    Seconds(0.2f);
    EXPECT_EQ(FiredCount("open1"), 1);
    s.Close();
    Frames(2);
    EXPECT_EQ(FiredCount("close0"), 1);
    s.Open();
    Seconds(1);
    EXPECT_EQ(FiredCount("close1"), 0);
    ASSERT_NE(s.uiAnimationSequence.get(), nullptr);
    EXPECT_TRUE(s.uiAnimationSequence->HasCloseSequence());
    EXPECT_FLOAT_EQ(s.uiAnimationSequence->CloseSequenceDelay(), 0.5f);
}

TEST_F(ScreenFramework, ResetReachesTheMostDerivedOverrideWhileTheScreenIsHidden) {
    CountingScreen& s = MakeScreen({});
    EXPECT_EQ(s.ClassName(), "CountingScreen");
    EventManager::Raise(EventName::Reset);
    EXPECT_EQ(s.resets, 1);
    s.Open();
    s.Close();
    EventManager::Raise(EventName::Reset);
    EXPECT_EQ(s.resets, 2);
}

TEST_F(ScreenFramework, FadePlaysToItsShownOpacityAndHidesInHalfTheTime) {
    GameObject& go = scene.Instantiate("Faded", [](GameObject& root) {
        root.AddComponent<CanvasGroup>();
        auto& f = root.AddComponent<UIFade>();
        f.ease = Ease::Linear;
        f.duration = 0.4f;
        f.fadeTo = 0.8f;
    });
    auto& group = *go.GetComponent<CanvasGroup>();
    auto& fade = *go.GetComponent<UIFade>();
    EXPECT_FLOAT_EQ(group.alpha, 0.0f);  // snapped to fadeFrom when it woke
    fade.Play();
    Seconds(0.2f);
    EXPECT_NEAR(group.alpha, 0.4f, 0.05f);
    fade.Hide();  // completes the running fade first, then fades out over 0.2 s
    Frames(1);
    EXPECT_GT(group.alpha, 0.7f);
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(group.alpha, 0.0f);
    fade.Play();
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(group.alpha, 0.8f);
}

TEST_F(ScreenFramework, ScaleHidesToNothingAndPlaysBackFromItsStartScale) {
    GameObject& go = scene.Instantiate("Popped", [](GameObject& root) {
        auto& s = root.AddComponent<UIScale>();
        s.useThisTransform = true;
        s.scaleFrom = {0.5f, 0.5f, 0.5f};
    });
    auto& scale = *go.GetComponent<UIScale>();
    Vec3& local = go.transform().localScale;
    EXPECT_FLOAT_EQ(local.x, 0.5f);
    scale.Play();
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(local.x, 1.0f);
    scale.Hide();
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(local.x, 0.0f);  // zero, not scaleFrom
    scale.Play();
    EXPECT_FLOAT_EQ(local.x, 0.5f);  // snaps back to scaleFrom before growing
}

TEST_F(ScreenFramework, PressedButtonsShrinkAndSpringBackOnlyWhileInteractable) {
    GameObject& go = scene.Instantiate("Button", [](GameObject& root) {
        root.AddComponent<Button>();
        root.AddComponent<ButtonAnimationController>();
    });
    auto& button = *go.GetComponent<Button>();
    auto& press = *go.GetComponent<ButtonAnimationController>();
    Vec3& local = go.transform().localScale;
    PointerEventData e{};
    auto settle = [&] { Seconds(0.3f); };

    button.onPointerDown.Invoke(e);
    settle();
    EXPECT_TRUE(press.pressed());
    EXPECT_FLOAT_EQ(local.x, 0.9f);
    button.onPointerExit.Invoke(e);  // slid off: normal look, still pressed
    settle();
    EXPECT_FLOAT_EQ(local.x, 1.0f);
    EXPECT_TRUE(press.pressed());
    button.onPointerEnter.Invoke(e);  // back on
    settle();
    EXPECT_FLOAT_EQ(local.x, 0.9f);

    button.interactable = false;
    button.onPointerUp.Invoke(e);
    settle();
    EXPECT_FLOAT_EQ(local.x, 0.9f);  // keeps the pressed look while not interactable
    button.interactable = true;
    button.onPointerUp.Invoke(e);
    settle();
    EXPECT_FALSE(press.pressed());
    EXPECT_FLOAT_EQ(local.x, 1.0f);
    button.onPointerEnter.Invoke(e);  // entering without a press changes nothing
    settle();
    EXPECT_FLOAT_EQ(local.x, 1.0f);
}

}  // namespace
}  // namespace zb
