/*
 * Turns key presses into save, loading, opacity and time scale changes. Inject collects the
 * services, any of which may be absent, and the flag that permits the keys; Update then polls the
 * input each frame and skips a shortcut whose service is missing. The keys that load share one
 * guard against a load already running.
 */
#include "src/ui/DebugManager.h"

#include "engine/inject/Container.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "src/core/loading/ContentLoader.h"
#include "src/save/GameSaveManager.h"
#include "src/ui/UIFacade.h"

namespace zb {

void DebugManager::Construct(GameSaveManager* gameSaveManager, ContentLoader* contentLoader,
                             UIFacade* uIFacade) {
    _gameSaveManager = gameSaveManager;
    _contentLoader = contentLoader;
    _uIFacade = uIFacade;
    // The group is looked up on the facade's object; without a facade it stays empty and Q does
    // nothing.
    masterCanvas = uIFacade ? uIFacade->gameObject().GetComponent<CanvasGroup>() : nullptr;
}

void DebugManager::Inject(const Container& container) {
    Construct(container.TryResolve<GameSaveManager>(), container.TryResolve<ContentLoader>(),
              container.TryResolve<UIFacade>());
    // With no settings bound, the build's default from the header stays in force.
    if (const auto* keys = container.TryResolve<DebugKeySettings>()) _keysEnabled = keys->enabled;
}

bool DebugManager::ShiftHeld(const Input& input) const {
    return input.GetKey("Left Shift") || input.GetKey("Right Shift");
}

void DebugManager::Update() {
    const Input* input = world().services().TryResolve<Input>();
    if (!input || !_keysEnabled) return;
    // A key that loads waits for the running load: its counter change would otherwise apply
    // without the level it names.
    const bool canLoad = _contentLoader && !_contentLoader->isLoading();
    if (input->GetKeyDown("R") && canLoad) {
        if (ShiftHeld(*input)) {
            // Back to a fresh install: preferences, save file, then the whole game scene.
            if (auto* prefs = world().services().TryResolve<Prefs>()) prefs->DeleteAll();
            if (_gameSaveManager) _gameSaveManager->Reset();
            _contentLoader->LoadGameScene();
        } else {
            _contentLoader->ResetLevel();
        }
    }
    // isLoading is asked again because canLoad was read before the R branch, which may have
    // started a load in this same frame. The A key below repeats the check for the same reason.
    if (input->GetKeyDown("S") && canLoad && !_contentLoader->isLoading()) {
        if (_gameSaveManager) _gameSaveManager->IncreaseLevel();
        _contentLoader->StartLoadLevel(false);
    }
    if (input->GetKeyDown("A") && canLoad && !_contentLoader->isLoading()) {
        if (_gameSaveManager) _gameSaveManager->DecreaseLevel();
        _contentLoader->StartLoadLevel(false);
    }
    if (input->GetKeyDown("Q") && masterCanvas)
        masterCanvas->alpha = masterCanvas->alpha == 1.0f ? 0.0f : 1.0f;
    Time& t = world().time();
    // Any scale other than 1 goes to 1 first: from 3, one press gives 1 and the next gives 0.
    if (input->GetKeyDown("1")) t.timeScale = t.timeScale == 1.0f ? 0.0f : 1.0f;
    if (input->GetKeyDown("2")) t.timeScale = 2;
    if (input->GetKeyDown("3")) t.timeScale = 3;
}

}  // namespace zb
