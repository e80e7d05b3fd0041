#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/math/Color.h"

namespace zb {

/// Paints anti-aliased shapes over each other into a square RGBA picture, so icons are drawn in
/// code instead of shipped as images. Only pixels on a shape's edge are supersampled.
class SpritePainter {
public:
    /// A test in unit coordinates (0..1, y up): is this point inside?
    using Shape = std::function<bool(float x, float y)>;

    /// `size` pixels square; edge pixels take `subsamples`² samples.
    explicit SpritePainter(int size, int subsamples = 3);

    SpritePainter& Paint(const Shape& inside, Color color);
    int size() const { return _size; }
    /// Straight-alpha RGBA8, row 0 at the top (as UiTexture stores it).
    std::vector<uint8_t> Rgba() const;

    static Shape Circle(float cx, float cy, float r);
    static Shape Ring(float cx, float cy, float r0, float r1);
    static Shape Box(float x0, float y0, float x1, float y1);
    static Shape RoundBox(float x0, float y0, float x1, float y1, float r);
    static Shape Polygon(std::vector<std::pair<float, float>> points);
    /// A bar of half-width `w` from (x0, y0) to (x1, y1) with round ends.
    static Shape Capsule(float x0, float y0, float x1, float y1, float w);
    /// `s` turned by quarter turns counter-clockwise about the picture's centre.
    static Shape Rotated(Shape s, int quarterTurns);

private:
    size_t Index(int x, int y) const { return static_cast<size_t>(y) * _size + static_cast<size_t>(x); }
    float U(int x, float f) const { return (static_cast<float>(x) + f) / static_cast<float>(_size); }
    float V(int y, float f) const { return 1.0f - (static_cast<float>(y) + f) / static_cast<float>(_size); }

    int _size;
    int _subsamples;
    std::vector<float> _px;  // premultiplied RGBA, row 0 at the top
};

}  // namespace zb
