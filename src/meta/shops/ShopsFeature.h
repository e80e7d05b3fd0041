#pragma once

namespace zb {
class MainMenuScreen;
class Transform;
class UiFactory;
}  // namespace zb

namespace zb::shops {

/// Builds the skin shop and the gem shop under the interface root (hidden).
void BuildScreens(UiFactory& ui, Transform& root);
/// The screens, and the menu's skin-shop and gem-shop buttons that open them.
void Install(UiFactory& ui, Transform& root, MainMenuScreen& menu);

}  // namespace zb::shops
