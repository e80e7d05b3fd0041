/*
 * Runs a timed tapping game: taps push a value between 0 and 1 upward, every running frame pulls
 * it back down, and the needle and multiplier label follow it. Reset arms a round, and the first
 * Open after it starts the countdown. When time is up, Update starts the Completion routine once
 * and stops itself; the routine returns to the gameplay screen, pays coins for the range last
 * shown, gives the hero control back and then ends the level. The value, the shown range and the
 * round flags are the state these steps share.
 */
#include "src/ui/screens/tap/TapMiniGameScreen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/inject/Container.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quat.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/IconSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/core/GameStateManager.h"
#include "src/feedback/VibrationService.h"
#include "src/gameplay/enemies/gold/EnemyGold.h"
#include "src/gameplay/player/controller/PlayerController.h"
#include "src/ui/ButtonAnimationController.h"
#include "src/ui/ScreenShell.h"
#include "src/ui/UIAnimationSequence.h"
#include "src/ui/UIFacade.h"
#include "src/ui/UIFade.h"
#include "src/ui/UIScale.h"
#include "src/ui/kit/UiFactory.h"
#include "src/ui/screens/tap/SpeedometerDial.h"

namespace zb {
namespace {

constexpr float kDialDiameter = 500;
// The dial hangs from the top and the tap button fills the bottom, so the hero and the gold
// enemy stay in sight between them.
constexpr Vec2 kDialPosition{0, -420};
// On the dial's upper right, like a badge, and low enough to keep off the gem counter above it.
constexpr Vec2 kCountdownPosition{240, -290};
constexpr Color kTapFace{1.0f, 0.42f, 0.10f, 1.0f};
constexpr Color kTapRim{1.0f, 0.86f, 0.30f, 1.0f};
constexpr Color kTapShadow{0.05f, 0.02f, 0.10f, 0.5f};

// The badge is a child of the screen's content and not of the dial, so the dial's opening scale
// leaves it alone. It starts hidden until ShowTimer, and Update overwrites the placeholder digit.
void BuildCountdown(UiFactory& ui, Transform& parent, TapMiniGameScreen& screen) {
    RectTransform& group = ui.Node("Timer", parent, UiFactory::kTop, kCountdownPosition, {190, 190});
    Transform& g = group.transform();
    ui.Picture("Shadow", g, UiFactory::kCentre, {6, -10}, {190, 190}, IconSprites::kCircle, kTapShadow);
    ui.Picture("Rim", g, UiFactory::kCentre, {}, {190, 190}, IconSprites::kCircle, kTapRim);
    ui.Picture("Face", g, UiFactory::kCentre, {}, {164, 164}, IconSprites::kCircle, kTapFace);
    Text& text = ui.Label("TimerText", g, UiFactory::kCentre, {0, 4}, {150, 150}, "3", 118, ui.theme().text);
    text.wrap = false;
    screen.timerText = &text;
    screen.timerGroup = &group.gameObject();
    group.gameObject().SetActive(false);
}

// The whole lower part of the screen takes taps (on the finger's touch, not its lift, so fast
// tapping counts every tap); the round face in it pulses to invite them.
GameObject& BuildTapButton(UiFactory& ui, Transform& parent, TapMiniGameScreen& screen) {
    Image& area = ui.Picture("TapButton", parent, UiFactory::kBottom, {0, 360}, {1080, 720},
                             IconSprites::kWhite, Color::Clear());
    // The picture is fully transparent and is there only to catch touches. It is 720 high and
    // centred 360 above the bottom edge, so it reaches exactly down to that edge.
    area.raycastTarget = true;
    auto& button = area.gameObject().AddComponent<Button>();
    // The listener holds a checked reference, so a touch that arrives after the screen is gone
    // does nothing.
    Ref<TapMiniGameScreen> self = &screen;
    button.onPointerDown.AddListener([self](const PointerEventData&) {
        if (self) self->Tap();
    });
    RectTransform& pulse = ui.Node("Pulse", area.transform(), UiFactory::kCentre, {0, 10}, {440, 440});
    Transform& p = pulse.transform();
    ui.Picture("Shadow", p, UiFactory::kCentre, {10, -18}, {440, 440}, IconSprites::kCircle, kTapShadow);
    Image& face = ui.Picture("Face", p, UiFactory::kCentre, {}, {440, 440}, IconSprites::kCircle, kTapRim);
    Transform& f = face.transform();
    ui.Picture("Inner", f, UiFactory::kCentre, {}, {400, 400}, IconSprites::kCircle, kTapFace);
    ui.Picture("Shine", f, UiFactory::kCentre, {0, 96}, {290, 150}, IconSprites::kCircle, {1, 1, 1, 0.18f});
    ui.Term("CaptionShadow", f, UiFactory::kCentre, {6, -8}, {370, 170}, "TAP!", 150, kTapShadow);
    ui.Term("Caption", f, UiFactory::kCentre, {}, {370, 170}, "TAP!", 150, ui.theme().text);
    Image& finger =
        ui.Picture("Finger", p, UiFactory::kCentre, {140, -150}, {170, 170}, IconSprites::kFinger);
    auto& press = area.gameObject().AddComponent<ButtonAnimationController>();
    // Only the face shrinks on a press. The endless pulse scales its parent and the opening pop
    // scales the whole area, so the three animations never write the same scale.
    press.content = &face.gameObject();
    press.pressedScale = {0.92f, 0.92f, 1};
    press.animationDuration = 0.06f;
    // Each loop goes there and back: the pulse takes 0.8 seconds per cycle, and the finger bobs
    // between -150 and -125. Without a tween manager the button stays still but still takes taps.
    if (auto* tweens = ui.scene().world().services().TryResolve<TweenManager>()) {
        tweens->Scale(pulse.gameObject(), Vec3{1.06f, 1.06f, 1}, 0.4f)
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo);
        tweens->LocalMoveY(finger.gameObject(), -125, 0.3f)
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo);
    }
    return area.gameObject();
}

}  // namespace

