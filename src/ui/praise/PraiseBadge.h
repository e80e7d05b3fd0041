#pragma once
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Ref.h"

namespace zb {

class GameObject;
class Text;
class Transform;
class UiFactory;

/// The look shared by the HUD's kill badges: a bright tilted plate with a white rim and a drop
/// shadow, a big outlined caption with its own shadow, and the pop animation on every showing.
/// Built switched off.
struct PraiseBadge {
    struct Style {
        Vec2 anchor{0.5f, 0.5f};
        Vec2 position{};
        Vec2 size{600, 180};
        float tiltDegrees = 0;
        Color plate{1, 0.5f, 0.1f, 1};
        Color rim{1, 1, 1, 1};
        float fontSize = 96;
        /// Seconds the badge stays before shrinking away by itself (0: until it is hidden).
        float holdSeconds = 0;
        /// Star icons at both ends of the plate.
        bool stars = false;
    };

    Ref<GameObject> badge;
    Ref<Text> caption;
    /// Drawn under the caption: its drop shadow, then an outline that makes the thin face bold.
    std::vector<Ref<Text>> underlays;

    static PraiseBadge Build(UiFactory& ui, Transform& parent, const std::string& name, const Style& style);

    /// Writes the caption and its underlays.
    void SetText(const std::string& text) const;
    /// Sizes the caption to fit once for `text` and keeps that size (no fitting on later frames).
    void FitText(const std::string& text) const;
    /// Switches the badge off and on again, which replays its pop.
    void Restart() const;
};

}  // namespace zb
