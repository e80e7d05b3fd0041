/*
 * Ties a click on the object's Button to a sound and a haptic pulse: Inject stores the sound
 * service, Awake hooks the click and OnClick uses both.
 */
#include "src/ui/ButtonVibration.h"

#include "engine/inject/Container.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "src/feedback/AudioSourceManager.h"
#include "src/feedback/VibrationService.h"
#include "src/save/GameSaveManager.h"

namespace zb {

void ButtonVibration::Construct(GameSaveManager* /*gameSaveManager*/,
                                AudioSourceManager* audioSourceManager) {
    _audioSourceManager = audioSourceManager;
}

void ButtonVibration::Inject(const Container& container) {
    Construct(container.TryResolve<GameSaveManager>(), container.TryResolve<AudioSourceManager>());
}

void ButtonVibration::Awake() {
    if (auto* button = gameObject().GetComponent<Button>())
        button->onClick.AddListener([this] { OnClick(); });
}

void ButtonVibration::OnClick() {
    // The sound service is optional; when the container has none, the click still sends its pulse.
    if (_audioSourceManager) _audioSourceManager->ButtonClickSound();
    VibrationService::Pulse(_hapticTypes);
}

}  // namespace zb
