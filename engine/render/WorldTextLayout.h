#pragma once
#include "engine/ui/UiDrawList.h"

namespace zb {

/// A string laid out by the text layer for drawing in the world: glyph triangles in font pixels
/// (origin bottom-left of the text block, y up) grouped by atlas texture, and the block's size.
struct WorldTextLayout {
    UiDrawList glyphs;  ///< clip rectangles are ignored in the world
    float width = 0;    ///< pixels
    float height = 0;   ///< pixels
};

}  // namespace zb
