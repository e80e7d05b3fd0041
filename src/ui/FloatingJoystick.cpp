/*
 * Adds level handling to the base Joystick: a touch on the enabled stick asks GameStateManager to
 * start the level, and the events for a completed or failed level hide the stick.
 */
#include "src/ui/FloatingJoystick.h"

#include "engine/inject/Container.h"
#include "src/core/EventManager.h"
#include "src/core/GameStateManager.h"
#include "src/ui/UIFacade.h"

namespace zb {

void FloatingJoystick::Construct(GameStateManager* gameStateManager, UIFacade* uIFacade) {
    _gameStateManager = gameStateManager;
    _uIFacade = uIFacade;
}

void FloatingJoystick::Inject(const Container& container) {
    Construct(container.TryResolve<GameStateManager>(), container.TryResolve<UIFacade>());
}

void FloatingJoystick::Awake() {
    EventManager::Subscribe(EventName::LevelComplete, this, &FloatingJoystick::Hide);
    EventManager::Subscribe(EventName::LevelFail, this, &FloatingJoystick::Hide);
}

void FloatingJoystick::OnPointerDown(const PointerEventData& e) {
    // A stick switched off (a tutorial, a shop) must not start the level either.
    if (inputEnabled() && _gameStateManager) _gameStateManager->StartLevelOnFirstTouch();
    // The base gets the touch in either case, after the level start has been requested; the check
    // above guards just that request.
    Joystick::OnPointerDown(e);
}

}  // namespace zb