TapMiniGameScreen& TapMiniGameScreen::Build(UiFactory& ui, Transform& parent) {
    ScreenShell shell = ScreenShell::Build(ui, parent, "TapMiniGameScreen", 0.25f);
    GameObject& go = shell.object;
    RectTransform& content = shell.content;
    UIFade& fade = shell.fade;
    UIAnimationSequence& sequence = shell.sequence;
    // The component is added before the dial is built because the dial reads its range colours
    // from it.
    auto& screen = go.AddComponent<TapMiniGameScreen>();

    Transform& c = content.transform();
    SpeedometerDial dial =
        SpeedometerDial::Build(ui, c, UiFactory::kTop, kDialPosition, kDialDiameter, xValues, multiplierTexts,
                               screen.colors, minAngle, maxAngle);
    screen.speedometerArrow = dial.needlePivot;
    screen.multiplierText = dial.label;
    BuildCountdown(ui, c, screen);
    auto& dialPop = dial.root->AddComponent<UIScale>();
    dialPop.useThisTransform = true;
    dialPop.scaleFrom = {0.5f, 0.5f, 1};
    dialPop.duration = 0.4f;
    GameObject& tap = BuildTapButton(ui, c, screen);
    auto& tapPop = tap.AddComponent<UIScale>();
    tapPop.useThisTransform = true;
    tapPop.scaleFrom = {0.6f, 0.6f, 1};

    Ref<UIFade> f = &fade;
    Ref<UIScale> d = &dialPop;
    Ref<UIScale> t = &tapPop;
    // The fade and the dial start together and the tap button follows; closing only fades, with no
    // reverse pop.
    sequence.openSequence = {
        {{PlayOf(f), PlayOf(d)}, 0.0f},
        {{PlayOf(t)}, 0.1f},
    };
    sequence.closeSequence = {{{HideOf(f)}, 0.0f}};
    return screen;
}

int TapMiniGameScreen::CoinsFor(int index) {
    static constexpr int kCoins[] = {5, 7, 10, 12, 15, 50};
    // An index outside the table pays the same 5 coins as the lowest range.
    return index >= 0 && index < 6 ? kCoins[index] : 5;
}

void TapMiniGameScreen::Construct(GameStateManager* gameStateManager, UIFacade* uiFacade) {
    _gameStateManager = gameStateManager;
    _uiFacade = uiFacade;
}

void TapMiniGameScreen::Inject(const Container& container) {
    Construct(container.TryResolve<GameStateManager>(), container.TryResolve<UIFacade>());
}

void TapMiniGameScreen::Awake() {
    BaseMenuScreen::Awake();
    // The switchboard is made with the screens, so the scope cannot hold it yet.
    if (!_uiFacade) _uiFacade = gameObject().GetComponentInParent<UIFacade>();
}

bool TapMiniGameScreen::completing() const {
    // True from the end of the countdown through both waits of Completion, unless Reset stops the
    // routine first.
    return world().routines().IsRunning(_completion);
}

void TapMiniGameScreen::Open() {
    BaseMenuScreen::Open();
    // Despite its name, the flag is set by opening and not by a tap. Opening again without a Reset
    // keeps the running countdown, while the needle, label and tap strength below go back to the
    // lowest range.
    if (!firstTapDone) {
        firstTapDone = true;
        ShowTimer(true);
        lastUpdateTimeForTimer = time().time;
    }
    interpolationValue = 0;
    if (speedometerArrow) speedometerArrow->transform().localRotation = Quat::Euler(0, 0, minAngle);
    currentIncreaseSpeed = increaseSpeedData[0];
    if (multiplierText) {
        multiplierText->color = colors[0];
        multiplierText->text = multiplierTexts[0];
        multiplierText->transform().localScale = Vec3::One();
    }
    _currentIndex = 0;
}

