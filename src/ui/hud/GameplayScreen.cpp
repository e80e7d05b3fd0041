/*
 * Assembles the in-level HUD and runs the countdown of a bonus level. Build stacks the widgets
 * under the shell's content object and wires the fade and the stage row's pop into the open and
 * close lists. SetLevelTimer takes over the stage row's place, shows a number a second through
 * PulseTimer, then hides the timer and asks the game state manager for LevelComplete. The timer
 * panel is hidden again on LevelLoaded, whether or not a countdown reached its end.
 */
#include "src/ui/hud/GameplayScreen.h"

#include <functional>
#include <string>

#include "engine/inject/Container.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/core/EventManager.h"
#include "src/core/GameStateManager.h"
#include "src/ui/ScreenShell.h"
#include "src/ui/UIAnimationSequence.h"
#include "src/ui/UIFade.h"
#include "src/ui/UIScale.h"
#include "src/ui/hud/FloatingNumbers.h"
#include "src/ui/hud/LevelProgressController.h"
#include "src/ui/hud/LevelProgressUI.h"
#include "src/ui/hud/MoveHint.h"
#include "src/ui/kit/UiFactory.h"

namespace zb {
namespace {

constexpr float kStripY = -290;
constexpr float kStagesY = -470;
constexpr Color kTimerWhite = Color::White();
// A warning pulse moves through these two reds: the first while the number grows, the second while
// it shrinks back.
constexpr Color kTimerRedGrow{1, 0.2f, 0.2f, 1};
constexpr Color kTimerRedShrink{1, 0.4f, 0.39f, 1};

// The timer sits where the stage progress is: a bonus level has no stages to show.
void BuildTimer(UiFactory& ui, Transform& parent, GameplayScreen& screen) {
    const UiTheme& theme = ui.theme();
    Image& panel = ui.Panel("Timer", parent, UiFactory::kTop, {0, kStagesY}, {280, 150},
                            {theme.panel.r, theme.panel.g, theme.panel.b, 0.72f});
    panel.raycastTarget = false;
    screen.Timer = &panel.gameObject();
    Text& text =
        ui.Label("TimerText", panel.transform(), UiFactory::kCentre, {}, {240, 130}, "0", 104, theme.text);
    text.wrap = false;
    screen.TimerText = &text;
    // Stays hidden until SetLevelTimer shows it, since it would cover the stage row.
    panel.gameObject().SetActive(false);
}

}  // namespace

GameplayScreen& GameplayScreen::Build(UiFactory& ui, Transform& parent) {
    ScreenShell shell = ScreenShell::Build(ui, parent, "GameplayScreen");
    GameObject& go = shell.object;
    RectTransform& content = shell.content;
    UIFade& fade = shell.fade;
    UIAnimationSequence& sequence = shell.sequence;
    auto& screen = go.AddComponent<GameplayScreen>();
    screen.content = &content.gameObject();

    Transform& c = content.transform();
    // Creation order is drawing order here, so this layer must come before the widgets that have
    // to cover it.
    screen.worldLayer = &ui.Fill("WorldAnchored", c).gameObject();
    screen.floatingNumbers = &FloatingNumbers::Build(ui, c);
    screen.levelProgress = &LevelProgressController::Build(ui, c, UiFactory::kTop, {0, kStripY});
    zb::LevelProgressUI& stages = zb::LevelProgressUI::Build(ui, c, UiFactory::kTop, {0, kStagesY});
    screen.LevelProgressUI = &stages;
    // The stage row pops in as the HUD opens.
    auto& pop = stages.gameObject().AddComponent<UIScale>();
    pop.useThisTransform = true;
    pop.scaleFrom = {0.6f, 0.6f, 1};
    pop.duration = 0.4f;
    BuildTimer(ui, c, screen);
    MoveHint::Build(ui, c);

    Ref<UIFade> f = &fade;
    Ref<UIScale> p = &pop;
    // Fade and pop share one entry so they run together. The close list holds the fade alone: the
    // row does not shrink on the way out.
    sequence.openSequence = {{{PlayOf(f), PlayOf(p)}, 0.0f}};
    sequence.closeSequence = {{{HideOf(f)}, 0.0f}};
    return screen;
}

void GameplayScreen::Construct(GameStateManager& gameStateManager) {
    _gameStateManager = &gameStateManager;
}

void GameplayScreen::Inject(const Container& container) {
    Construct(container.Resolve<GameStateManager>());
}

void GameplayScreen::Awake() {
    BaseMenuScreen::Awake();
    EventManager::Subscribe(EventName::LevelLoaded, this, &GameplayScreen::HideTimer);
}

void GameplayScreen::Reset() {
    Close();
}

void GameplayScreen::HideTimer() {
    if (Timer) Timer->SetActive(false);
}

// With `time` 3 the label shows 3, 2 and 1 for a second each, then the level completes. A `time`
// of zero or less completes it at once, without a wait.
Routine GameplayScreen::SetLevelTimer(int time) {
    // Started on the bonus level's object: make sure this screen is still there after each wait.
    Ref<GameplayScreen> self = this;
    if (LevelProgressUI) LevelProgressUI->HideLevelProgressUI();
    // An earlier countdown may have left the label in a warning red.
    if (TimerText) TimerText->color = kTimerWhite;
    if (Timer) Timer->SetActive(true);
    for (int i = time;; --i) {
        // Tested before the text is written, so the countdown never shows 0.
        if (i <= 0) {
            HideTimer();
            if (_gameStateManager) _gameStateManager->SetGameState(GameState::LevelComplete);
            co_return;
        }
        if (TimerText) TimerText->text = std::to_string(i);
        PulseTimer(i <= TimerWarning);
        co_await Wait(1.0f);
        if (!self) co_return;
    }
}

void GameplayScreen::PulseTimer(bool warning) {
    Text* text = TimerText.get();
    // Without a tween manager the numbers still count down; they just do not pulse.
    auto* tweens = world().services().TryResolve<TweenManager>();
    if (!text || !tweens) return;
    GameObject& go = text->gameObject();
    // The previous pulse must end first, or two sequences would drive the same scale and colour.
    _timerPulse.Kill(false);
    // Half a second up and half a second down fill the one-second wait between two numbers.
    TweenHandle pulse = tweens->Sequence(&go)
                            .Append(tweens->Scale(go, 1.2f, 0.5f).SetEase(Ease::OutBack))
                            .Append(tweens->Scale(go, 1.0f, 0.5f).SetEase(Ease::OutBack));
    if (warning) {
        // The tween callbacks outlive this call, so they hold a Ref by value and check it on each
        // use; a raw pointer could dangle once the label is destroyed.
        Ref<Text> ref = text;
        auto colour = [&](Color to) {
            return tweens
                ->ColorTo(
                    &go, [ref] { return ref ? ref->color : Color::White(); },
                    [ref](const Color& c) {
                        if (ref) ref->color = c;
                    },
                    to, 0.5f)
                .SetEase(Ease::OutBack);
        };
        // The offsets 0 and 0.5 line the two colour changes up with the two halves of the scale
        // sequence.
        pulse.Insert(0.0f, colour(kTimerRedGrow)).Insert(0.5f, colour(kTimerRedShrink));
    }
    _timerPulse = pulse;
}

}  // namespace zb
