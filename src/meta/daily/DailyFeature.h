#pragma once

namespace zb {

class MainMenuScreen;
class Transform;
class UiFactory;

namespace daily {

/// Builds the daily reward popup under the interface root. It opens by itself after a level
/// load while a claim is due, so it registers no main-menu button.
void Install(UiFactory& ui, Transform& root, MainMenuScreen& menu);

}  // namespace daily
}  // namespace zb
