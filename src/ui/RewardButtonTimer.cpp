/*
 * Counts a whole number down once a second in a routine, reporting each step to a listener and
 * drawing it as a caption with a draining fill. The setters return the timer, so a caller can
 * chain the range and the listeners before Begin starts the step routine, which in turn starts a
 * fill routine for each step. Passing the end value calls End, which clears the listeners, so the
 * next countdown needs them set again.
 */
#include "src/ui/RewardButtonTimer.h"

#include <algorithm>
#include <string>

#include "engine/text/Concat.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace zb {

RewardButtonTimer& RewardButtonTimer::SetStartAndStopValue(int startValue, int stopValue) {
    RemainingDuration = startValue;
    StartValue = startValue;
    EndValue = stopValue;
    return *this;
}

RewardButtonTimer& RewardButtonTimer::OnBegin(std::function<void()> action) {
    onTimerBeginAction = std::move(action);
    return *this;
}

RewardButtonTimer& RewardButtonTimer::OnChange(std::function<void(int32_t)> action) {
    onTimerChangeAction = std::move(action);
    return *this;
}

RewardButtonTimer& RewardButtonTimer::OnEnd(std::function<void()> action) {
    onTimerEndAction = std::move(action);
    return *this;
}

RewardButtonTimer& RewardButtonTimer::OnPause(std::function<void(bool)> action) {
    onTimerPauseAction = std::move(action);
    return *this;
}

void RewardButtonTimer::Awake() {
    ResetTimer();
}

void RewardButtonTimer::Begin() {
    if (onTimerBeginAction) onTimerBeginAction();
    // Also stops a fill that is still draining, so a restart does not leave two routines writing
    // the same image.
    StopAllRoutines();
    StartRoutine(StepRoutine());
}

void RewardButtonTimer::SetPaused(bool paused) {
    IsPaused = paused;
    if (onTimerPauseAction) onTimerPauseAction(paused);
}

void RewardButtonTimer::ResetTimer() {
    if (uiFillImage) uiFillImage->fillAmount = 0;
    IsPaused = false;
    onTimerBeginAction = nullptr;
    onTimerChangeAction = nullptr;
    onTimerEndAction = nullptr;
    onTimerPauseAction = nullptr;
}

void RewardButtonTimer::End() {
    _running = false;
    // A listener may set new listeners or begin again; take it before the reset clears it.
    auto onEnd = std::move(onTimerEndAction);
    if (onEnd) onEnd();
    ResetTimer();
}

void RewardButtonTimer::UpdateUI(int seconds) {
    if (uiText) uiText->text = Concat("x", std::to_string(seconds % 60));
}

Routine RewardButtonTimer::StepRoutine() {
    _running = true;
    for (;;) {
        // The end value gets a step of its own: from 3 to 1 the captions are x3, x2 and x1, and
        // End comes a second later, when the next value is 0.
        if (RemainingDuration < EndValue) {
            End();
            co_return;
        }
        if (!IsPaused) {
            if (onTimerChangeAction) onTimerChangeAction(RemainingDuration);
            UpdateUI(RemainingDuration);
            StartRoutine(FillRoutine());
            --RemainingDuration;
        }
        // A paused step waits its second too, so a resume takes effect at the next tick, with the
        // value unchanged.
        co_await Wait(1.0f);
    }
}

Routine RewardButtonTimer::FillRoutine() {
    for (float i = 1; i >= 0; i -= time().deltaTime) {
        if (uiFillImage) uiFillImage->fillAmount = std::clamp(i, 0.0f, 1.0f);
        co_await NextFrame();
    }
}

}  // namespace zb
