/*
 * Paints pictures pixel by pixel: Each walks the texture and gives a painter the pixel's integer
 * position and its centre in texture widths, and the painter returns the colour. Variation comes
 * from hashing cell or pixel coordinates with the seed, so the same arguments give the same
 * picture. Softer detail comes from value noise whose lattice wraps, which lets it meet itself at
 * the border.
 */
#include "src/gameplay/world/TexturePatterns.h"

#include <algorithm>
#include <cmath>

#include "engine/random/Hash.h"
#include "engine/render/Texture.h"

namespace zb {
namespace {

// Keeps the low 24 bits of the hash, which a float holds exactly, and divides by their largest
// value, so the result runs from 0 to 1 with both ends possible.
float Hash01(int x, int y, uint32_t seed) {
    const uint32_t h =
        HashU32(static_cast<uint32_t>(x) * 73856093U ^ static_cast<uint32_t>(y) * 19349663U ^ HashU32(seed));
    return static_cast<float>(h & 0xffffff) / static_cast<float>(0xffffff);
}

// The remainder of a negative number is negative in C++, hence the second step: Wrap(-1, 8) goes
// from -1 to 7. n must be positive.
int Wrap(int i, int n) {
    return ((i % n) + n) % n;
}

/// Smooth value noise in 0..1 at (u, v) in texture widths, `cells` lattice cells per side, wrapping.
float ValueNoise(float u, float v, int cells, uint32_t seed) {
    const float fx = u * static_cast<float>(cells), fy = v * static_cast<float>(cells);
    const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
    float tx = fx - static_cast<float>(ix), ty = fy - static_cast<float>(iy);
    // Easing flattens the slope at both ends of a cell, so no crease shows where cells meet: 0.25
    // becomes about 0.16, while 0.5 stays 0.5.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    // With 4 cells, lattice column 4 reads column 0, which joins the right border to the left.
    auto at = [&](int i, int j) { return Hash01(Wrap(i, cells), Wrap(j, cells), seed); };
    const float v0 = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * tx;
    const float v1 = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * tx;
    return v0 + (v1 - v0) * ty;
}

/// Two octaves, for surfaces that should not look blurred.
float Fractal(float u, float v, int cells, uint32_t seed) {
    // The weights add up to 1, so the result stays in 0..1. The finer octave also has a whole
    // number of cells, so it wraps as well.
    return 0.65f * ValueNoise(u, v, cells, seed) + 0.35f * ValueNoise(u, v, cells * 4, seed + 101);
}

// Brightening is capped at 1 and alpha is left alone. There is no lower bound, so k should not be
// negative.
Color Scale(Color c, float k) {
    return {std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), c.a};
}

// Uses the width for both axes, so the texture must be square. Sampling at pixel centres puts x =
// 0 of a 4 pixel texture at u = 0.125.
template <class Paint>
void Each(Texture& t, Paint paint) {
    const int n = t.width();
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            t.SetPixel(x, y,
                       paint(x, y, (static_cast<float>(x) + 0.5f) / static_cast<float>(n),
                             (static_cast<float>(y) + 0.5f) / static_cast<float>(n)));
}

}  // namespace

void TexturePatterns::Windows(Texture& t, int cells, Color wall, Color window, uint32_t seed) {
    // 64 pixels and 8 cells give 8 pixel cells, whose panes cover x 1 to 6 and y 2 to 6. The
    // minimum of 2 keeps the divisions below from dividing by zero.
    const int cell = std::max(2, t.width() / cells);
    Each(t, [&](int x, int y, float, float) {
        const int cx = x / cell, cy = y / cell, lx = x % cell, ly = y % cell;
        // A frame of wall around each window pane.
        const bool pane = lx >= cell / 5 && lx < cell - cell / 5 && ly >= cell / 4 && ly < cell - cell / 6;
        if (!pane) return wall;
        const float lit = Hash01(cx, cy, seed);
        // Even the darkest pane is 45% of the way to the window colour, so it stands out from the
        // wall.
        return Color::Lerp(wall, window, 0.45f + 0.55f * lit);
    });
}

void TexturePatterns::Stripes(Texture& t, int cells, Color a, Color b) {
    Each(t, [&](int, int, float u, float v) {
        // Moving u or v by 1 shifts the sine by a whole number of turns, so the bands tile.
        // Squaring k narrows the b bands: halfway, 0.5 becomes 0.25.
        const float k = 0.5f + 0.5f * std::sin((u + v) * static_cast<float>(cells) * 6.2831853f);
        return Color::Lerp(a, b, k * k);
    });
}

void TexturePatterns::Tiles(Texture& t, int cells, Color a, Color b, Color grout, uint32_t seed) {
    Each(t, [&](int, int, float u, float v) {
        const float fx = u * static_cast<float>(cells), fy = v * static_cast<float>(cells);
        const int cx = static_cast<int>(fx), cy = static_cast<int>(fy);
        const float lx = fx - static_cast<float>(cx), ly = fy - static_cast<float>(cy);
        // At 0.05 the bevel reaches to 0.11 on a tile's low sides and starts at 0.94 on its high
        // sides.
        const float joint = 0.05f;
        // Grout is drawn on the two low edges only; the neighbouring tiles' grout closes the other
        // two.
        if (lx < joint || ly < joint) return grout;
        Color c = Color::Lerp(a, b, Hash01(cx, cy, seed));
        c = Scale(c, 0.92f + 0.16f * Fractal(u, v, cells * 2, seed));
        // A bevel: lit along two edges, shaded along the others.
        if (lx < joint * 2.2f || ly > 1.0f - joint * 1.2f)
            c = Scale(c, 1.1f);
        else if (ly < joint * 2.2f || lx > 1.0f - joint * 1.2f)
            c = Scale(c, 0.86f);
        return c;
    });
}

