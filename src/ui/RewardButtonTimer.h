#pragma once
#include <cstdint>
#include <functional>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace zb {

class Image;
class Text;

/// A multiplier countdown on a video-reward button: from StartValue down to EndValue, one step a
/// second of scaled game time, shown as "x5", "x4" ... with a radial fill that drains over each
/// second. RemainingDuration is the value of the next step, so after a step it is one less than
/// the value on screen (what the daily reward multiplies by on top of the amount already paid).
class RewardButtonTimer : public Component {
public:
    Ref<Image> uiFillImage;
    Ref<Text> uiText;

    int32_t StartValue = 0;
    int32_t EndValue = 0;
    /// While true, steps change nothing (a video is playing).
    bool IsPaused = false;
    int32_t RemainingDuration = 0;

    std::function<void()> onTimerBeginAction;
    std::function<void(int32_t)> onTimerChangeAction;
    std::function<void()> onTimerEndAction;
    std::function<void(bool)> onTimerPauseAction;

    RewardButtonTimer& SetStartAndStopValue(int startValue, int stopValue);
    RewardButtonTimer& OnBegin(std::function<void()> action);
    RewardButtonTimer& OnChange(std::function<void(int32_t)> action);
    RewardButtonTimer& OnEnd(std::function<void()> action);
    RewardButtonTimer& OnPause(std::function<void(bool)> action);

    void Awake() override;
    /// The begin listener, then the step routine (restarted from RemainingDuration when running).
    void Begin();
    void SetPaused(bool paused);
    /// Fill 0, not paused, no listeners.
    void ResetTimer();
    /// The end listener, then ResetTimer().
    void End();
    /// "x" and seconds modulo 60.
    void UpdateUI(int seconds);

    bool running() const { return _running; }

private:
    Routine StepRoutine();
    Routine FillRoutine();

    bool _running = false;
};

}  // namespace zb
