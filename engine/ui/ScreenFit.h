#pragma once
#include <string>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/ui/UiRect.h"

namespace zb {

class GameObject;
class UiTree;

/// A visible widget that does not fit on the screen.
struct WidgetOffScreen {
    std::string path;  ///< object names from the root canvas down ("UI/SafeArea/Hud/CoinBar")
    UiRect bounds;     ///< screen pixels
};

/// Finds the drawn widgets of a laid-out tree that leave a screen of `screen` pixels by more than
/// `tolerance` pixels. A widget that spans the screen along an axis (a backdrop, a full-width
/// strip) may reach past both edges on that axis; a widget drawn invisibly (no alpha) is ignored;
/// a clipped widget counts only where its clip lets it show.
std::vector<WidgetOffScreen> FindWidgetsOffScreen(const UiTree& tree, Vec2 screen, float tolerance = 1);

/// The screen pixels covered by the visibly drawn widgets of a laid-out tree at or under `root`,
/// as one rectangle (zero size when none is drawn): for checking that two widgets never overlap.
UiRect DrawnBounds(const UiTree& tree, const GameObject& root);

}  // namespace zb
