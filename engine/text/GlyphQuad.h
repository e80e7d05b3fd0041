#pragma once
#include "engine/ui/UiDrawList.h"

namespace zb {

/// One glyph ready to draw: a rectangle in the layout's local units (y up) and its texture
/// coordinates in an atlas page (v = 0 at the page's first row, so v0 belongs to the top edge y1).
struct GlyphQuad {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  ///< left, bottom, right, top
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  ///< u0,v0 at the top-left corner; u1,v1 bottom-right
    const UiTexture* texture = nullptr;    ///< the atlas page
};

}  // namespace zb
