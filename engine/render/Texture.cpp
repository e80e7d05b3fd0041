/*
 * Holds RGBA8 pixels on the CPU and fills them with generated patterns. Each generator allocates a
 * square texture, computes a colour per texel and stores it through SetPixel, which converts
 * floats to bytes. Pixel edits leave `version` alone, so code that changes a texture already
 * uploaded must bump it. Ids come from one atomic counter, so construction on several threads does
 * not hand out the same one.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/random/Random.h"

namespace zb {
namespace {

std::atomic<uint32_t> g_nextTextureId{1};

// Clamps, then rounds to nearest: 0.5 gives 127.5 and is stored as 128.
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f));
}

}  // namespace

// Sizes below 1 become 1 and pixels start opaque white. `_rgba` is sized from the clamped members,
// so they must stay declared before it.
Texture::Texture(int w, int h, std::string n)
    : name(std::move(n)),
      _width(std::max(1, w)),
      _height(std::max(1, h)),
      _rgba(static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4, 255),
      _id(g_nextTextureId++) {}

// A copy owns its pixels and takes a fresh id, so the two can diverge without sharing an identity.
Texture::Texture(const Texture& o)
    : name(o.name),
      filter(o.filter),
      wrap(o.wrap),
      version(o.version),
      _width(o._width),
      _height(o._height),
      _rgba(o._rgba),
      _id(g_nextTextureId++) {}

void Texture::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4;
    _rgba[i] = ToByte(c.r);
    _rgba[i + 1] = ToByte(c.g);
    _rgba[i + 2] = ToByte(c.b);
    _rgba[i + 3] = ToByte(c.a);
}

// Out-of-range coordinates read the nearest edge texel, whereas SetPixel drops them.
Color Texture::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, _width - 1);
    y = std::clamp(y, 0, _height - 1);
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4;
    return Color::FromBytes(_rgba[i], _rgba[i + 1], _rgba[i + 2], _rgba[i + 3]);
}

std::shared_ptr<Texture> Texture::Checker(int size, int cells, Color a, Color b) {
    auto t = std::make_shared<Texture>(size, size, "Checker");
    int cell = std::max(1, size / std::max(1, cells));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) t->SetPixel(x, y, ((x / cell + y / cell) % 2) ? b : a);
    return t;
}

std::shared_ptr<Texture> Texture::RadialFalloff(int size, float hardness) {
    auto t = std::make_shared<Texture>(size, size, "RadialFalloff");
    t->wrap = TextureWrap::Clamp;
    // The 0.99 cap keeps h below 1, so the fade always has a range to run over.
    float h = Mathf::Clamp(hardness, 0.0f, 0.99f);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
            float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
            float d = std::sqrt(dx * dx + dy * dy);
            float a = 1.0f - Mathf::InverseLerp(h, 1.0f, d);
            // Smoothstep softens both ends of the fade: with h = 0.5 and d = 0.75, a is 0.5 and so
            // is the alpha.
            t->SetPixel(x, y, {1, 1, 1, a * a * (3.0f - 2.0f * a)});
        }
    return t;
}

std::shared_ptr<Texture> Texture::Noise(int size, int cells, Color a, Color b, uint32_t seed) {
    auto t = std::make_shared<Texture>(size, size, "Noise");
    cells = std::max(1, cells);
    Random rng(seed);
    std::vector<float> lattice(static_cast<size_t>(cells * cells));
    for (float& v : lattice) v = rng.value();
    // Indices wrap: with 4 cells, column 4 reads column 0, which joins the right edge to the left.
    auto at = [&](int i, int j) { return lattice[static_cast<size_t>(((j % cells) * cells) + (i % cells))]; };
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Wraps at the edges so the texture tiles.
            float fx = static_cast<float>(x) / static_cast<float>(size) * static_cast<float>(cells);
            float fy = static_cast<float>(y) / static_cast<float>(size) * static_cast<float>(cells);
            int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
            float tx = fx - static_cast<float>(ix), ty = fy - static_cast<float>(iy);
            tx = tx * tx * (3 - 2 * tx);
            ty = ty * ty * (3 - 2 * ty);
            float v0 = Mathf::LerpUnclamped(at(ix, iy), at(ix + 1, iy), tx);
            float v1 = Mathf::LerpUnclamped(at(ix, iy + 1), at(ix + 1, iy + 1), tx);
            t->SetPixel(x, y, Color::Lerp(a, b, Mathf::LerpUnclamped(v0, v1, ty)));
        }
    return t;
}

}  // namespace zb