void TapMiniGameScreen::Tap() {
    if (!Opened()) return;
    VibrationService::EndGameClick();
    // The step depends on the range shown at the moment, since ShowLabel swaps
    // currentIncreaseSpeed; the clamp stops the needle at the end of the dial.
    interpolationValue = Mathf::Clamp01(interpolationValue + currentIncreaseSpeed / divider);
}

void TapMiniGameScreen::Reset() {
    BaseMenuScreen::Reset();
    // A completion still waiting from the last round would otherwise enable the hero and end the
    // level during the new one.
    StopRoutine(_completion);
    firstTapDone = false;
    ShowTimer(false);
    doUpdate = true;
}

void TapMiniGameScreen::Update() {
    if (!Opened() || !doUpdate || !firstTapDone) return;
    // With a 3 second timer, 0.4 seconds in shows 3 and 1.2 shows 2. An elapsed time of -0.01
    // would floor to -1 and show 4 without the clamp to zero.
    const double elapsed = time().time - lastUpdateTimeForTimer;
    // Opened from a physics callback, the start can lie a fraction of a step past this frame.
    if (timerText)
        timerText->text =
            std::to_string(timerInSeconds - static_cast<int>(std::floor(std::max(0.0, elapsed))));
    if (elapsed >= timerInSeconds) {
        _completion = StartRoutine(Completion());
        // Keeps later frames from starting a second completion and paying twice; Reset turns
        // updates on again.
        doUpdate = false;
        return;
    }
    // From 136 to -42 is 178 degrees, just under half a turn, so the shorter arc between the two
    // rotations is the one the dial's bands follow.
    if (speedometerArrow)
        speedometerArrow->transform().localRotation =
            Quat::Slerp(Quat::Euler(0, 0, minAngle), Quat::Euler(0, 0, maxAngle), interpolationValue);
    // The pull back is a steady amount per second and stops at 0. It comes after the needle is
    // set, so the needle shows the value before this frame's loss and the label the value after
    // it.
    interpolationValue = Mathf::MoveTowards(interpolationValue, 0.0f, time().deltaTime * decreaseSpeed);
    UpdateLabel();
}

void TapMiniGameScreen::UpdateLabel() {
    // The first bound above the value names the range, so the bounds must ascend and a value equal
    // to a bound belongs to the next range. If no bound lies above it, the label stays as it is.
    int index = -1;
    for (size_t i = 0; i < xValues.size(); ++i)
        if (xValues[i] > interpolationValue) {
            index = static_cast<int>(i);
            break;
        }
    if (index < 0 || index == _currentIndex) return;
    // A change that comes too soon waits for a later frame, which then shows the range it is in.
    if (time().time - lastUpdateTime <= LabelChangeSeconds) return;
    ShowLabel(index);
    lastUpdateTime = time().time;
}

void TapMiniGameScreen::ShowLabel(int index) {
    const size_t i = static_cast<size_t>(index);
    if (Text* label = multiplierText.get()) {
        if (auto* tweens = world().services().TryResolve<TweenManager>())
            tweens->PunchRotation(label->gameObject(), {0, 0, 5}, LabelChangeSeconds, 10, 1);
        label->color = colors[i];
        label->text = multiplierTexts[i];
        // Higher ranges show larger text: index 3 gives 1.125 and index 5 about 1.21.
        label->transform().localScale =
            Vec3::One() * Mathf::Lerp(1.0f, 1.25f, static_cast<float>(index) / 6.0f);
    }
    // Tap strength and payout index change together with the label, even when there is no label
    // object, so the coins match the range last shown and not the needle's exact position.
    currentIncreaseSpeed = increaseSpeedData[i];
    _currentIndex = index;
}

void TapMiniGameScreen::ShowTimer(bool shown) {
    if (timerGroup) timerGroup->SetActive(shown);
}

// The gold enemy is found and used before the first wait, while the hero is looked up only after
// it, so no object pointer is kept across a wait in which the object could vanish. A missing
// enemy, hero or service skips just its own step, and the waits still run.
Routine TapMiniGameScreen::Completion() {
    EnemyGold* gold = world().FindObjectOfType<EnemyGold>();
    if (_uiFacade) _uiFacade->OpenGameplayScreen();
    if (gold) gold->DropCoins(CoinsFor(_currentIndex));
    co_await Wait(ControlBackSeconds);
    if (PlayerController* hero = world().FindObjectOfType<PlayerController>()) hero->SetEnabled(true);
    co_await Wait(LevelCompleteSeconds);
    if (_gameStateManager) _gameStateManager->SetGameState(GameState::LevelComplete);
}

}  // namespace zb
