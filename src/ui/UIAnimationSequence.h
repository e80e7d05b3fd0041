#pragma once
#include <functional>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace zb {

/// A screen's open and close lists: each entry waits its delay (scaled seconds; 0 still waits a
/// frame) and then invokes its callbacks, so entry k fires at the sum of the delays 1..k.
class UIAnimationSequence : public Component {
public:
    struct AnimationData {
        /// Short, non-blocking widget operations (a UIFade or UIScale Play/Hide, say), invoked
        /// together.
        std::vector<std::function<void()>> action;
        float delay = 0;
    };

    std::vector<AnimationData> openSequence;
    std::vector<AnimationData> closeSequence;

    /// Set at Awake from closeSequence (fill the lists before the object wakes).
    bool HasCloseSequence() const { return _hasCloseSequence; }
    /// The sum of the close entries' delays, computed at Awake.
    float CloseSequenceDelay() const { return _closeSequenceDelay; }

    void Awake() override;
    /// Stops whatever list is playing and plays the open list from its first entry.
    void PlayOpenSequence();
    /// Stops whatever list is playing and plays the close list from its first entry.
    void PlayCloseSequence();

private:
    Routine PlaySequence(std::vector<AnimationData> list);

    bool _hasCloseSequence = false;
    float _closeSequenceDelay = 0;
};

}  // namespace zb
