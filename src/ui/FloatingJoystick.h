#pragma once
#include "engine/ui/Joystick.h"

namespace zb {

class GameStateManager;
class UIFacade;

/// The movement joystick. In the main menu its first touch-down starts the level and then works
/// as a normal press; it hides itself when the level is won or lost.
class FloatingJoystick : public Joystick {
public:
    void Construct(GameStateManager* gameStateManager, UIFacade* uIFacade);
    void Inject(const Container& container) override;
    /// Subscribes to LevelComplete and LevelFail.
    void Awake() override;

    void OnPointerDown(const PointerEventData& e) override;
    void Hide() { SetVisible(false); }

private:
    GameStateManager* _gameStateManager = nullptr;
    UIFacade* _uIFacade = nullptr;
};

}  // namespace zb
