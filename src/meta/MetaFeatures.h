#pragma once

namespace zb {

class MainMenuScreen;
class Transform;
class UiFactory;

/// Plugs the meta game into the game scene's interface: each feature builds its screens under
/// the interface root and registers its main-menu button (one line per feature).
class MetaFeatures {
public:
    static void Install(UiFactory& ui, Transform& root, MainMenuScreen& menu);
};

}  // namespace zb
