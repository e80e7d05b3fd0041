#pragma once
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace zb {

/// Outline draws a coloured rim around the meshes; Flash tints them toward the colour.
enum class HighlightMode { Outline, Flash, OutlineAndFlash };

/// Switchable highlight of every mesh renderer on its object and below it. Draws only while
/// switched on and the component is active and enabled; starts off.
class Highlight : public Component {
public:
    Color color{1.0f, 0.95f, 0.3f, 1.0f};
    HighlightMode mode = HighlightMode::Outline;
    float outlineWidth = 0.04f;  ///< metres
    float flashAmount = 0.7f;    ///< 0..1, how far the flash pulls toward the colour

    void SetHighlighted(bool on) { _on = on; }
    bool highlighted() const { return _on; }
    /// Whether the renderer draws it this frame.
    bool drawing() const { return _on && isActiveAndEnabled(); }
    bool outlines() const { return mode != HighlightMode::Flash; }
    bool flashes() const { return mode != HighlightMode::Outline; }

private:
    bool _on = false;
};

}  // namespace zb
