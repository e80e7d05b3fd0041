/*
 * Packs glyph bitmaps into square pages, in rows called shelves. Insert tries the existing pages
 * in order, then adds a page, and at the page limit clears them all and starts again on the first.
 * _pages holds the texels and _packing the used space, matched by index. A reset keeps the page
 * objects, so an old slot still points at a live page but no longer at its glyph.
 */
#include "engine/text/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

#include "engine/log/Log.h"

namespace zb {

namespace {
constexpr int kPadding = 1;  // keeps bilinear sampling from bleeding into the neighbour
}

GlyphAtlas::GlyphAtlas(int pageSize, int maxPages) : _pageSize(pageSize), _maxPages(std::max(1, maxPages)) {}

void GlyphAtlas::AddPage() {
    auto tex = std::make_unique<UiTexture>();
    tex->id = UiTexture::AllocateId();
    tex->width = tex->height = _pageSize;
    tex->rgba.assign(static_cast<size_t>(_pageSize) * _pageSize * 4, 0);
    // White colour everywhere, so only alpha carries the glyph and vertex colour tints it.
    for (size_t i = 0; i < tex->rgba.size(); i += 4) tex->rgba[i] = tex->rgba[i + 1] = tex->rgba[i + 2] = 255;
    tex->version = 1;
    _pages.push_back(std::move(tex));
    _packing.emplace_back();
}

bool GlyphAtlas::Place(size_t pageIndex, int w, int h, int& outX, int& outY) {
    Page& p = _packing[pageIndex];
    int pw = w + kPadding, ph = h + kPadding;
    // Best shelf: the lowest one tall enough that does not waste too much height.
    Shelf* best = nullptr;
    // A shelf may be taller than needed by half plus 2: a bitmap 20 high needs 21 with padding and
    // accepts shelves from 21 to 33.
    for (Shelf& s : p.shelves)
        if (s.height >= ph && s.height <= ph + ph / 2 + 2 && s.x + pw <= _pageSize)
            if (!best || s.height < best->height) best = &s;
    if (!best) {
        // No shelf suits, so one is opened below the last; a page without room for it is left
        // unchanged.
        if (p.nextY + ph > _pageSize) return false;
        p.shelves.push_back({p.nextY, ph, 0});
        p.nextY += ph;
        best = &p.shelves.back();
    }
    outX = best->x;
    outY = best->y;
    best->x += pw;
    return true;
}

GlyphAtlas::Slot GlyphAtlas::Insert(const uint8_t* coverage, int w, int h, int stride) {
    Slot slot;
    if (w <= 0 || h <= 0 || w + kPadding > _pageSize || h + kPadding > _pageSize) return slot;
    int x = 0, y = 0;
    // One past the last page stands for "no page took the bitmap".
    size_t page = _pages.size();
    for (size_t i = 0; i < _pages.size(); ++i)
        if (Place(i, w, h, x, y)) {
            page = i;
            break;
        }
    if (page == _pages.size()) {
        if (static_cast<int>(_pages.size()) >= _maxPages) {
            static bool warned = false;
            if (!warned) {
                Log::Warning("glyph atlas full: clearing it and rasterising again on demand");
                warned = true;
            }
            // The size check at the top ensures that the bitmap fits an emptied page, and page 0
            // exists because _maxPages is at least 1.
            Reset();
            page = 0;
        } else {
            AddPage();
            page = _pages.size() - 1;
        }
        if (!Place(page, w, h, x, y)) return slot;
    }
    UiTexture& tex = *_pages[page];
    for (int row = 0; row < h; ++row) {
        uint8_t* dst = tex.rgba.data() + (static_cast<size_t>(y + row) * _pageSize + x) * 4;
        const uint8_t* src = coverage + static_cast<size_t>(row) * stride;
        for (int col = 0; col < w; ++col) dst[col * 4 + 3] = src[col];
    }
    ++tex.version;
    slot.page = &tex;
    slot.x = x;
    slot.y = y;
    slot.w = w;
    slot.h = h;
    return slot;
}

void GlyphAtlas::Reset() {
    for (size_t i = 0; i < _pages.size(); ++i) {
        UiTexture& t = *_pages[i];
        // Starts at the alpha byte and steps by texel, so the colour stays white.
        for (size_t k = 3; k < t.rgba.size(); k += 4) t.rgba[k] = 0;
        ++t.version;
        _packing[i] = Page{};
    }
    ++_generation;
}

}  // namespace zb
