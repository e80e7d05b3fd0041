/*
 * Rasterises shapes, given as inside tests on unit coordinates, into a premultiplied float
 * picture. Paint works out how much of each pixel a shape covers and blends the colour over what
 * earlier calls left, so call order is stacking order. Rgba then divides the alpha out again and
 * rounds to bytes. The static functions build the tests and capture their arguments by value, so a
 * shape can be kept and painted at different sizes.
 */
#include "engine/ui/SpritePainter.h"

#include <algorithm>
#include <cmath>

namespace zb {

SpritePainter::SpritePainter(int size, int subsamples)
    : _size(size), _subsamples(subsamples), _px(static_cast<size_t>(size) * size * 4, 0.0f) {}

SpritePainter& SpritePainter::Paint(const Shape& inside, Color c) {
    // Pixel centres first; only pixels on an edge (a neighbour differs) are supersampled.
    std::vector<uint8_t> centre(static_cast<size_t>(_size) * _size);
    // Row 0 is the top while y points up, so in a 4 pixel picture the centre of pixel (0, 0) is
    // tested at (0.125, 0.875).
    for (int y = 0; y < _size; ++y)
        for (int x = 0; x < _size; ++x) centre[Index(x, y)] = inside(U(x, 0.5f), V(y, 0.5f));
    const int samples = _subsamples * _subsamples;
    for (int y = 0; y < _size; ++y)
        for (int x = 0; x < _size; ++x) {
            const bool in = centre[Index(x, y)];
            bool edge = false;
            for (int dy = -1; dy <= 1 && !edge; ++dy)
                for (int dx = -1; dx <= 1 && !edge; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    // Neighbours beyond the picture count as outside, so a shape that runs up to
                    // the border is supersampled there too.
                    edge = (nx >= 0 && ny >= 0 && nx < _size && ny < _size && centre[Index(nx, ny)]) != in;
                }
            int hits = in ? samples : 0;
            if (edge) {
                // The centre result is dropped and the samples alone decide: with 3 subsamples per
                // axis, 6 hits of 9 give two thirds of the colour's alpha.
                hits = 0;
                for (int sy = 0; sy < _subsamples; ++sy)
                    for (int sx = 0; sx < _subsamples; ++sx)
                        hits +=
                            inside(U(x, (static_cast<float>(sx) + 0.5f) / static_cast<float>(_subsamples)),
                                   V(y, (static_cast<float>(sy) + 0.5f) / static_cast<float>(_subsamples)));
            }
            if (hits == 0) continue;
            const float a = c.a * static_cast<float>(hits) / static_cast<float>(samples);
            float* p = &_px[Index(x, y) * 4];
            // Colour is multiplied by coverage as it goes in. Opaque white at half coverage over
            // an empty pixel stores 0.5 in all four channels, and painting it again gives 0.75.
            p[0] = c.r * a + p[0] * (1 - a);
            p[1] = c.g * a + p[1] * (1 - a);
            p[2] = c.b * a + p[2] * (1 - a);
            p[3] = a + p[3] * (1 - a);
        }
    return *this;
}

std::vector<uint8_t> SpritePainter::Rgba() const {
    std::vector<uint8_t> out(_px.size());
    for (size_t i = 0; i < _px.size(); i += 4) {
        const float a = _px[i + 3];
        for (size_t k = 0; k < 3; ++k) {
            // An almost clear pixel becomes black instead of being divided by a value near zero.
            const float straight = a > 1e-4f ? _px[i + k] / a : 0.0f;
            out[i + k] = static_cast<uint8_t>(std::lround(std::clamp(straight, 0.0f, 1.0f) * 255.0f));
        }
        out[i + 3] = static_cast<uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255.0f));
    }
    return out;
}

SpritePainter::Shape SpritePainter::Circle(float cx, float cy, float r) {
    return [=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}

SpritePainter::Shape SpritePainter::Ring(float cx, float cy, float r0, float r1) {
    return [=](float x, float y) {
        const float d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        return d <= r1 * r1 && d >= r0 * r0;
    };
}

SpritePainter::Shape SpritePainter::Box(float x0, float y0, float x1, float y1) {
    return [=](float x, float y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; };
}

SpritePainter::Shape SpritePainter::RoundBox(float x0, float y0, float x1, float y1, float r) {
    return [=](float x, float y) {
        if (x < x0 || x > x1 || y < y0 || y > y1) return false;
        // This is the nearest point of the box inset by r, so only the corners are cut: for the
        // unit box with r = 0.2, the point (0.05, 0.05) has squared distance 0.045 from (0.2,
        // 0.2), above 0.04, and is outside. The radius must be at most half of either side, since
        // std::clamp needs its low bound not above its high one.
        const float cx = std::clamp(x, x0 + r, x1 - r), cy = std::clamp(y, y0 + r, y1 - r);
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
    };
}

SpritePainter::Shape SpritePainter::Polygon(std::vector<std::pair<float, float>> pts) {
    return [pts = std::move(pts)](float x, float y) {
        bool in = false;
        // Each edge crossed to the right of the point flips the result. The strict comparison on
        // both ends counts a shared corner once and skips horizontal edges, so yj - yi is never
        // zero in the division.
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            auto [xi, yi] = pts[i];
            auto [xj, yj] = pts[j];
            if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
        }
        return in;
    };
}

SpritePainter::Shape SpritePainter::Capsule(float x0, float y0, float x1, float y1, float w) {
    return [=](float x, float y) {
        const float dx = x1 - x0, dy = y1 - y0;
        // The nearest point on the segment, with t held to the ends, is what rounds them. The two
        // ends must differ, as the divisor is the squared length.
        const float t = std::clamp(((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
        const float px = x0 + dx * t - x, py = y0 + dy * t - y;
        return px * px + py * py <= w * w;
    };
}

SpritePainter::Shape SpritePainter::Rotated(Shape s, int quarterTurns) {
    return [s = std::move(s), quarterTurns](float x, float y) {
        float u = x, v = y;
        // The double modulus makes negative turns work: -1 becomes 3. For one turn the point (0.5,
        // 1) looks up (1, 0.5), so the shape's right side appears at the top.
        for (int i = 0; i < ((quarterTurns % 4) + 4) % 4; ++i) {
            const float nu = v, nv = 1.0f - u;  // inverse of a quarter turn counter-clockwise
            u = nu;
            v = nv;
        }
        return s(u, v);
    };
}

}  // namespace zb
