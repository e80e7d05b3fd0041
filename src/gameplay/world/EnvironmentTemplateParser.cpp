/*
 * Checks an environment's JSON and turns it into an EnvironmentTemplate. Parse reads the light and
 * the optional fog, then hands each entry of objects to ReadObject, which finds the kind in
 * kKinds, reads the fields common to all kinds and then those its own kind needs. ReadRect, Range
 * and Positive hold checks that several fields share. A broken rule goes through the reader's Fail
 * to the single catch in Parse and comes back as a failed result with the file name in front, so
 * no half-read template gets out.
 */
#include "src/gameplay/world/EnvironmentTemplateParser.h"

#include <array>
#include <utility>

#include "engine/prefs/JsonReader.h"
#include "src/gameplay/world/EnvironmentPalette.h"
#include "src/gameplay/world/WorldDataReader.h"

namespace zb {
namespace {

using Kind = EnvironmentTemplate::Kind;
using Shape = EnvironmentTemplate::SpinnerShape;

// The array's size is written out, so a new Kind needs the count raised, a row here and a case in
// ReadObject's switch.
constexpr std::array<std::pair<const char*, Kind>, 10> kKinds = {{{"Ground", Kind::Ground},
                                                                  {"Tower", Kind::Tower},
                                                                  {"TowerGrid", Kind::TowerGrid},
                                                                  {"Island", Kind::Island},
                                                                  {"Tree", Kind::Tree},
                                                                  {"Water", Kind::Water},
                                                                  {"IcePlane", Kind::IcePlane},
                                                                  {"Iceberg", Kind::Iceberg},
                                                                  {"Spinner", Kind::Spinner},
                                                                  {"Cloud", Kind::Cloud}}};

// Equal edges pass, so a rectangle may have no width or depth. For example -10, -10, 10, 10 is
// accepted, while 10, 0, -10, 5 fails because x0 is above x1.
void ReadRect(const WorldDataReader& o, const char* key, float (&out)[4]) {
    const std::vector<float> v = o.Floats(key, 4);
    for (size_t i = 0; i < 4; ++i) out[i] = v[i];
    if (out[0] > out[2] || out[1] > out[3]) o.Fail(key, "expected x0, z0, x1, z1 with x0 <= x1 and z0 <= z1");
}

// x is the minimum and y the maximum, and both bounds are inclusive. Within 1 to 300, the pair 20,
// 60 passes, 60, 20 fails because it is reversed, and 20, 400 fails at the upper bound.
Vec2 Range(const WorldDataReader& o, const char* key, Vec2 fallback, float lo, float hi) {
    if (!o.Has(key)) return fallback;
    Vec2 r = o.Vector2(key);
    if (r.x > r.y || r.x < lo || r.y > hi)
        o.Fail(key, "expected min <= max within " + std::to_string(static_cast<int>(lo)) + " to " +
                        std::to_string(static_cast<int>(hi)));
    return r;
}

// Zero is refused along with negatives. The fallback goes through the same check, so a default
// must itself be above 0, as the island's 5 and 4 are.
float Positive(const WorldDataReader& o, const char* key, float fallback) {
    const float v = o.Float(key, fallback);
    if (v <= 0) o.Fail(key, "must be above 0");
    return v;
}

// The object starts with the template's defaults, and several optional fields pass its current
// value as their fallback, so changing a default in the struct changes it here too.
EnvironmentTemplate::Object ReadObject(const WorldDataReader& o, const EnvironmentPalette* palette) {
    EnvironmentTemplate::Object obj;
    const std::string type = o.Text("type");
    bool known = false;
    for (const auto& [name, kind] : kKinds)
        if (type == name) {
            obj.kind = kind;
            known = true;
        }
    if (!known) o.Fail("type", "unknown scenery type \"" + type + "\"");
    obj.texture = o.Text("texture", "");
    // Without a palette there is nothing to check against, and the name is kept as written.
    if (!obj.texture.empty() && palette && !palette->HasTexture(obj.texture))
        o.Fail("texture", "no texture \"" + obj.texture + "\" in the palette");
    obj.color = o.Rgb("color", Color::White());
    if (o.Has("textureScale")) obj.textureScale = o.Vector2("textureScale");
    obj.yaw = o.Float("yaw", 0);

    switch (obj.kind) {
        case Kind::TowerGrid:
            ReadRect(o, "area", obj.area);
            if (o.Has("keepClear")) ReadRect(o, "keepClear", obj.keepClear);
            // A grid has no position of its own: the area gives x and z, and just the y is filled
            // in here.
            obj.position.y = o.Float("baseY");
            obj.spacing = o.Float("spacing");
            if (obj.spacing < 4) o.Fail("spacing", "at least 4 metres");
            obj.heights = Range(o, "heights", obj.heights, 1, 300);
            // The spacing must be read before this, as it is the upper bound: with a spacing of
            // 14, widths of 6 to 14 pass and 6 to 15 fail.
            obj.widths = Range(o, "widths", obj.widths, 1, obj.spacing);
            obj.seed = static_cast<uint32_t>(o.Int("seed", 1));
            break;
        case Kind::Tower:
        case Kind::Iceberg:
            obj.position = o.Vector3("position");
            obj.size = o.Vector3("size");
            if (obj.size.x <= 0 || obj.size.y <= 0 || obj.size.z <= 0)
                o.Fail("size", "every side must be above 0");
            break;
        case Kind::Island:
            obj.position = o.Vector3("position");
            obj.radius = Positive(o, "radius", obj.radius);
            obj.height = Positive(o, "height", obj.height);
            break;
        case Kind::Tree:
            obj.position = o.Vector3("position");
            obj.height = Positive(o, "height", obj.height);
            break;
        case Kind::Ground:
        case Kind::Water:
        case Kind::IcePlane: {
            obj.position = o.Vector3("position");
            Vec2 s = o.Vector2("size");
            if (s.x <= 0 || s.y <= 0) o.Fail("size", "both sides must be above 0");
            // The file gives a plane two sides, and the second one becomes the depth: a size of
            // 200, 300 is stored as {200, 1, 300}.
            obj.size = {s.x, 1, s.y};
            if (obj.kind == Kind::Water && o.Has("scroll")) obj.scroll = o.Vector2("scroll");
            if (obj.kind == Kind::IcePlane) {
                obj.space = o.Int("space", 1);
                obj.tangentBaseCorrection = o.Float("tangentBaseCorrection", 0);
            }
            break;
        }
        case Kind::Spinner: {
            obj.position = o.Vector3("position");
            const std::string shape = o.Text("shape");
            if (shape == "Windmill")
                obj.shape = Shape::Windmill;
            else if (shape == "Crystal")
                obj.shape = Shape::Crystal;
            else if (shape == "Beacon")
                obj.shape = Shape::Beacon;
            else
                o.Fail("shape", "unknown spinner shape \"" + shape + "\" (Windmill, Crystal or Beacon)");
            // Speed has no sign check, unlike scale, so zero and negative values are accepted.
            obj.speed = o.Float("speed", obj.speed);
            obj.scale = Positive(o, "scale", 1);
            break;
        }
        case Kind::Cloud:
            obj.position = o.Vector3("position");
            obj.scale = Positive(o, "scale", 1);
            break;
    }
    return obj;
}

}  // namespace

LoadResult<EnvironmentTemplate> EnvironmentTemplateParser::Parse(std::string_view text,
                                                                 const std::string& fileName,
                                                                 const EnvironmentPalette* palette) {
    std::string why;
    std::optional<WorldDataReader::Json> doc = JsonReader::Parse(text, why);
    if (!doc) return LoadResult<EnvironmentTemplate>::Fail(fileName + ": does not parse: " + why);
    try {
        WorldDataReader root(*doc, "");
        // Checked before the other fields, so a data file of another sort is refused for its kind
        // and not for some field it lacks.
        if (root.Text("kind") != "environment") root.Fail("kind", "expected \"environment\"");
        EnvironmentTemplate env;
        env.file = fileName;
        env.ambientLight = root.Rgb("ambientLight");
        if (auto fog = root.OptionalChild("fog")) {
            EnvironmentTemplate::Fog f;
            f.color = fog->Rgb("color");
            f.start = fog->Float("start");
            f.end = fog->Float("end");
            // Both faults are reported on end, even when start is the negative one. Equal values
            // fail too: 60 to 240 passes, 60 to 60 does not.
            if (f.start < 0 || f.end <= f.start) fog->Fail("end", "expected 0 <= start < end");
            // Assigned just when the file has a fog entry; otherwise the optional stays empty,
            // which keeps "no fog" apart from fog with default values.
            env.fog = f;
        }
        for (const WorldDataReader& o : root.Items("objects", 1, 2000))
            env.objects.push_back(ReadObject(o, palette));
        return LoadResult<EnvironmentTemplate>::Ok(std::move(env));
    } catch (const WorldDataReader::Error& e) {
        return LoadResult<EnvironmentTemplate>::Fail(fileName + ": " + e.what());
    }
}

}  // namespace zb
