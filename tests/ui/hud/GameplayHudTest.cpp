/*
 * Checks the gameplay HUD: the level timer, the stage icons, closing on reset, labels that face
 * the camera and the move hint. Each test starts with the level loaded, the state set to Gameplay
 * and the gameplay screen open, then drives the HUD by direct calls, events or fed touches. The
 * timer is a routine started on the level's object, so its life is tied to that object, while its
 * text and its effect on the game state belong to the HUD.
 */
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/ui/hud/BilbordUI.h"
#include "src/ui/hud/LevelProgressUI.h"
#include "src/ui/hud/LevelStageUI.h"
#include "src/ui/hud/MoveHint.h"
#include "tests/ui/hud/HudFixture.h"

namespace zb::test {
namespace {

/// Stands for the bonus level: the level timer runs on its object.
struct BonusLevelStandIn : Component {};

class GameplayHudTest : public HudFixture {
protected:
    // Created in SetUp and owned by the game scene; one test destroys its object, after which this
    // pointer must not be used.
    BonusLevelStandIn* level = nullptr;

    void SetUp() override {
        Build();
        Raise(EventName::LevelLoaded);
        gameState->SetGameState(GameState::Gameplay);
        facade->OpenGameplayScreen();
        level = &game.CreateGameObject("BonusLevel").AddComponent<BonusLevelStandIn>();
        Frames(1);
    }

