#pragma once
#include <cstdint>

#include "engine/scene/Component.h"

namespace zb {

class UIFacade;

/// Makes a level a timed bonus level: every LevelStart starts the gameplay screen's level timer
/// for `durationTime` seconds on this object, and the timer completes the level at 0.
class BonusLevel : public Component {
public:
    /// Its gameplay screen runs the timer (none: the level never times out).
    UIFacade* uiFacade = nullptr;
    /// Seconds; the level data may set it.
    int32_t durationTime = 10;

    void Construct(UIFacade* uiFacade);
    void Inject(const Container& container) override;
    /// Subscribes StartBonusLevel to LevelStart.
    void Awake() override;
    void StartBonusLevel();
};

}  // namespace zb
