/*
 * Turns the position of a sweeping pointer into a reward multiplier. Start creates an endless
 * back-and-forth tween, Update reads the position it wrote, and only a change of multiplier
 * reaches the reward panel. StartAnim and StopAnim also record the wish in `_paused`, so they work
 * before the tween exists.
 */
#include "src/ui/screens/levelend/BarPointer.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "src/ui/screens/levelend/LevelCompleteRewards.h"

namespace zb {

int32_t BarPointer::MultiplierAt(float x) const {
    // Only four zones are listed; the fifth, like any position outside, gets the final 2. So 230
    // gives 5 and 600 gives 2.
    constexpr int32_t kZoneMultipliers[] = {2, 3, 5, 3};
    for (size_t i = 0; i < 4; ++i)
        if (x >= tuples[i].first && x < tuples[i].second) return kZoneMultipliers[i];
    return 2;
}

void BarPointer::Awake() {
    _rectTransform = gameObject().GetComponent<RectTransform>();
}

void BarPointer::Start() {
    auto* tweens = world().services().TryResolve<TweenManager>();
    RectTransform* rect = _rectTransform.get();
    if (!tweens || !rect) return;
    Ref<RectTransform> ref = rect;
    rect->anchoredPosition = {0, rect->anchoredPosition().y};
    // Linear, so every zone is on screen for as long as it is wide.
    _sweepAnimation = tweens
                          ->AnchorPosX(
                              &gameObject(), [ref] { return ref ? ref->anchoredPosition : Vec2{}; },
                              [ref](Vec2 p) {
                                  // The tween may outlive the rect, hence the Ref.
                                  if (ref) ref->anchoredPosition = p;
                              },
                              SweepEnd, SweepSeconds)
                          .SetEase(Ease::Linear)
                          .SetLoops(-1, LoopType::Yoyo);
    // A StopAnim that came before Start had no tween to pause, so it is applied here.
    if (_paused) _sweepAnimation.Pause();
}

void BarPointer::Update() {
    if (!_rectTransform) return;
    const int32_t m = MultiplierAt(_rectTransform->anchoredPosition().x);
    // Spares the panel a text rebuild every frame.
    if (m == Multiplier) return;
    Multiplier = m;
    if (zb::LevelCompleteRewards* panel = LevelCompleteRewards.get()) {
        panel->_rewardButtonMultiplier = m;
        panel->UpdateRewardButtonUI();
    }
}

void BarPointer::StartAnim() {
    _paused = false;
    _sweepAnimation.Play();
}

void BarPointer::StopAnim() {
    _paused = true;
    _sweepAnimation.Pause();
}

}  // namespace zb
