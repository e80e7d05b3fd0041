#include "src/ui/UIAnimationSequence.h"

namespace zb {

void UIAnimationSequence::Awake() {
    _hasCloseSequence = !closeSequence.empty();
    _closeSequenceDelay = 0;
    for (const AnimationData& entry : closeSequence) _closeSequenceDelay += entry.delay;
}

void UIAnimationSequence::PlayOpenSequence() {
    StopAllRoutines();
    StartRoutine(PlaySequence(openSequence));
}

void UIAnimationSequence::PlayCloseSequence() {
    StopAllRoutines();
    StartRoutine(PlaySequence(closeSequence));
}

// Takes the list by value: the entries it started with play out even if the lists are edited.
Routine UIAnimationSequence::PlaySequence(std::vector<AnimationData> list) {
    for (const AnimationData& entry : list) {
        co_await Wait(entry.delay);
        for (const auto& callback : entry.action)
            if (callback) callback();
    }
}

}  // namespace zb
