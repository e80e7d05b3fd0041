/*
 * Turns palette JSON into two tables keyed by name, finished sky materials and unmade texture
 * recipes, and makes pixels on demand. LoadFile reads the file and passes its text to Parse, which
 * fills both tables or returns a failure that names the file. TextureFor looks in _made first and,
 * on a miss, runs the recipe through Make and keeps the result, so callers asking for one name
 * share one texture. SidesFor follows a recipe's sides name into the same cache. The const lookups
 * write to _made without a lock, so calls from several threads need outside synchronisation.
 */
#include "src/gameplay/world/EnvironmentPalette.h"

#include "engine/log/Log.h"
#include "engine/prefs/DurableFile.h"
#include "engine/prefs/JsonReader.h"
#include "engine/prefs/PosixFileSystem.h"
#include "engine/render/Texture.h"
#include "src/gameplay/world/TexturePatterns.h"
#include "src/gameplay/world/WorldDataReader.h"

namespace zb {
namespace {

// Names must match exactly, case included. No return follows Fail, so this relies on Fail not
// coming back; Parse catches the reader's error.
EnvironmentPalette::Pattern PatternOf(const WorldDataReader& r) {
    const std::string name = r.Text("pattern");
    if (name == "Checker") return EnvironmentPalette::Pattern::Checker;
    if (name == "Noise") return EnvironmentPalette::Pattern::Noise;
    if (name == "Windows") return EnvironmentPalette::Pattern::Windows;
    if (name == "Stripes") return EnvironmentPalette::Pattern::Stripes;
    if (name == "Tiles") return EnvironmentPalette::Pattern::Tiles;
    if (name == "Planks") return EnvironmentPalette::Pattern::Planks;
    if (name == "Cliff") return EnvironmentPalette::Pattern::Cliff;
    if (name == "Ice") return EnvironmentPalette::Pattern::Ice;
    if (name == "Ripples") return EnvironmentPalette::Pattern::Ripples;
    if (name == "Speckle") return EnvironmentPalette::Pattern::Speckle;
    r.Fail("pattern",
           "unknown pattern \"" + name +
               "\" (Checker, Noise, Windows, Stripes, Tiles, Planks, Cliff, Ice, Ripples or Speckle)");
}

// Parse calls this only when the sky has a silhouette key. "None" is a valid value, but near, far
// and height are still read after it without a fallback.
SkySilhouette SilhouetteOf(const WorldDataReader& r) {
    const std::string name = r.Text("silhouette");
    if (name == "None") return SkySilhouette::None;
    if (name == "Skyline") return SkySilhouette::Skyline;
    if (name == "Isles") return SkySilhouette::Isles;
    if (name == "Peaks") return SkySilhouette::Peaks;
    r.Fail("silhouette", "unknown silhouette \"" + name + "\" (None, Skyline, Isles or Peaks)");
}

}  // namespace

// Checker and Noise come ready made from Texture's own functions, so a blank texture is allocated
// just for the patterns that TexturePatterns paints in place.
std::shared_ptr<Texture> EnvironmentPalette::Make(const TextureRecipe& r, const std::string& name) {
    std::shared_ptr<Texture> t;
    if (r.pattern == Pattern::Checker)
        t = Texture::Checker(r.size, r.cells, r.a, r.b);
    else if (r.pattern == Pattern::Noise)
        t = Texture::Noise(r.size, r.cells, r.a, r.b, r.seed);
    else
        t = std::make_shared<Texture>(r.size, r.size);
    // With no default case, a new Pattern needs a case here as well as a name in PatternOf, or its
    // texture would stay unpainted.
    switch (r.pattern) {
        case Pattern::Checker:
        case Pattern::Noise:
            break;
        case Pattern::Windows:
            TexturePatterns::Windows(*t, r.cells, r.a, r.b, r.seed);
            break;
        case Pattern::Stripes:
            TexturePatterns::Stripes(*t, r.cells, r.a, r.b);
            break;
        case Pattern::Tiles:
            TexturePatterns::Tiles(*t, r.cells, r.a, r.b, r.c, r.seed);
            break;
        case Pattern::Planks:
            TexturePatterns::Planks(*t, r.cells, r.a, r.b, r.c, r.seed);
            break;
        case Pattern::Cliff:
            TexturePatterns::Cliff(*t, r.cells, r.a, r.b, r.c, r.seed);
            break;
        case Pattern::Ice:
            TexturePatterns::Ice(*t, r.cells, r.a, r.b, r.c, r.seed);
            break;
        case Pattern::Ripples:
            TexturePatterns::Ripples(*t, r.cells, r.a, r.b, r.c, r.seed);
            break;
        case Pattern::Speckle:
            TexturePatterns::Speckle(*t, r.cells, r.a, r.b, r.c, r.seed);
            break;
    }
    t->name = name;
    return t;
}

// The palette is built in a local and handed over once every check has passed, so a bad entry
// gives a failure and not a partly filled palette.
LoadResult<EnvironmentPalette> EnvironmentPalette::Parse(std::string_view text, const std::string& fileName) {
    std::string why;
    std::optional<WorldDataReader::Json> doc = JsonReader::Parse(text, why);
    if (!doc) return LoadResult<EnvironmentPalette>::Fail(fileName + ": does not parse: " + why);
    try {
        WorldDataReader root(*doc, "");
        EnvironmentPalette p;
        for (auto& [name, sky] : root.Child("skies").Members()) {
            auto m = std::make_shared<SkyMaterial>();
            m->top = sky.Rgb("top");
            m->horizon = sky.Rgb("horizon");
            m->bottom = sky.Rgb("bottom");
            m->exponent = sky.Float("exponent", 1.0f);
            if (m->exponent <= 0) sky.Fail("exponent", "must be above 0");
            // The fallback is the colour a new SkyMaterial already holds, so a sky that leaves out
            // sun keeps the material's default.
            m->sun = sky.Rgb("sun", m->sun);
            m->sunStrength = sky.Float("sunStrength", 0.0f);
            if (m->sunStrength < 0 || m->sunStrength > 4) sky.Fail("sunStrength", "0 to 4");
            if (sky.Has("silhouette")) {
                m->silhouette = SilhouetteOf(sky);
                m->silhouetteNear = sky.Rgb("near");
                m->silhouetteFar = sky.Rgb("far");
                m->silhouetteHeight = sky.Float("height");
                if (m->silhouetteHeight <= 0 || m->silhouetteHeight > 0.5f)
                    sky.Fail("height", "above 0, at most 0.5");
                m->silhouetteSeed = static_cast<float>(sky.Int("seed", 1));
            }
            p._skies[name] = std::move(m);
        }
        for (auto& [name, tex] : root.Child("textures").Members()) {
            TextureRecipe r;
            r.pattern = PatternOf(tex);
            r.size = tex.Int("size");
            if (r.size < 8 || r.size > 512) tex.Fail("size", "8 to 512 pixels");
            r.cells = tex.Int("cells");
            // At most one cell per pixel: a 64-pixel texture takes 1 to 64 cells. The size has to
            // be checked first, as it is the upper bound here.
            if (r.cells < 1 || r.cells > r.size) tex.Fail("cells", "1 to the texture's size");
            r.a = tex.Rgb("colorA");
            r.b = tex.Rgb("colorB");
            // The accent defaults to a darker main colour.
            r.c = tex.Rgb("colorC", {r.a.r * 0.6f, r.a.g * 0.6f, r.a.b * 0.6f, 1.0f});
            r.seed = static_cast<uint32_t>(tex.Int("seed", 1));
            r.sides = tex.Text("sides", "");
            p._recipes[name] = r;
        }
        // A second pass, because a texture may name sides that are listed after it; checking in
        // the first loop would refuse those. Every name already has its recipe by now, so the []
        // lookup finds an entry and does not insert one.
        for (auto& [name, tex] : root.Child("textures").Members())
            if (const std::string& sides = p._recipes[name].sides; !sides.empty() && !p.HasTexture(sides))
                tex.Fail("sides", "no texture \"" + sides + "\" in the palette");
        return LoadResult<EnvironmentPalette>::Ok(std::move(p));
    } catch (const WorldDataReader::Error& e) {
        // Just the reader's own errors become a failed result; other exceptions pass through to
        // the caller.
        return LoadResult<EnvironmentPalette>::Fail(fileName + ": " + e.what());
    }
}

LoadResult<EnvironmentPalette> EnvironmentPalette::LoadFile(const std::filesystem::path& file) {
    DurableFile::ReadResult r = DurableFile::Read(PosixFileSystem::Instance(), file, 1 << 20);
    if (r.status != DurableFile::ReadStatus::Ok)
        return LoadResult<EnvironmentPalette>::Fail(
            file.string() + ": " +
            (r.status == DurableFile::ReadStatus::Missing ? "missing" : r.error.message()));
    return Parse(r.text, file.string());
}

std::shared_ptr<const SkyMaterial> EnvironmentPalette::SkyFor(const std::string& name) const {
    auto it = _skies.find(name);
    if (it != _skies.end()) return it->second;
    Log::Error("EnvironmentPalette: no sky named \"" + name + "\"");
    return nullptr;
}

// An unknown top and a texture without sides both give nullptr with no log entry. Parse has
// already checked that the sides name exists, so TextureFor finds its recipe.
std::shared_ptr<Texture> EnvironmentPalette::SidesFor(const std::string& top) const {
    auto r = _recipes.find(top);
    return r == _recipes.end() || r->second.sides.empty() ? nullptr : TextureFor(r->second.sides);
}

std::shared_ptr<Texture> EnvironmentPalette::TextureFor(const std::string& name) const {
    if (auto it = _made.find(name); it != _made.end()) return it->second;
    auto r = _recipes.find(name);
    if (r == _recipes.end()) {
        Log::Error("EnvironmentPalette: no texture named \"" + name + "\"");
        return nullptr;
    }
    auto t = Make(r->second, name);
    // The map keeps its own reference, so the texture outlives callers that drop theirs, and a
    // change made to it through one pointer is seen by all who hold it.
    _made[name] = t;
    return t;
}

}  // namespace zb
