/*
 * Checks the timed tap game that ends a level, from the needle to the coins it pays. Taps raise a
 * value between 0 and 1 that sinks again over time; the value turns the needle and picks a
 * multiplier label, and the label decides how many coins fall. When the three-second countdown
 * ends, the gameplay screen opens, the coins drop, control returns and the level completes. Tests
 * often write the needle value directly and stop its sinking, so that a label can be checked
 * without counting taps. The start time outlives a closed screen until a Reset event.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "src/core/EventManager.h"
#include "src/core/GameStateManager.h"
#include "src/gameplay/enemies/gold/EnemyGold.h"
#include "src/gameplay/player/controller/PlayerController.h"
#include "src/ui/UIFacade.h"
#include "src/ui/hud/GameplayScreen.h"
#include "src/ui/screens/tap/TapMiniGameScreen.h"
#include "tests/gameplay/gold/FinaleStage.h"

namespace zb::test {
namespace {

class TapMiniGameTest : public FinaleStage {
protected:
    const std::string& Label() const { return tap->multiplierText->text; }
    std::string Countdown() const { return tap->timerText->text; }
    bool CountdownShown() const { return tap->timerGroup->activeSelf(); }
    // Angles may come back in the range 0 to 360, so those above 180 are shifted down: 318 becomes
    // -42, while 136 stays as it is.
    float NeedleDegrees() const {
        const Vec3 e = tap->speedometerArrow->transform().localRotation.EulerAngles();
        return e.z > 180 ? e.z - 360 : e.z;
    }
    /// The game open with the needle held where it is put (no sinking).
    void OpenHeld() {
        facade->OpenTapMiniGameScreen();
        tap->decreaseSpeed = 0;
        Frames(1);
    }
    /// Puts the needle at `position` and waits out the label's quiet time.
    void Hold(float position) {
        tap->interpolationValue = position;
        // The extra 0.05 s lets at least one frame run after the quiet time, which is when the
        // label may change.
        Seconds(TapMiniGameScreen::LabelChangeSeconds + 0.05);
    }
};

TEST_F(TapMiniGameTest, WithoutTapsTheLabelStaysX1AndFiveCoinsFall) {
    StartFinale();
    ASSERT_TRUE(tap->Opened());
    const double t0 = Now();
    std::vector<std::string> countdown{Countdown()};
    // The 4 s limit ends the loop if the gameplay screen fails to open; the check for 3.0 s below
    // then reports it.
    while (!hud->Opened() && Now() - t0 < 4) {
        Frames(1);
        // Records a text only when it differs from the last one, so the list holds the order of
        // the numbers and not one entry per frame.
        if (countdown.back() != Countdown()) countdown.push_back(Countdown());
        EXPECT_EQ(Label(), "x1");
    }
    EXPECT_EQ(countdown, (std::vector<std::string>{"3", "2", "1", "0"}));
    EXPECT_NEAR(Now() - t0, 3.0, 0.02);
    EXPECT_EQ(tap->CurrentIndex(), 0);
    Seconds(1.1);
    EXPECT_EQ(CoinsOut(), 5);
}

TEST_F(TapMiniGameTest, TheNeedlePositionPicksTheLabel) {
    struct Case {
        float position;
        const char* label;
    };
    // Each range runs up to (not including) its bound; "x10" from 0.75.
    const Case cases[] = {{0.1f, "x1"},  {0.19f, "x1"}, {0.2f, "x2"},  {0.29f, "x2"},  {0.3f, "x3"},
                          {0.45f, "x4"}, {0.6f, "x5"},  {0.74f, "x5"}, {0.75f, "x10"}, {0.89f, "x10"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        // The Reset gives each case a fresh countdown. A hold lasts about 0.3 s, so ten cases on
        // one start time would use up the three seconds before the last was checked.
        EventManager::Raise(EventName::Reset);
        OpenHeld();
        EXPECT_EQ(Label(), "x1") << "every opening starts at x1";
        Hold(c.position);
        EXPECT_EQ(Label(), c.label);
        const int i = tap->CurrentIndex();
        EXPECT_EQ(TapMiniGameScreen::multiplierTexts[static_cast<size_t>(i)], std::string(c.label));
        EXPECT_EQ(tap->multiplierText->color, tap->colors[static_cast<size_t>(i)]);
        // The label grows with its index: x1 has index 0 and scale 1, x10 has index 5 and scale 1
        // + 0.25 * 5 / 6, about 1.208.
        EXPECT_NEAR(tap->multiplierText->transform().localScale.x, 1.0f + 0.25f * i / 6.0f, 1e-5f);
        EXPECT_EQ(tap->currentIncreaseSpeed, tap->increaseSpeedData[static_cast<size_t>(i)]);
    }
}

TEST_F(TapMiniGameTest, AtNineTenthsOrMoreTheLabelStaysWhatItWas) {
    // Two starting points show that the top does not stand for a label of its own: 0.5 gives x4
    // and 0.8 gives x10, and each must survive both 0.9 and 1.0.
    for (float from : {0.5f, 0.8f}) {
        SCOPED_TRACE(from);
        EventManager::Raise(EventName::Reset);
        OpenHeld();
        Hold(from);
        const std::string before = Label();
        for (float top : {0.9f, 1.0f}) {
            Hold(top);
            EXPECT_EQ(Label(), before);
        }
    }
}

TEST_F(TapMiniGameTest, TwoRangesCrossedWithinAQuarterSecondChangeTheLabelOnceToTheLaterOne) {
    OpenHeld();
    // Waits out the quiet time that follows the opening, so the move to x2 shows on the very next
    // frame and gives an exact start for the timing.
    Seconds(0.3);
    tap->interpolationValue = 0.25f;  // x2
    Frames(1);
    ASSERT_EQ(Label(), "x2");
    const double changed = Now();
    tap->interpolationValue = 0.35f;  // x3, too soon
    Seconds(0.1);
    tap->interpolationValue = 0.5f;  // x4, still too soon
    std::vector<std::string> shown{Label()};
    while (Now() - changed < 0.4) {
        Frames(1);
        // Only changes get past this line, so the time limits below apply to the single frame in
        // which the label switches. By then the needle is at 0.5, so x3 is skipped.
        if (shown.back() == Label()) continue;
        shown.push_back(Label());
        // The first frame past the quiet time.
        EXPECT_GT(Now() - changed, TapMiniGameScreen::LabelChangeSeconds);
        EXPECT_LT(Now() - changed, TapMiniGameScreen::LabelChangeSeconds + 0.02);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"x2", "x4"}));
}

TEST_F(TapMiniGameTest, TapsPushTheNeedleWhichSinksBackAndTurnsFrom136ToMinus42) {
    tap->Tap();
    EXPECT_EQ(Pulses("EndGameClick"), 0) << "a closed game takes no taps";
    facade->OpenTapMiniGameScreen();
    Frames(1);
    EXPECT_NEAR(NeedleDegrees(), 136.0f, 0.01f);
    tap->Tap();
    // A finger landing anywhere on the lower screen taps at once, without waiting for its lift.
    ui.ProcessTouch(true, true, false, {700, 300});
    ui.ProcessTouch(false, true, false, {700, 300});
    // Each tap adds increaseSpeedData[0] / divider while the label is x1. Two taps count here, one
    // by call and one by touch; the one made before opening added nothing.
    EXPECT_NEAR(tap->interpolationValue, 2 * tap->increaseSpeedData[0] / tap->divider, 1e-5f);
    EXPECT_EQ(Pulses("EndGameClick"), 2);
    Seconds(0.5);
    // Sinks by 0.1 a second of game time.
    EXPECT_NEAR(tap->interpolationValue, 2 * tap->increaseSpeedData[0] / tap->divider - 0.05f, 0.003f);
    // Many more taps than needed, to show that the value stops at exactly 1 and the needle cannot
    // turn past its end.
    for (int i = 0; i < 40; ++i) tap->Tap();
    EXPECT_EQ(tap->interpolationValue, 1.0f) << "clamped at the top";
    Frames(1);
    EXPECT_NEAR(NeedleDegrees(), -42.0f, 0.01f);
    tap->interpolationValue = 0.5f;
    Frames(1);
    // The full turn is 136 - (-42) = 178 degrees, so half way is 136 - 89 = 47.
    EXPECT_NEAR(NeedleDegrees(), 47.0f, 0.05f) << "half way, through the top of the dial";
}

TEST_F(TapMiniGameTest, ReopeningBeforeAResetKeepsTheStartTime) {
    facade->OpenTapMiniGameScreen();
    const double t0 = Now();
    Frames(1);
    EXPECT_TRUE(CountdownShown());
    EXPECT_EQ(Countdown(), "3");
    Seconds(1.2);
    facade->OpenGameplayScreen();
    Seconds(0.5);
    facade->OpenTapMiniGameScreen();
    Frames(1);
    // The countdown rounds up: 1.2 s open plus 0.5 s away leaves 1.3 s, shown as 2. Had the time
    // restarted, it would show 3.
    EXPECT_EQ(Countdown(), "2") << "1.7 s after the first opening";
    // Waits are worked out from the first opening, so the frames already run do not add up to an
    // error in the narrow check around 3 s.
    Seconds(t0 + 2.98 - Now());
    EXPECT_TRUE(tap->Opened());
    Seconds(0.05);
    EXPECT_FALSE(tap->Opened()) << "three seconds after the first opening";

    EventManager::Raise(EventName::Reset);
    EXPECT_FALSE(CountdownShown());
    facade->OpenTapMiniGameScreen();
    const double t1 = Now();
    Frames(1);
    EXPECT_EQ(Countdown(), "3") << "after a Reset the time starts again";
    Seconds(t1 + 2.9 - Now());
    EXPECT_TRUE(tap->Opened());
}

TEST_F(TapMiniGameTest, TheFinishThrowsTheCoinsThenGivesControlBackThenCompletesTheLevel) {
    StartFinale();
    ASSERT_FALSE(hero->enabled());
    tap->decreaseSpeed = 0;
    tap->interpolationValue = 0.8f;  // x10
    // Gives the label time to reach x10 before the countdown ends, since the payout follows the
    // label.
    Seconds(0.5);
    ASSERT_EQ(Label(), "x10");
    while (!hud->Opened()) Frames(1);
    // The finish is timed from the frame in which the gameplay screen opens. Checks at 3.95 and
    // 4.05 s bracket the return of control, and checks at 6.95 and 7.05 s bracket the end of the
    // level.
    const double t0 = Now();
    EXPECT_FALSE(tap->Opened());
    EXPECT_TRUE(tap->completing());
    EXPECT_GE(CoinsOut(), 1) << "the coins start with the gameplay screen";
    Seconds(1.0);
    EXPECT_EQ(CoinsOut(), 50);
    Seconds(t0 + 3.95 - Now());
    EXPECT_FALSE(hero->enabled());
    Seconds(0.1);
    EXPECT_TRUE(hero->enabled()) << "control is back 4 s after the coins";
    Seconds(t0 + 6.95 - Now());
    EXPECT_EQ(gameState->CurrentGameState(), GameState::Gameplay);
    Seconds(0.1);
    EXPECT_EQ(gameState->CurrentGameState(), GameState::LevelComplete)
        << "and the level is complete 3 s later";
    EXPECT_EQ(Count(EventName::LevelComplete), 1);
    EXPECT_FALSE(tap->completing());
}

TEST_F(TapMiniGameTest, AResetDropsAFinishStillRunning) {
    StartFinale();
    // The countdown ends at 3 s, so this stops about half a second into the finish, with its later
    // steps still waiting.
    Seconds(3.5);
    ASSERT_TRUE(hud->Opened());
    EventManager::Raise(EventName::Reset);  // the level is left for another
    EXPECT_FALSE(tap->completing());
    gameState->SetGameState(GameState::Gameplay);
    Seconds(5);
    EXPECT_EQ(gameState->CurrentGameState(), GameState::Gameplay);
    EXPECT_EQ(Count(EventName::LevelComplete), 0);
}

TEST(TapMiniGameCoins, EachFinalLabelHasItsCoins) {
    // The offset of one makes room for index -1: index 5, the x10 label, reads expected[6], which
    // is 50. The outer indexes -1 and 6 pay 5, the same as x1.
    const int expected[] = {5, 5, 7, 10, 12, 15, 50, 5};  // indexes -1 .. 6
    for (int i = -1; i <= 6; ++i) EXPECT_EQ(TapMiniGameScreen::CoinsFor(i), expected[i + 1]) << i;
}

}  // namespace
}  // namespace zb::test