void TexturePatterns::Planks(Texture& t, int cells, Color a, Color b, Color seam, uint32_t seed) {
    Each(t, [&](int, int, float u, float v) {
        const float fy = v * static_cast<float>(cells);
        const int row = static_cast<int>(fy);
        const float ly = fy - static_cast<float>(row);
        // Boards of a row end at a staggered joint.
        const float shifted = u + Hash01(row, 7, seed);
        // Taking the fraction wraps the board round the texture: u = 0.9 with an offset of 0.3
        // lands at 0.2. Each row therefore has one end joint.
        const float lx = shifted - std::floor(shifted);
        if (ly < 0.08f || lx < 0.02f) return seam;
        Color c = Color::Lerp(a, b, Hash01(row, 0, seed));
        // Nine grain waves run across each board, and the noise bends them by up to three turns.
        const float grain =
            0.5f + 0.5f * std::sin((v * static_cast<float>(cells) * 9.0f + 3.0f * ValueNoise(u, v, 4, seed)) *
                                   6.2831853f);
        return Scale(c, 0.9f + 0.14f * grain - (ly > 0.9f ? 0.12f : 0.0f));
    });
}

void TexturePatterns::Cliff(Texture& t, int cells, Color a, Color b, Color top, uint32_t seed) {
    Each(t, [&](int, int, float u, float v) {
        // The band's lower edge wanders, as turf or snow hangs over an edge.
        const float edge = 0.78f - 0.1f * ValueNoise(u, 0.5f, cells * 2, seed);
        // The noise above is sampled at a fixed v, so the edge depends on u alone and stays
        // between 0.68 and 0.78.
        if (v > edge) return Scale(top, 0.94f + 0.1f * Fractal(u, v, cells, seed + 3));
        if (v > edge - 0.04f) return Scale(top, 0.62f);  // the shadow under it
        const float layer =
            0.5f + 0.5f * std::sin((v * 3.0f + 0.25f * ValueNoise(u, v, cells, seed)) * 6.2831853f);
        const Color c = Color::Lerp(a, b, 0.6f * layer + 0.4f * Fractal(u, v, cells, seed + 9));
        // Darkens towards the foot, down to 0.8 at v = 0.
        return Scale(c, 0.8f + 0.2f * v);
    });
}

void TexturePatterns::Ice(Texture& t, int cells, Color a, Color b, Color crack, uint32_t seed) {
    Each(t, [&](int, int, float u, float v) {
        Color c = Color::Lerp(a, b, Fractal(u, v, cells, seed));
        // Cracks follow one level of a second noise; glints sit on short diagonal streaks.
        const float d = std::fabs(Fractal(u, v, cells * 2, seed + 17) - 0.5f);
        // The blend is 0.5 up to a distance of 0.005 and fades to nothing at 0.016; at 0.0105 it
        // is 0.25.
        if (d < 0.016f) c = Color::Lerp(c, crack, 0.5f * (1.0f - std::max(0.0f, d - 0.005f) / 0.011f));
        // Near zero along lines of constant u - v; the noise test below cuts those lines into
        // short pieces.
        const float streak = std::fabs(std::sin((u - v) * 6.2831853f * static_cast<float>(cells)));
        if (streak < 0.06f && ValueNoise(u, v, cells * 2, seed + 29) > 0.72f)
            c = Color::Lerp(c, Color::White(), 0.75f);
        return c;
    });
}

void TexturePatterns::Ripples(Texture& t, int cells, Color a, Color b, Color glint, uint32_t seed) {
    // Whole wave counts across the texture, so the ripples meet themselves at the border.
    const float n = static_cast<float>(cells), half = static_cast<float>(std::max(1, cells / 2));
    Each(t, [&](int, int, float u, float v) {
        const float wobble = 6.2831853f * ValueNoise(u, v, 4, seed);
        // 5 cells give 5 waves along u and 2 along v; w2 swaps the counts and flips one sign, so
        // the two wave sets cross at right angles before the wobble.
        const float w1 = std::sin(6.2831853f * (n * u + half * v) + wobble);
        const float w2 = std::sin(6.2831853f * (n * v - half * u) + 1.7f * wobble);
        const float k = 0.5f + 0.25f * (w1 + w2);
        const Color c = Color::Lerp(a, b, 0.75f * k + 0.25f * ValueNoise(u, v, cells, seed + 3));
        // k passes 0.9 only where both waves are near their crests, and the glint blend grows from
        // 0 there to 0.6 at k = 1.
        return k > 0.9f ? Color::Lerp(c, glint, (k - 0.9f) * 6.0f) : c;
    });
}

void TexturePatterns::Speckle(Texture& t, int cells, Color a, Color b, Color fleck, uint32_t seed) {
    Each(t, [&](int x, int y, float u, float v) {
        Color c = Color::Lerp(a, b, Fractal(u, v, cells, seed));
        // Hashed per pixel rather than per cell, so flecks are single pixels: roughly 7% take the
        // accent and 5% are darkened.
        const float f = Hash01(x, y, seed + 5);
        if (f > 0.93f)
            c = Color::Lerp(c, fleck, 0.6f);
        else if (f < 0.05f)
            c = Scale(c, 0.82f);
        return c;
    });
}

}  // namespace zb
