#pragma once
#include <functional>

namespace zb {

class GameObject;
class Transform;
class UiFactory;
class UIFacade;

/// Assembles the game scene's interface: the switchboard's root canvas with the movement
/// joystick, the screens and the developer tools, and the channel's overlay canvas.
class GameInterface {
public:
    /// Adds screens at a layer of the interface (under the switchboard's root).
    using ScreenLayer = std::function<void(UiFactory& ui, Transform& root)>;
    struct Layers {
        ScreenLayer belowMenus;  ///< drawn under the main menu (the gameplay HUD)
        ScreenLayer aboveMenus;  ///< drawn over the menus (the currency bar)
    };

    /// Builds everything under new root objects of the factory's scene and returns the
    /// switchboard. Gives every button made through `ui` its press and click feedback.
    static UIFacade& Build(UiFactory& ui, const Layers& layers = {});
};

}  // namespace zb
