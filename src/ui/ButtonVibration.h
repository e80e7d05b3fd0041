#pragma once
#include "engine/haptics/HapticKind.h"
#include "engine/scene/Component.h"

namespace zb {

class AudioSourceManager;
class GameSaveManager;

/// Click feedback on the Button of its object: the click sound and one haptic pulse. The
/// haptics service's global switch (the vibration setting) decides whether the pulse is felt.
class ButtonVibration : public Component {
public:
    HapticKind _hapticTypes = HapticKind::Selection;

    /// Keeps only the sound service.
    void Construct(GameSaveManager* gameSaveManager, AudioSourceManager* audioSourceManager);
    void Inject(const Container& container) override;
    /// Adds the click listener.
    void Awake() override;

private:
    void OnClick();

    AudioSourceManager* _audioSourceManager = nullptr;
};

}  // namespace zb
