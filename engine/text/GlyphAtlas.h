#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ui/UiDrawList.h"

namespace zb {

/// Fixed-size RGBA pages (white texels, coverage in alpha) that glyph bitmaps are packed into on
/// demand. Pages never move or resize, so texture coordinates handed out stay valid until a
/// Reset. When every page is full the atlas resets itself (all pages cleared, `generation`
/// advanced) and logs it once; callers that cache coordinates compare `generation`.
class GlyphAtlas {
public:
    struct Slot {
        const UiTexture* page = nullptr;  ///< nullptr: did not fit
        int x = 0, y = 0, w = 0, h = 0;   ///< pixels in the page
    };

    explicit GlyphAtlas(int pageSize = 1024, int maxPages = 8);

    /// Copies a `w`×`h` 8-bit coverage bitmap (row stride `stride`) into a page. A bitmap larger
    /// than a page yields an empty slot.
    Slot Insert(const uint8_t* coverage, int w, int h, int stride);
    /// Clears every page (contents and packing) and advances `generation`.
    void Reset();

    uint32_t generation() const { return _generation; }
    const std::vector<std::unique_ptr<UiTexture>>& pages() const { return _pages; }
    int pageSize() const { return _pageSize; }

private:
    struct Shelf {
        int y, height, x;
    };
    struct Page {
        std::vector<Shelf> shelves;
        int nextY = 0;
    };
    bool Place(size_t page, int w, int h, int& outX, int& outY);
    void AddPage();

    int _pageSize;
    int _maxPages;
    uint32_t _generation = 1;
    std::vector<std::unique_ptr<UiTexture>> _pages;
    std::vector<Page> _packing;
};

}  // namespace zb
