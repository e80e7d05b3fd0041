/*
 * Reads, flips and saves an RGBA8 pixel buffer, using stb for the PNG encoding. Row 0 is written
 * as the top of the picture, so pixels read back from GL need FlipVertically before WritePng.
 */
#include "engine/render/PixelImage.h"

#include <algorithm>

#include "engine/log/Log.h"

// Static linkage keeps stb's symbols private to this file, whoever else uses stb.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace zb {

Color PixelImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return Color::Clear();
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4;
    return Color::FromBytes(_rgba[i], _rgba[i + 1], _rgba[i + 2], _rgba[i + 3]);
}

void PixelImage::FlipVertically() {
    size_t row = static_cast<size_t>(_width) * 4;
    // Rows are swapped in pairs from the outside in; with height 5, rows 0 and 4 then 1 and 3
    // trade places and row 2 stays.
    for (int y = 0; y < _height / 2; ++y) {
        auto a = _rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * row);
        auto b = _rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(_height - 1 - y) * row);
        std::swap_ranges(a, a + static_cast<std::ptrdiff_t>(row), b);
    }
}

bool PixelImage::WritePng(const std::string& path) const {
    if (empty()) {
        Log::Error("screenshot: nothing to write to " + path);
        return false;
    }
    // The last argument is the bytes per row; rows have no padding.
    if (!stbi_write_png(path.c_str(), _width, _height, 4, _rgba.data(), _width * 4)) {
        Log::Error("screenshot: cannot write " + path);
        return false;
    }
    return true;
}

}  // namespace zb
