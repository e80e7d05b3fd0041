#pragma once

namespace zb {

class MainMenuScreen;
class Transform;
class UiFactory;

namespace town {

/// The town: its island and lots in the game scene, the town screen and the build-next-lot
/// offer under the interface root, and the main menu's town button.
void Install(UiFactory& ui, Transform& root, MainMenuScreen& menu);

}  // namespace town
}  // namespace zb
