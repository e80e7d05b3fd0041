#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/text/GlyphAtlas.h"

namespace zb {

/// A TrueType font (a .ttf, or a face of a .ttc collection) read with stb_truetype, with its own
/// glyph atlas filled on demand. Sizes are em sizes in the caller's units (UI units, world units);
/// rasterisation happens at an integer pixel size. An unloaded font measures everything as zero
/// and yields no glyphs, so text with a missing font draws nothing instead of failing.
class Font {
public:
    /// CJK fonts run to tens of megabytes; anything beyond this is not a font.
    static constexpr size_t kMaxFontBytes = 64u << 20;
    /// What a rasterised glyph is: its place in the atlas and where it sits on the pen.
    struct Glyph {
        GlyphAtlas::Slot slot;  ///< slot.page == nullptr: nothing to draw (space, missing)
        float left = 0;         ///< pixels from the pen position to the bitmap's left edge
        float top = 0;          ///< pixels from the baseline up to the bitmap's top edge
    };

    static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// Reads the font file. Returns an empty string on success, else an error that names the
    /// file (missing, unreadable, not a font); the font then stays unloaded.
    [[nodiscard]] std::string Load(const std::filesystem::path& path, int faceIndex = 0);
    bool loaded() const { return _impl != nullptr; }
    const std::filesystem::path& path() const { return _path; }

    /// Vertical metrics for em size `size`: ascent above the baseline (positive), descent below
    /// it (negative), gap between lines.
    float Ascent(float size) const;
    float Descent(float size) const;
    float LineGap(float size) const;
    /// Horizontal advance of `cp` at em size `size` (0 when unloaded).
    float Advance(char32_t cp, float size) const;
    /// Kerning between two Latin code points (0 for other pairs and for fonts without kerning).
    float Kerning(char32_t a, char32_t b, float size) const;
    bool HasGlyph(char32_t cp) const;

    /// The glyph of `cp` rasterised at `pixelSize` (clamped to 4..256), packed on first use.
    const Glyph& GlyphAt(char32_t cp, int pixelSize);

    GlyphAtlas& atlas() { return _atlas; }
    const GlyphAtlas& atlas() const { return _atlas; }

private:
    struct Impl;
    int GlyphIndex(char32_t cp) const;

    std::unique_ptr<Impl> _impl;
    std::filesystem::path _path;
    GlyphAtlas _atlas;
    std::unordered_map<uint64_t, Glyph> _glyphs;
    uint32_t _glyphGeneration = 0;
    mutable std::unordered_map<char32_t, int> _glyphIndex;
    mutable std::unordered_map<char32_t, int> _advance;
};

}  // namespace zb
