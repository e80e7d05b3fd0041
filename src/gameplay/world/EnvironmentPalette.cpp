#include "src/gameplay/world/EnvironmentPalette.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/prefs/DurableFile.h"
#include "engine/prefs/JsonReader.h"
#include "engine/prefs/PosixFileSystem.h"
#include "engine/render/Texture.h"
#include "src/gameplay/world/WorldDataReader.h"

namespace zb {
namespace {

EnvironmentPalette::Pattern PatternOf(const WorldDataReader& r) {
    const std::string name = r.Text("pattern");
    if (name == "Checker") return EnvironmentPalette::Pattern::Checker;
    if (name == "Noise") return EnvironmentPalette::Pattern::Noise;
    if (name == "Windows") return EnvironmentPalette::Pattern::Windows;
    if (name == "Stripes") return EnvironmentPalette::Pattern::Stripes;
    r.Fail("pattern", "unknown pattern \"" + name + "\" (Checker, Noise, Windows or Stripes)");
}

// Cheap integer hash, so the same seed always lights the same windows.
uint32_t Hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

void FillWindows(Texture& t, int cells, Color wall, Color window, uint32_t seed) {
    const int n = t.width();
    const int cell = std::max(2, n / cells);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const int cx = x / cell, cy = y / cell, lx = x % cell, ly = y % cell;
            // A frame of wall around each window pane.
            const bool pane = lx >= cell / 5 && lx < cell - cell / 5 && ly >= cell / 4 && ly < cell - cell / 6;
            if (!pane) {
                t.SetPixel(x, y, wall);
                continue;
            }
            const float lit = static_cast<float>(Hash(static_cast<uint32_t>(cx * 73856093) ^ static_cast<uint32_t>(cy * 19349663) ^ seed) % 100) / 100.0f;
            t.SetPixel(x, y, Color::Lerp(wall, window, 0.45f + 0.55f * lit));
        }
}

void FillStripes(Texture& t, int cells, Color a, Color b) {
    const int n = t.width();
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Diagonal bands, soft-edged, that tile across the texture's border.
            const float u = static_cast<float>(x + y) / static_cast<float>(n) * static_cast<float>(cells);
            const float k = 0.5f + 0.5f * std::sin(u * 6.2831853f);
            t.SetPixel(x, y, Color::Lerp(a, b, k * k));
        }
}

}  // namespace

std::shared_ptr<Texture> EnvironmentPalette::Make(const TextureRecipe& r, const std::string& name) {
    std::shared_ptr<Texture> t;
    switch (r.pattern) {
        case Pattern::Checker: t = Texture::Checker(r.size, r.cells, r.a, r.b); break;
        case Pattern::Noise: t = Texture::Noise(r.size, r.cells, r.a, r.b, r.seed); break;
        case Pattern::Windows:
            t = std::make_shared<Texture>(r.size, r.size);
            FillWindows(*t, r.cells, r.a, r.b, r.seed);
            break;
        case Pattern::Stripes:
            t = std::make_shared<Texture>(r.size, r.size);
            FillStripes(*t, r.cells, r.a, r.b);
            break;
    }
    t->name = name;
    return t;
}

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
            p._skies[name] = std::move(m);
        }
        for (auto& [name, tex] : root.Child("textures").Members()) {
            TextureRecipe r;
            r.pattern = PatternOf(tex);
            r.size = tex.Int("size");
            if (r.size < 8 || r.size > 512) tex.Fail("size", "8 to 512 pixels");
            r.cells = tex.Int("cells");
            if (r.cells < 1 || r.cells > r.size) tex.Fail("cells", "1 to the texture's size");
            r.a = tex.Rgb("colorA");
            r.b = tex.Rgb("colorB");
            r.seed = static_cast<uint32_t>(tex.Int("seed", 1));
            p._recipes[name] = r;
        }
        return LoadResult<EnvironmentPalette>::Ok(std::move(p));
    } catch (const WorldDataReader::Error& e) {
        return LoadResult<EnvironmentPalette>::Fail(fileName + ": " + e.what());
    }
}

LoadResult<EnvironmentPalette> EnvironmentPalette::LoadFile(const std::filesystem::path& file) {
    DurableFile::ReadResult r = DurableFile::Read(PosixFileSystem::Instance(), file, 1 << 20);
    if (r.status != DurableFile::ReadStatus::Ok)
        return LoadResult<EnvironmentPalette>::Fail(
            file.string() + ": " + (r.status == DurableFile::ReadStatus::Missing ? "missing" : r.error.message()));
    return Parse(r.text, file.string());
}

std::shared_ptr<const SkyMaterial> EnvironmentPalette::SkyFor(const std::string& name) const {
    auto it = _skies.find(name);
    if (it != _skies.end()) return it->second;
    Log::Error("EnvironmentPalette: no sky named \"" + name + "\"");
    return nullptr;
}

std::shared_ptr<Texture> EnvironmentPalette::TextureFor(const std::string& name) const {
    if (auto it = _made.find(name); it != _made.end()) return it->second;
    auto r = _recipes.find(name);
    if (r == _recipes.end()) {
        Log::Error("EnvironmentPalette: no texture named \"" + name + "\"");
        return nullptr;
    }
    auto t = Make(r->second, name);
    _made[name] = t;
    return t;
}

}  // namespace zb
