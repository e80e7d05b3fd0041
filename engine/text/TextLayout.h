#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/text/GlyphQuad.h"
#include "engine/text/TextAlignment.h"

namespace zb {

class Font;

/// How to lay a string out in a box. Units are the caller's (UI units, world units); the box's
/// origin is its bottom-left corner and y grows upward.
struct TextLayoutSettings {
    float fontSize = 32;  ///< em size
    Vec2 box{0, 0};       ///< width and height; a width of 0 or less means no box (no wrap)
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool wrap = true;       ///< break lines that would pass the box width
    bool autoSize = false;  ///< best fit: the largest whole size in [min, max] that fits the box
    float fontSizeMin = 10;
    float fontSizeMax = 72;
    float lineSpacing = 1.0f;  ///< multiplies the font's line height
    float pixelsPerUnit = 1;   ///< rasterise at fontSize × this many pixels (sharp at any scale)

    bool operator==(const TextLayoutSettings&) const = default;
};

/// A laid-out block: glyph quads in box coordinates, one entry per visible glyph.
struct TextLayoutResult {
    std::vector<GlyphQuad> quads;
    float fontSize = 0;  ///< the size used (after best fit)
    Vec2 size{};         ///< width of the widest line, height of all lines
    int lineCount = 0;
    uint32_t atlasGeneration = 0;  ///< quads are stale once the font's atlas generation differs
};

/// Measures and lays out UTF-8 text: explicit line breaks, greedy wrapping at spaces and between
/// CJK characters (never before closing punctuation), alignment, and best-fit sizing.
class TextLayout {
public:
    static TextLayoutResult Layout(Font& font, std::string_view utf8, const TextLayoutSettings& settings);
    /// Size of the text on one line per explicit break, at `fontSize` (no box, no wrapping).
    static Vec2 Measure(const Font& font, std::string_view utf8, float fontSize, float lineSpacing = 1.0f);
    /// True for characters after which (and before which) a line may break without a space.
    static bool IsCjk(char32_t cp);
};

}  // namespace zb
