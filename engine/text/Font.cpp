/*
 * Reads a TrueType font into memory, measures text in it and rasterises glyphs into the font's own
 * atlas on request. Until Load succeeds the metrics are zero and GlyphAt returns an empty glyph.
 * Measuring and drawing share the code point cache behind GlyphIndex. Finished glyphs are cached
 * per code point and pixel size for one atlas generation, so GlyphAt compares generations before
 * it uses an entry.
 */
#include "engine/text/Font.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

// Static so our copy never clashes with another stb user in the same binary.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include "engine/prefs/DurableFile.h"

namespace zb {

// info keeps pointers into data, so data must not change after stbtt_InitFont and the two have to
// live equally long.
struct Font::Impl {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
    std::vector<unsigned char> scratch;
};

Font::Font() = default;
Font::~Font() = default;

std::string Font::Load(const std::filesystem::path& path, int faceIndex) {
    _impl.reset();
    _glyphs.clear();
    _glyphIndex.clear();
    _advance.clear();
    _path = path;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return "font file not found: " + path.string();
    std::string error;
    std::optional<std::string> bytes = DurableFile::ReadText(path, kMaxFontBytes, error);
    if (!bytes) return "cannot read font file: " + error;
    auto impl = std::make_unique<Impl>();
    impl->data.assign(bytes->begin(), bytes->end());
    if (impl->data.size() < 12) return "not a font file (too short): " + path.string();
    int offset = stbtt_GetFontOffsetForIndex(impl->data.data(), faceIndex);
    if (offset < 0 || !stbtt_InitFont(&impl->info, impl->data.data(), offset))
        return "not a TrueType font, or no face " + std::to_string(faceIndex) + ": " + path.string();
    stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->lineGap);
    // Set after all checks have passed, so an early return leaves the font unloaded. Moving the
    // pointer does not move the bytes that info points into.
    _impl = std::move(impl);
    return {};
}

namespace {
// Pixels per font unit: with 2048 units per em, size 16 gives 16 / 2048, and an advance of 1024
// units becomes 8.
float EmScale(const stbtt_fontinfo& info, float size) {
    return stbtt_ScaleForMappingEmToPixels(&info, size);
}
}  // namespace

float Font::Ascent(float size) const {
    return _impl ? _impl->ascent * EmScale(_impl->info, size) : 0.0f;
}
float Font::Descent(float size) const {
    return _impl ? _impl->descent * EmScale(_impl->info, size) : 0.0f;
}
float Font::LineGap(float size) const {
    return _impl ? _impl->lineGap * EmScale(_impl->info, size) : 0.0f;
}

// Needs a loaded font, so callers test _impl first. Index 0 is the font's missing glyph.
int Font::GlyphIndex(char32_t cp) const {
    auto it = _glyphIndex.find(cp);
    if (it != _glyphIndex.end()) return it->second;
    int g = stbtt_FindGlyphIndex(&_impl->info, static_cast<int>(cp));
    _glyphIndex.emplace(cp, g);
    return g;
}

bool Font::HasGlyph(char32_t cp) const {
    return _impl && GlyphIndex(cp) != 0;
}

float Font::Advance(char32_t cp, float size) const {
    if (!_impl) return 0.0f;
    auto it = _advance.find(cp);
    int adv = 0;
    if (it != _advance.end()) {
        adv = it->second;
    } else {
        int lsb = 0;
        stbtt_GetGlyphHMetrics(&_impl->info, GlyphIndex(cp), &adv, &lsb);
        // Kept in font units, so one entry serves all sizes.
        _advance.emplace(cp, adv);
    }
    return adv * EmScale(_impl->info, size);
}

float Font::Kerning(char32_t a, char32_t b, float size) const {
    // Kerning look-ups are slow in large CJK fonts and matter only for Latin pairs.
    if (!_impl || a >= 0x250 || b >= 0x250) return 0.0f;
    int k = stbtt_GetGlyphKernAdvance(&_impl->info, GlyphIndex(a), GlyphIndex(b));
    return k * EmScale(_impl->info, size);
}

const Font::Glyph& Font::GlyphAt(char32_t cp, int pixelSize) {
    static const Glyph kNone{};
    if (!_impl) return kNone;
    pixelSize = std::clamp(pixelSize, 4, 256);
    if (_glyphGeneration != _atlas.generation()) {
        // The atlas was cleared: every cached slot is stale.
        _glyphs.clear();
        _glyphGeneration = _atlas.generation();
    }
    // The clamp keeps pixelSize within the low 16 bits: U+0041 at 32 gives 65 * 65536 + 32 =
    // 4259872.
    uint64_t key = (static_cast<uint64_t>(cp) << 16) | static_cast<uint64_t>(pixelSize);
    auto it = _glyphs.find(key);
    if (it != _glyphs.end()) return it->second;

    Glyph g;
    int gi = GlyphIndex(cp);
    float scale = EmScale(_impl->info, static_cast<float>(pixelSize));
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&_impl->info, gi, scale, scale, &x0, &y0, &x1, &y1);
    int w = x1 - x0, h = y1 - y0;
    if (w > 0 && h > 0 && !stbtt_IsGlyphEmpty(&_impl->info, gi)) {
        _impl->scratch.assign(static_cast<size_t>(w) * h, 0);
        stbtt_MakeGlyphBitmap(&_impl->info, _impl->scratch.data(), w, h, w, scale, scale, gi);
        uint32_t before = _atlas.generation();
        g.slot = _atlas.Insert(_impl->scratch.data(), w, h, w);
        // Insert reset a full atlas, so the older entries point at cleared texels. The new slot
        // was placed after the reset and is stored after this clear, so it survives.
        if (_atlas.generation() != before) {
            _glyphs.clear();
            _glyphGeneration = _atlas.generation();
        }
        g.left = static_cast<float>(x0);
        // stb counts y downwards: a box with y0 = -12 has its top 12 pixels above the baseline.
        g.top = static_cast<float>(-y0);
    }
    // Empty glyphs are stored too, so a space is not examined again. The reference holds until
    // _glyphs is cleared, which a later call may do.
    return _glyphs.emplace(key, g).first->second;
}

}  // namespace zb
