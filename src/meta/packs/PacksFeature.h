#pragma once

namespace zb {
class MainMenuScreen;
class Transform;
class UiFactory;
}  // namespace zb

namespace zb::packs {

/// Builds the pack screen under the interface root and registers the menu's pack button.
void Install(UiFactory& ui, Transform& root, MainMenuScreen& menu);

}  // namespace zb::packs
