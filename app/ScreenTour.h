#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"

namespace zb {

class BaseMenuScreen;
class UIScale;
class World;

/// Shows every screen of a booted game in turn, whatever screens it has: each BaseMenuScreen is
/// opened and left to settle (its open list run and its pop-ins and fades ended), then each panel
/// inside it that is still shrunk away (a popup, a sub-panel such as the settings list or the
/// language picker) is popped in on its own. `visit` sees each state by name (panels of one name
/// once) ("MainMenuScreen", "MainMenuScreen/LanguagePopup"), laid out as drawn.
/// Screens that later work adds are toured the same way.
struct ScreenTour {
    World& world;
    std::function<void(float seconds)> run;

    void Visit(const std::function<void(const std::string& state)>& visit) const;

private:
    static constexpr float kSettle = 1.2f;  // at most: the longest open list with its pop-ins
    static constexpr float kFrame = 1.0f / 60.0f;

    /// Runs frames until `screen` has played its open list (when `opening`) and none of its
    /// scale or fade animators moves any more, for at most kSettle.
    void Settle(const Ref<BaseMenuScreen>& screen, bool opening) const;
    static bool Animating(const BaseMenuScreen& screen);
    static std::vector<Ref<UIScale>> ShrunkPanels(BaseMenuScreen& screen);
};

}  // namespace zb
