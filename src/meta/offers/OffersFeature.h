#pragma once

namespace zb {
class MainMenuScreen;
class Transform;
class UiFactory;
}  // namespace zb

namespace zb::offers {

/// Builds the try-skin offer, the colour wheel and the rating prompt under the interface root.
void BuildScreens(UiFactory& ui, Transform& root);
/// The screens, and the menu's wheel button that opens the wheel.
void Install(UiFactory& ui, Transform& root, MainMenuScreen& menu);

}  // namespace zb::offers
