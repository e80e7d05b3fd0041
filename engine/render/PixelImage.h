#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace zb {

/// An RGBA8 picture with row 0 at the top (as PNG files store it).
class PixelImage {
public:
    PixelImage() = default;
    PixelImage(int width, int height)
        : _width(width), _height(height), _rgba(static_cast<size_t>(width * height) * 4, 0) {}

    int width() const { return _width; }
    int height() const { return _height; }
    bool empty() const { return _rgba.empty(); }
    std::vector<uint8_t>& rgba() { return _rgba; }
    const std::vector<uint8_t>& rgba() const { return _rgba; }

    /// Pixel at column x, row y (row 0 at the top).
    Color At(int x, int y) const;
    /// Reverses the row order (GL reads rows bottom first).
    void FlipVertically();
    /// Writes a PNG; false (and a log line naming the path) when it cannot be written.
    [[nodiscard]] bool WritePng(const std::string& path) const;

private:
    int _width = 0, _height = 0;
    std::vector<uint8_t> _rgba;
};

}  // namespace zb
