#pragma once
#include <cstdint>

#include "engine/math/Color.h"

namespace zb {

class Texture;

/// The pictures the environment palette paints into square textures, all tiling across their
/// borders: `cells` is how many tiles, boards or noise cells fit along a side; `a` and `b` bound
/// the main colours, `c` is the accent (grout, seams, the top band, cracks), `seed` picks the
/// variation.
class TexturePatterns {
public:
    /// Lit and dark window panes in a wall.
    static void Windows(Texture& t, int cells, Color wall, Color window, uint32_t seed);
    /// Soft diagonal bands.
    static void Stripes(Texture& t, int cells, Color a, Color b);
    /// Paving slabs of slightly different tones, bevelled, in grout.
    static void Tiles(Texture& t, int cells, Color a, Color b, Color grout, uint32_t seed);
    /// Boards with grain, staggered ends and dark seams.
    static void Planks(Texture& t, int cells, Color a, Color b, Color seam, uint32_t seed);
    /// A platform's side: a ragged top band over layered rock or soil (v runs up the side).
    static void Cliff(Texture& t, int cells, Color a, Color b, Color top, uint32_t seed);
    /// Blue-white ice with fine cracks and bright glints.
    static void Ice(Texture& t, int cells, Color a, Color b, Color crack, uint32_t seed);
    /// Crossing ripples, wobbled by noise, with glints of the accent on their crests (water).
    static void Ripples(Texture& t, int cells, Color a, Color b, Color glint, uint32_t seed);
    /// Noise between two colours with flecks of a third (grass, sand, snow).
    static void Speckle(Texture& t, int cells, Color a, Color b, Color fleck, uint32_t seed);
};

}  // namespace zb