    bool TimerShown() const { return hud->Timer->activeSelf(); }
    const std::string& TimerText() const { return hud->TimerText->text; }
    Color TimerColor() const { return hud->TimerText->color; }
    // One flag per layout. A layout for n stages sits at index n - 1, so three stages give {false,
    // false, true, false}.
    std::vector<bool> LayoutsShown() const {
        std::vector<bool> out;
        for (const Ref<LevelStageUI>& layout : hud->LevelProgressUI->_levelStagesUI)
            out.push_back(layout->gameObject().activeSelf());
        return out;
    }
    static std::vector<bool> Shown(const std::vector<Ref<Image>>& icons) {
        std::vector<bool> out;
        for (const Ref<Image>& icon : icons) out.push_back(icon->gameObject().activeSelf());
        return out;
    }
};

TEST_F(GameplayHudTest, TheLevelTimerCountsDownOneSecondEachThenCompletesTheLevel) {
    // With 3 the countdown is red throughout; with 7 it also covers the white seconds, 7 and 6.
    for (int time : {3, 7}) {
        SCOPED_TRACE(time);
        hud->LevelProgressUI->SetActiveStageUI(2);
        // The previous pass left the state at LevelComplete, so it must return to Gameplay before
        // the next timer. The stage layout is opened again too, so that its hiding by the timer
        // can be seen.
        gameState->SetGameState(GameState::Gameplay);
        const double t0 = Now();
        level->StartRoutine(hud->SetLevelTimer(time));
        EXPECT_TRUE(TimerShown());
        EXPECT_EQ(LayoutsShown(), (std::vector<bool>{false, false, false, false}));
        for (int shown = time; shown >= 1; --shown) {
            // Waits up to a moment measured from t0, so frame rounding does not build up over the
            // countdown. With time 7 and shown 5, that moment is t0 + 2.5 s.
            Seconds(t0 + (time - shown) + 0.5 - Now());  // mid-second, at the top of the pulse
            EXPECT_EQ(TimerText(), std::to_string(shown));
            if (shown <= 5)
                EXPECT_LT(TimerColor().g, 0.3f) << "red over the last five seconds";
            else
                EXPECT_EQ(TimerColor(), Color::White());
            EXPECT_GT(hud->TimerText->transform().localScale.x, 1.1f);
        }
        // Stops just short of the end to prove that the level is not completed early; the 0.1 s
        // that follows crosses it.
        Seconds(t0 + time - 0.05 - Now());
        EXPECT_EQ(gameState->CurrentGameState(), GameState::Gameplay);
        Seconds(0.1);
        EXPECT_EQ(gameState->CurrentGameState(), GameState::LevelComplete);
        EXPECT_FALSE(TimerShown());
        EXPECT_NEAR(TimerColor().g, 0.4f, 0.02f);  // the last tint stays
        Seconds(1);
    }
}

TEST_F(GameplayHudTest, ATimerOfZeroCompletesTheLevelAtOnce) {
    // No frame is stepped before the checks, so the routine has to reach its end inside
    // StartRoutine.
    level->StartRoutine(hud->SetLevelTimer(0));
    EXPECT_EQ(gameState->CurrentGameState(), GameState::LevelComplete);
    EXPECT_FALSE(TimerShown());
}

TEST_F(GameplayHudTest, TheTimerEndsWithTheLevelItRunsOn) {
    level->StartRoutine(hud->SetLevelTimer(3));
    Seconds(1.5);
    // The timer has half its time left here. The 3 s that follow would be enough to finish it, so
    // a state still at Gameplay shows that the routine stopped with its object.
    game.Destroy(level->gameObject());
    Seconds(3);
    EXPECT_EQ(gameState->CurrentGameState(), GameState::Gameplay);
    Raise(EventName::LevelLoaded);  // the next level hides it
    EXPECT_FALSE(TimerShown());
}

TEST_F(GameplayHudTest, StagesAreCrossedOutInOrderUntilTheNextLevelLoads) {
    LevelProgressUI& progress = *hud->LevelProgressUI;
    progress.SetActiveStageUI(3);
    EXPECT_EQ(LayoutsShown(), (std::vector<bool>{false, false, true, false}));
    LevelStageUI& layout = *progress._levelStagesUI[2];
    progress.UnlockNextStage();
    progress.UnlockNextStage();
    EXPECT_EQ(Shown(layout._stageIconsEnable), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(Shown(layout._stageIconsDisable), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(Shown(layout._crossIcons), (std::vector<bool>{true, true, false}));

    Raise(EventName::LevelLoaded);
    EXPECT_EQ(Shown(layout._stageIconsEnable), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(Shown(layout._crossIcons), (std::vector<bool>{false, false, false}));
    // After the reload the count starts again from the first stage: one unlock crosses out the
    // first icon, not the third.
    progress.SetActiveStageUI(3);
    progress.UnlockNextStage();
    EXPECT_EQ(Shown(layout._crossIcons), (std::vector<bool>{true, false, false}));

    // Clearing more stages than the layout has, or asking for a layout that does not exist,
    // changes nothing else.
    progress.UnlockNextStage();
    progress.UnlockNextStage();
    // The fourth unlock on a layout of three stages; the extra one must not run past the icon
    // lists.
    progress.UnlockNextStage();
    EXPECT_EQ(Shown(layout._crossIcons), (std::vector<bool>{true, true, true}));
    for (int count : {0, 5}) {
        progress.SetActiveStageUI(count);
        EXPECT_EQ(LayoutsShown(), (std::vector<bool>{false, false, false, false}));
        // No layout is active now, and the call has to cope with that.
        progress.UnlockNextStage();
    }
}

TEST_F(GameplayHudTest, ResetClosesTheHud) {
    ASSERT_TRUE(hud->Opened());
    Raise(EventName::Reset);
    EXPECT_FALSE(hud->Opened());
    // The screen counts as closed at once, but its canvas is checked only after time for the
    // closing to finish.
    Seconds(0.5);
    EXPECT_FALSE(hud->canvas->enabled());
}

TEST_F(GameplayHudTest, LabelsTurnToLookTheWayTheCameraLooks) {
    // A fresh scene object: the label takes the main camera when it wakes.
    GameObject& cameraObject = game.CreateGameObject("MainCamera");
    // The tag and the camera must be in place before CreateLabel, because the label looks for its
    // camera just once, on waking.
    cameraObject.tag = "MainCamera";
    cameraObject.AddComponent<Camera>();
    cameraObject.transform().SetEulerAngles({30, 40, 0});
    GameObject& anchor = game.CreateGameObject("Enemy");
    anchor.transform().localPosition = {3, 0, 8};
    BilbordUI& label = BilbordUI::CreateLabel(anchor.transform(), "3", {0, 2, 0});
    // The last angle looks straight down, where forward is parallel to the world's up axis and a
    // rotation built from those two has no defined roll. The 0.999 limit allows about 2.5 degrees
    // of error.
    for (Vec3 euler : {Vec3{30, 40, 0}, Vec3{-10, 200, 0}, Vec3{90, 0, 0}}) {
        cameraObject.transform().SetEulerAngles(euler);
        Frames(1);
        EXPECT_GT(Vec3::Dot(label.transform().forward(), cameraObject.transform().forward()), 0.999f);
    }
}

TEST_F(GameplayHudTest, TheMoveHintStaysThroughTapsAndGoesWithTheFirstDrag) {
    Input input;
    world.services().Bind<Input>(input);
    MoveHint* hint = hud->gameObject().GetComponentInChildren<MoveHint>(true);
    ASSERT_NE(hint, nullptr);
    // Down, move and up each get a frame of their own, and EndFrame closes that frame's input
    // before the next phase is fed.
    auto touch = [&](Vec2 down, Vec2 to) {
        input.FeedTouchDown(down);
        Frames(1);
        input.EndFrame();
        input.FeedTouchMove(to);
        Frames(1);
        input.EndFrame();
        input.FeedTouchUp(to);
        Frames(1);
        input.EndFrame();
    };
    touch({300, 300}, {300, 300});
    touch({300, 300}, {320, 310});  // a wobble under the threshold
    EXPECT_TRUE(hint->gameObject().activeSelf());
    // A move of 90 pixels, against about 22 for the wobble above, so the drag threshold lies
    // between the two.
    touch({300, 300}, {390, 300});
    EXPECT_FALSE(hint->gameObject().activeSelf());
    EXPECT_TRUE(hint->dragged());
}

}  // namespace
}  // namespace zb::test
