#pragma once

namespace zb {

class MainMenuScreen;
class Transform;
class UiFactory;

namespace upgrades {

/// Builds the upgrades popup under the interface root and registers the menu's upgrade button
/// (it opens the popup through the switchboard).
void Install(UiFactory& ui, Transform& root, MainMenuScreen& menu);

}  // namespace upgrades
}  // namespace zb
