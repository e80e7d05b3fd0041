/*
 * Starts the level countdown whenever LevelStart is raised. Inject supplies the UI facade and
 * Awake subscribes; the screen is looked up only when the event arrives, so it need not exist
 * earlier.
 */
#include "src/gameplay/world/BonusLevel.h"

#include "engine/inject/Container.h"
#include "engine/log/Log.h"
#include "src/core/EventManager.h"
#include "src/ui/UIFacade.h"
#include "src/ui/hud/GameplayScreen.h"

namespace zb {

void BonusLevel::Construct(UIFacade* facade) {
    uiFacade = facade;
}

void BonusLevel::Inject(const Container& container) {
    // Without a registered UIFacade the pointer stays null, which StartBonusLevel checks for.
    Construct(container.TryResolve<UIFacade>());
}

void BonusLevel::Awake() {
    EventManager::Subscribe(EventName::LevelStart, this, &BonusLevel::StartBonusLevel);
}

void BonusLevel::StartBonusLevel() {
    GameplayScreen* screen = uiFacade ? uiFacade->GameplayScreen() : nullptr;
    if (!screen) {
        Log::Warning("BonusLevel: no gameplay screen; the bonus level will not time out");
        return;
    }
    // Run here, not on the screen: the timer must end with this level.
    StartRoutine(screen->SetLevelTimer(durationTime));
}

}  // namespace zb
