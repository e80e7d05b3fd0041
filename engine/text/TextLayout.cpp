/*
 * Decodes UTF-8 into code points, breaks them into lines, and places one textured quad per glyph
 * in box coordinates. Every later step addresses text by index into the decoded vector, so a line
 * is just a begin and end in it. Best-fit sizing runs the same BreakLines and BlockHeight as the
 * final placement, so a size accepted by Fits breaks identically when drawn. Placement then works
 * down from the block's top edge, one baseline per line, asking the font for each glyph's atlas
 * slot.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/text/Font.h"
#include "engine/text/Utf8.h"

namespace zb {

namespace {

struct Line {
    size_t begin = 0, end = 0;  // code point range, end exclusive
    float width = 0;            // without trailing spaces
};

bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

// Characters a line should not start with (closing marks) or end with (opening marks).
bool IsClosing(char32_t c) {
    switch (c) {
        case U'，':
        case U'。':
        case U'、':
        case U'！':
        case U'？':
        case U'：':
        case U'；':
        case U'）':
        case U'」':
        case U'』':
        case U'》':
        case U'〉':
        case U'】':
        case U'”':
        case U'’':
        case U'…':
        case ',':
        case '.':
        case '!':
        case '?':
        case ':':
        case ';':
        case ')':
        case ']':
        case '}':
            return true;
        default:
            return false;
    }
}
bool IsOpening(char32_t c) {
    switch (c) {
        case U'（':
        case U'「':
        case U'『':
        case U'《':
        case U'〈':
        case U'【':
        case U'“':
        case U'‘':
        case '(':
        case '[':
        case '{':
            return true;
        default:
            return false;
    }
}

// Trailing spaces are trimmed first so they neither shift aligned text nor make a line count as
// too wide; leading spaces still count. Kerning is added only between pairs inside the range, so
// the first character ignores whatever precedes it on the line above.
float Width(const Font& font, const std::vector<char32_t>& cps, size_t b, size_t e, float size) {
    while (e > b && IsSpace(cps[e - 1])) --e;
    float w = 0;
    for (size_t i = b; i < e; ++i) {
        w += font.Advance(cps[i], size);
        if (i > b) w += font.Kerning(cps[i - 1], cps[i], size);
    }
    return w;
}

// Greedy, in one pass, remembering the latest break opportunity. With advances of 10, no kerning
// and maxWidth 50, "aaa bbb" overflows at the second b: the line ends at 3, the next starts at 4,
// and x restarts at 10 for the b already passed. The last push is unconditional, so empty text
// gives one empty line and a trailing newline adds one. A maxWidth of 0 or less turns wrapping
// off.
std::vector<Line> BreakLines(const Font& font, const std::vector<char32_t>& cps, float size, float maxWidth) {
    std::vector<Line> lines;
    size_t lineStart = 0;
    float x = 0;
    size_t breakEnd = 0,
           breakStart = 0;  // best break so far: this line ends at breakEnd, next starts at breakStart
    bool haveBreak = false;
    auto push = [&](size_t b, size_t e) { lines.push_back({b, e, Width(font, cps, b, e, size)}); };

    for (size_t i = 0; i < cps.size(); ++i) {
        char32_t cp = cps[i];
        if (cp == '\n') {
            push(lineStart, i);
            lineStart = i + 1;
            x = 0;
            haveBreak = false;
            continue;
        }
        if (i > lineStart) {
            char32_t prev = cps[i - 1];
            bool cjkBoundary =
                (TextLayout::IsCjk(cp) || TextLayout::IsCjk(prev)) && !IsSpace(cp) && !IsSpace(prev);
            // Both ends of the break are the same index because no character is dropped here,
            // unlike a break at a space.
            if (cjkBoundary && !IsClosing(cp) && !IsOpening(prev)) {
                breakEnd = breakStart = i;
                haveBreak = true;
            }
        }
        float adv = font.Advance(cp, size) + (i > lineStart ? font.Kerning(cps[i - 1], cp, size) : 0.0f);
        // Spaces may hang past the edge without forcing a wrap, as Width ignores them at the end
        // of a line. Requiring i > lineStart keeps at least one character on each wrapped line, so
        // a glyph wider than the box cannot produce empty lines.
        if (maxWidth > 0 && x + adv > maxWidth + 1e-4f && i > lineStart && !IsSpace(cp)) {
            if (haveBreak && breakStart > lineStart) {
                push(lineStart, breakEnd);
                lineStart = breakStart;
            } else {
                push(lineStart, i);  // one word wider than the box: cut it
                lineStart = i;
            }
            haveBreak = false;
            // Characters between the break and i move to the new line, so x is remeasured for
            // them. They contain no space, since a space would have set a later break, and so
            // Width trims nothing. The kerning is added here because adv is reset to the bare
            // advance.
            x = Width(font, cps, lineStart, i, size);
            if (i > lineStart) x += font.Kerning(cps[i - 1], cp, size);
            adv = font.Advance(cp, size);
        }
        x += adv;
        if (IsSpace(cp)) {
            breakEnd = i;
            breakStart = i + 1;
            haveBreak = true;
        }
    }
    push(lineStart, cps.size());
    return lines;
}

float LineHeight(const Font& font, float size, float spacing) {
    return (font.Ascent(size) - font.Descent(size) + font.LineGap(size)) * spacing;
}

// Line spacing and line gap apply only to the steps between lines, not to the first line. With
// ascent 8, descent -2, gap 1, spacing 1.5 and 3 lines, the height is 10 + 2 × 16.5 = 43.
float BlockHeight(const Font& font, float size, float spacing, size_t lines) {
    if (lines == 0) return 0;
    return font.Ascent(size) - font.Descent(size) +
           LineHeight(font, size, spacing) * static_cast<float>(lines - 1);
}

// The width test matters even when wrapping, because a single character can be wider than the box.
// Its slack is larger than the one in BreakLines, so a line kept there by rounding tolerance is
// not rejected here.
bool Fits(const Font& font, const std::vector<char32_t>& cps, float size, const TextLayoutSettings& s) {
    auto lines = BreakLines(font, cps, size, s.wrap ? s.box.x : 0.0f);
    if (s.box.x > 0)
        for (const Line& l : lines)
            if (l.width > s.box.x + 1e-3f) return false;
    if (s.box.y > 0 && BlockHeight(font, size, s.lineSpacing, lines.size()) > s.box.y + 1e-3f) return false;
    return true;
}

}  // namespace

bool TextLayout::IsCjk(char32_t c) {
    // The first range includes the ideographic space U+3000, which is why BreakLines also tests
    // IsSpace before allowing a break between characters.
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

Vec2 TextLayout::Measure(const Font& font, std::string_view utf8, float fontSize, float lineSpacing) {
    auto cps = Utf8::Decode(utf8);
    // Without the empty check, BreakLines would return one empty line and the result would have
    // the height of a line.
    if (cps.empty() || !font.loaded()) return {};
    auto lines = BreakLines(font, cps, fontSize, 0.0f);
    float w = 0;
    for (const Line& l : lines) w = std::max(w, l.width);
    return {w, BlockHeight(font, fontSize, lineSpacing, lines.size())};
}

TextLayoutResult TextLayout::Layout(Font& font, std::string_view utf8, const TextLayoutSettings& s) {
    TextLayoutResult out;
    out.atlasGeneration = font.atlas().generation();
    out.fontSize = s.fontSize;
    if (!font.loaded()) return out;
    auto cps = Utf8::Decode(utf8);

    float size = s.fontSize;
    // With no box on either axis every size would fit, so fontSize is kept as it is.
    if (s.autoSize && (s.box.x > 0 || s.box.y > 0)) {
        int lo = static_cast<int>(std::ceil(std::max(1.0f, s.fontSizeMin)));
        int hi = static_cast<int>(std::floor(std::max(s.fontSizeMin, s.fontSizeMax)));
        // Starting from the minimum means it is used when nothing fits. The search assumes that if
        // a size fits, smaller ones do too: for 10 to 72 it tries 41 first, then continues in 42
        // to 72 or 10 to 40.
        int best = lo;
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            if (Fits(font, cps, static_cast<float>(mid), s)) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        size = static_cast<float>(best);
    }
    out.fontSize = size;
    if (cps.empty() || size <= 0) return out;

    auto lines = BreakLines(font, cps, size, s.wrap ? s.box.x : 0.0f);
    out.lineCount = static_cast<int>(lines.size());
    float blockH = BlockHeight(font, size, s.lineSpacing, lines.size());
    float lineH = LineHeight(font, size, s.lineSpacing);
    float ascent = font.Ascent(size);
    for (const Line& l : lines) out.size.x = std::max(out.size.x, l.width);
    out.size.y = blockH;

    // Depends on the enumerator order of TextAlignment: LowerCenter is 7, giving row 2 and column
    // 1.
    int row = static_cast<int>(s.alignment) / 3;  // 0 upper, 1 middle, 2 lower
    int col = static_cast<int>(s.alignment) % 3;  // 0 left, 1 centre, 2 right
    float boxW = std::max(0.0f, s.box.x), boxH = std::max(0.0f, s.box.y);
    // The y of the block's top edge, with y growing upward. For a box 100 high and a block of 40,
    // it is 100, 70 or 40 for upper, middle and lower.
    float top = row == 0 ? boxH : (row == 1 ? (boxH + blockH) * 0.5f : blockH);

    int pixelSize =
        std::clamp(static_cast<int>(std::lround(size * std::max(0.01f, s.pixelsPerUnit))), 4, 256);
    // Converts glyph pixels back to layout units, so rounding or clamping the raster size changes
    // sharpness but not the drawn size. A size of 300 at one pixel per unit rasterises at 256, and
    // each pixel then covers about 1.17 units.
    float unitsPerPixel = size / static_cast<float>(pixelSize);

    // A full atlas clears itself mid-layout at worst once; then every quad is made again.
    for (int attempt = 0; attempt < 2; ++attempt) {
        uint32_t generation = font.atlas().generation();
        out.quads.clear();
        for (size_t k = 0; k < lines.size(); ++k) {
            const Line& l = lines[k];
            float baseline = top - ascent - lineH * static_cast<float>(k);
            // Without a box width, boxW is 0, so centred lines straddle x = 0 and right-aligned
            // ones end there.
            float pen = col == 0 ? 0.0f : (col == 1 ? (boxW - l.width) * 0.5f : boxW - l.width);
            for (size_t i = l.begin; i < l.end; ++i) {
                char32_t cp = cps[i];
                if (i > l.begin) pen += font.Kerning(cps[i - 1], cp, size);
                if (!IsSpace(cp)) {
                    Font::Glyph g = font.GlyphAt(cp, pixelSize);
                    // A glyph without an atlas page gets no quad, but the pen still advances
                    // below, which keeps the line as wide as Width measured it.
                    if (g.slot.page) {
                        GlyphQuad q;
                        q.x0 = pen + g.left * unitsPerPixel;
                        q.y1 = baseline + g.top * unitsPerPixel;
                        q.x1 = q.x0 + static_cast<float>(g.slot.w) * unitsPerPixel;
                        q.y0 = q.y1 - static_cast<float>(g.slot.h) * unitsPerPixel;
                        float inv = 1.0f / static_cast<float>(g.slot.page->width);
                        q.u0 = static_cast<float>(g.slot.x) * inv;
                        q.v0 = static_cast<float>(g.slot.y) * inv;
                        q.u1 = static_cast<float>(g.slot.x + g.slot.w) * inv;
                        q.v1 = static_cast<float>(g.slot.y + g.slot.h) * inv;
                        q.texture = g.slot.page;
                        out.quads.push_back(q);
                    }
                }
                pen += font.Advance(cp, size);
            }
        }
        if (font.atlas().generation() == generation) break;
    }
    out.atlasGeneration = font.atlas().generation();
    return out;
}

}  // namespace zb
