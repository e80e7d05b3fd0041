#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace zb {

/// How texels are sampled.
enum class TextureFilter { Nearest, Linear };
enum class TextureWrap { Repeat, Clamp };

/// A CPU-side RGBA8 texture for materials (rows bottom to top, as GL samples them). The GPU copy
/// follows `version`: bump it after editing the pixels. Each texture has a unique id.
class Texture {
public:
    Texture(int width, int height, std::string name = "Texture");
    Texture(const Texture& other);
    Texture& operator=(const Texture&) = delete;

    std::string name;
    TextureFilter filter = TextureFilter::Linear;
    TextureWrap wrap = TextureWrap::Repeat;
    uint32_t version = 0;

    int width() const { return _width; }
    int height() const { return _height; }
    uint32_t id() const { return _id; }
    const std::vector<uint8_t>& rgba() const { return _rgba; }
    std::vector<uint8_t>& rgba() { return _rgba; }

    void SetPixel(int x, int y, Color c);
    Color GetPixel(int x, int y) const;

    // Procedural textures (no binary art ships with the game).
    /// Two-colour checkerboard of `cells` × `cells` squares.
    static std::shared_ptr<Texture> Checker(int size, int cells, Color a, Color b);
    /// White disc whose alpha falls from 1 at the centre to 0 at the rim (`hardness` 0..1 keeps
    /// the centre flat for longer). Particles and blob shadows use it.
    static std::shared_ptr<Texture> RadialFalloff(int size, float hardness);
    /// Soft value noise between two colours (grass, rock, water tints).
    static std::shared_ptr<Texture> Noise(int size, int cells, Color a, Color b, uint32_t seed);

private:
    int _width, _height;
    std::vector<uint8_t> _rgba;
    uint32_t _id;
};

}  // namespace zb
