#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace zb {

class LevelCounter;

/// Reports level completions to the attribution service. Survives scene loads.
class AttributionEventSender : public Component {
public:
    static constexpr const char* kLevelCompleteEvent = "level_complete";

    /// The live sender.
    static Ref<AttributionEventSender> instance;

    /// The save manager's level counter.
    LevelCounter* gameSaveManager = nullptr;

    void Construct(LevelCounter* gameSaveManager);
    void Inject(const Container& container) override;
    void Awake() override;

    /// Called when the player moves on from a completed level. Never throws: a failure is logged.
    void SendValueLevelComplete();
};

}  // namespace zb
