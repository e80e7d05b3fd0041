/*
 * Turns a string into glyph quads for the UI mesh, laying it out again only when something the
 * layout depends on has changed. PopulateMesh remembers the font and scale it drew with, and
 * resolvedFontSize, which has no drawing context, reuses them so both share the layout cached by
 * EnsureLayout.
 */
#include "engine/ui/Text.h"

#include "engine/scene/World.h"
#include "engine/text/Font.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMeshBuilder.h"

namespace zb {

Font* Text::ResolveFont(const Context* context) {
    if (font) return font;
    if (context && context->defaultFont) return context->defaultFont;
    // Callers without a context skip the canvas default above, so the font last drawn with stands
    // in for it.
    if (_lastFont) return _lastFont;
    if (auto* lib = world().services().TryResolve<FontLibrary>()) return &lib->defaultFont();
    return nullptr;
}

const TextLayoutResult& Text::EnsureLayout(Font& f, const UiRect& rect, float scaleFactor) {
    TextLayoutSettings s;
    s.fontSize = fontSize;
    s.box = rect.size();
    s.alignment = alignment;
    s.wrap = wrap;
    s.autoSize = autoSize;
    s.fontSizeMin = fontSizeMin;
    s.fontSizeMax = fontSizeMax;
    s.lineSpacing = lineSpacing;
    s.pixelsPerUnit = scaleFactor;
    // The atlas generation is part of the key because the quads carry texture coordinates into the
    // font's atlas.
    if (!_valid || _laidText != text || !(_laidSettings == s) || _laidFont != &f ||
        _layout.atlasGeneration != f.atlas().generation()) {
        _layout = TextLayout::Layout(f, text(), s);
        _laidText = text;
        _laidSettings = s;
        _laidFont = &f;
        _valid = true;
    }
    return _layout;
}

void Text::PopulateMesh(UiMeshBuilder& b, const UiRect& rect, const Context& context) {
    Font* f = ResolveFont(&context);
    if (!f || !f->loaded() || text().empty()) return;
    _lastFont = f;
    _lastScale = context.scaleFactor;
    const TextLayoutResult& l = EnsureLayout(*f, rect, context.scaleFactor);
    Color c = drawColor();
    for (const GlyphQuad& q : l.quads) {
        UiRect r{rect.x + q.x0, rect.y + q.y0, q.x1 - q.x0, q.y1 - q.y0};
        b.AddRect(r, {q.u0, q.v0}, {q.u1, q.v1}, c, q.texture);
    }
}

float Text::resolvedFontSize() {
    if (!autoSize) return fontSize;
    Font* f = ResolveFont(nullptr);
    if (!f || !f->loaded()) return fontSize;
    // The scale is part of the layout key, so using the last drawn one avoids a new layout here
    // and another at the next draw.
    float scale =
        _lastFont ? _lastScale : (rectTransform().canvas() ? rectTransform().canvas()->scaleFactor() : 1.0f);
    return EnsureLayout(*f, rectTransform().rect(), scale).fontSize;
}

Vec2 Text::preferredSize() {
    Font* f = ResolveFont(nullptr);
    if (!f) return {};
    return TextLayout::Measure(*f, text(), fontSize, lineSpacing);
}

}  // namespace zb
