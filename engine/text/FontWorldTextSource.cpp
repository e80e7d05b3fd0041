/*
 * Lays out a label with the default font and turns its quads into white triangles, one batch per
 * atlas page. Triangles are appended to the batches already in out, whereas width and height are
 * overwritten.
 */
#include "engine/text/FontWorldTextSource.h"

#include "engine/text/FontLibrary.h"
#include "engine/text/TextLayout.h"

namespace zb {

uint32_t FontWorldTextSource::layoutGeneration() const {
    // Reading the generation must not load the font; before the first layout it reports 0.
    const Font* f = _fonts.defaultFontIfCreated();
    return f ? f->atlas().generation() : 0;
}

bool FontWorldTextSource::LayoutWorldText(std::string_view text, float pixelSize, WorldTextLayout& out) {
    Font& font = _fonts.defaultFont();
    if (!font.loaded() || pixelSize <= 0) return false;
    Vec2 size = TextLayout::Measure(font, text, pixelSize);
    TextLayoutSettings s;
    s.fontSize = pixelSize;
    // With the measured width as the box, shorter lines centre on the widest one.
    s.box = {size.x, 0};
    s.alignment = TextAlignment::LowerCenter;
    s.wrap = false;
    TextLayoutResult r = TextLayout::Layout(font, text, s);
    out.width = r.size.x;
    out.height = r.size.y;
    for (const GlyphQuad& q : r.quads) {
        UiBatch* batch = nullptr;
        for (UiBatch& b : out.glyphs.batches)
            if (b.textureId == q.texture->id) batch = &b;
        // A page seen for the first time adds its batch and its texture together.
        if (!batch) {
            out.glyphs.batches.push_back({});
            batch = &out.glyphs.batches.back();
            batch->textureId = q.texture->id;
            out.glyphs.textures.push_back(q.texture);
        }
        const Color c = Color::White();
        UiVertex tl{q.x0, q.y1, q.u0, q.v0, c}, tr{q.x1, q.y1, q.u1, q.v0, c};
        UiVertex bl{q.x0, q.y0, q.u0, q.v1, c}, br{q.x1, q.y0, q.u1, q.v1, c};
        // Two triangles, both counter-clockwise with y up, sharing the diagonal from bottom left
        // to top right.
        batch->vertices.insert(batch->vertices.end(), {bl, br, tr, bl, tr, tl});
    }
    return true;
}

}  // namespace zb
