#pragma once
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/render/WorldTextLayout.h"
#include "engine/scene/Component.h"

namespace zb {

class IWorldTextSource;

/// A label in the world (points over an enemy, a number on a pole). Drawn through the bound
/// IWorldTextSource, facing the camera unless `faceCamera` is off (then it faces its object's −Z).
class WorldText : public Component {
public:
    WorldText() = default;
    explicit WorldText(std::string text) : text(std::move(text)) {}

    std::string text;
    Color color = Color::White();
    float characterSize = 0.5f;   ///< world height of one em, metres (times the object's scale)
    float fontPixelSize = 48.0f;  ///< glyph size requested from the atlas
    Vec2 pivot{0.5f, 0.5f};       ///< point of the text block placed at the object, 0..1
    bool faceCamera = true;

    /// The layout for the current text, laid out again only when the text, size or the source's
    /// generation changed. nullptr when the source cannot lay it out.
    const WorldTextLayout* EnsureLayout(IWorldTextSource& source);

private:
    WorldTextLayout _layout;
    std::string _laidOutText;
    float _laidOutSize = -1;
    uint32_t _generation = 0;
    const IWorldTextSource* _source = nullptr;
    bool _valid = false;
};

}  // namespace zb
