#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/LoadResult.h"
#include "engine/math/Color.h"
#include "engine/render/SkyMaterial.h"

namespace zb {

class Texture;

/// The skies and scenery textures environments name (data/environments/lists/palette.json). No
/// pictures ship with the game: each texture is a recipe (pattern, size, colours, seed) made into
/// pixels the first time it is asked for. Project scope; the content loader's sky lookup and the
/// scenery re-skinning read it.
class EnvironmentPalette {
public:
    enum class Pattern { Checker, Noise, Windows, Stripes, Tiles, Planks, Cliff, Ice, Ripples, Speckle };

    struct TextureRecipe {
        Pattern pattern = Pattern::Noise;
        int size = 64;  ///< pixels per side, 8 to 512
        int cells = 8;  ///< squares, noise cells, windows or stripes per side
        Color a = Color::White();
        Color b = Color::Black();
        Color c = Color::Black();  ///< accent: grout, seams, a cliff's top band, cracks, flecks
        uint32_t seed = 1;
        std::string sides;  ///< the texture for the sides of a platform that has this one on top
    };

    static LoadResult<EnvironmentPalette> Parse(std::string_view text, const std::string& fileName);
    static LoadResult<EnvironmentPalette> LoadFile(const std::filesystem::path& file);

    bool HasSky(const std::string& name) const { return _skies.count(name) > 0; }
    bool HasTexture(const std::string& name) const { return _recipes.count(name) > 0; }
    /// nullptr (logged) for a name the palette does not have.
    std::shared_ptr<const SkyMaterial> SkyFor(const std::string& name) const;
    /// The same texture on every call for a name; nullptr (logged) for an unknown one.
    std::shared_ptr<Texture> TextureFor(const std::string& name) const;
    /// The texture named to go on the sides of platforms topped with `top`; nullptr when none is.
    std::shared_ptr<Texture> SidesFor(const std::string& top) const;

    /// Makes the pixels of a recipe (a new texture each call).
    static std::shared_ptr<Texture> Make(const TextureRecipe& recipe, const std::string& name);

private:
    std::map<std::string, std::shared_ptr<const SkyMaterial>> _skies;
    std::map<std::string, TextureRecipe> _recipes;
    mutable std::map<std::string, std::shared_ptr<Texture>> _made;
};

}  // namespace zb
