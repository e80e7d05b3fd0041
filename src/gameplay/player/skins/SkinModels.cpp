/*
 * Reads the skin catalogue from four JSON files into plain model data and looks entries up by id.
 * Load reads each file and hands the parsed document to ParseInto, which checks and converts it
 * through small helpers, one per value type. A helper that meets bad data throws a FieldError
 * carrying the path of the field, such as weapons[2].pieces[0].size. ParseInto turns that into a
 * message prefixed with the file, and Load stops at the first one, so callers get either a
 * complete catalogue or an error.
 */
#include "src/gameplay/player/skins/SkinModels.h"

#include <optional>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/prefs/DurableFile.h"

namespace zb {
namespace {

using Json = nlohmann::json;

// Thrown by the helpers and caught in ParseInto. A type of its own keeps bad field data apart from
// the JSON library's exceptions, which Load catches.
struct FieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// `obj` must already be known to be an object. The result refers into the document, so it is valid
// only as long as the document is.
const Json& Need(const Json& obj, const char* key, const std::string& path) {
    auto it = obj.find(key);
    if (it == obj.end()) throw FieldError(path + "." + key + ": missing");
    return *it;
}

// A number written with a decimal point is refused even when it is whole: 5 passes, 5.0 does not.
int Integer(const Json& v, const std::string& field) {
    if (!v.is_number_integer()) throw FieldError(field + ": must be an integer");
    return v.get<int>();
}

std::string Text(const Json& v, const std::string& field) {
    if (!v.is_string()) throw FieldError(field + ": must be a text");
    return v.get<std::string>();
}

// Whole numbers are accepted here as well, so a size may be written as 1 or 1.0.
float Number(const Json& v, const std::string& field) {
    if (!v.is_number()) throw FieldError(field + ": must be a number");
    return v.get<float>();
}

Vec3 Vector(const Json& v, const std::string& field) {
    if (!v.is_array() || v.size() != 3) throw FieldError(field + ": must be a list of 3 numbers");
    return {Number(v[0], field + "[0]"), Number(v[1], field + "[1]"), Number(v[2], field + "[2]")};
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

Color Colour(const Json& v, const std::string& field) {
    const std::string s = Text(v, field);
    // The length is tested first, so s[0] is never read from an empty string.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#')
        throw FieldError(field + ": must be \"#RRGGBB\" or \"#RRGGBBAA\"");
    // Alpha starts at 255, so the short #RRGGBB form is opaque.
    int bytes[4] = {0, 0, 0, 255};
    // Each pass reads the two digits after position i. For "#FF8000", i = 0, 2, 4 gives 255, 128,
    // 0 and the loop ends at i = 6, leaving alpha alone; nine characters allow one more pass,
    // which fills bytes[3]. Both permitted lengths are odd, so s[i + 2] stays inside the text.
    for (size_t i = 0; i + 1 < s.size(); i += 2) {
        const int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
        if (hi < 0 || lo < 0) throw FieldError(field + ": \"" + s + "\" is not a hex colour");
        bytes[i / 2] = hi * 16 + lo;
    }
    return Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

PrimitiveType Shape(const std::string& name, const std::string& field) {
    static const std::pair<const char*, PrimitiveType> kShapes[] = {
        {"box", PrimitiveType::Box},         {"sphere", PrimitiveType::Sphere},
        {"capsule", PrimitiveType::Capsule}, {"cylinder", PrimitiveType::Cylinder},
        {"cone", PrimitiveType::Cone},
    };
    // The comparison is exact, so "Box" with a capital is reported as unknown.
    for (const auto& [n, t] : kShapes)
        if (name == n) return t;
    throw FieldError(field + ": unknown shape \"" + name + "\" (box, sphere, capsule, cylinder or cone)");
}

Vec3 Axis(const std::string& name, const std::string& field) {
    static const std::pair<const char*, Vec3> kAxes[] = {
        {"x", {1, 0, 0}},   {"-x", {-1, 0, 0}}, {"y", {0, 1, 0}},
        {"-y", {0, -1, 0}}, {"z", {0, 0, 1}},   {"-z", {0, 0, -1}},
    };
    for (const auto& [n, a] : kAxes)
        if (name == n) return a;
    throw FieldError(field + ": must be x, -x, y, -y, z or -z");
}

SkinModels::Model ParseModel(const Json& v, const std::string& field) {
    if (!v.is_array() || v.empty()) throw FieldError(field + ": must be a non-empty list of pieces");
    SkinModels::Model model;
    // Shape, size and paint are required. Position, rotation, axis and emission keep the defaults
    // of Piece when left out.
    for (size_t i = 0; i < v.size(); ++i) {
        const std::string path = field + "[" + std::to_string(i) + "]";
        const Json& p = v[i];
        if (!p.is_object()) throw FieldError(path + ": must be an object");
        SkinModels::Piece piece;
        piece.shape = Shape(Text(Need(p, "shape", path), path + ".shape"), path + ".shape");
        if (p.contains("position")) piece.position = Vector(p["position"], path + ".position");
        piece.size = Vector(Need(p, "size", path), path + ".size");
        if (piece.size.x <= 0 || piece.size.y <= 0 || piece.size.z <= 0)
            throw FieldError(path + ".size: must be positive");
        if (p.contains("rotation")) piece.rotation = Vector(p["rotation"], path + ".rotation");
        if (p.contains("axis")) piece.axis = Axis(Text(p["axis"], path + ".axis"), path + ".axis");
        const Json& paint = Need(p, "paint", path);
        // The word "skin" marks the piece with a flag instead of a fixed colour. Anything else
        // goes to Colour, which also reports a paint that isn't text.
        if (paint.is_string() && paint.get<std::string>() == "skin")
            piece.skin = true;
        else
            piece.color = Colour(paint, path + ".paint");
        if (p.contains("emission")) piece.emission = Colour(p["emission"], path + ".emission");
        model.pieces.push_back(piece);
    }
    return model;
}

// An empty object gives an empty list without an error; ParseInto refuses that for limbs but
// accepts it for extras. The JSON library keeps object keys sorted, so limbs come out in name
// order, not in file order.
std::vector<SkinModels::LimbModel> ParseLimbs(const Json& v, const std::string& field) {
    if (!v.is_object()) throw FieldError(field + ": must be an object of limb name to pieces");
    std::vector<SkinModels::LimbModel> out;
    for (auto it = v.begin(); it != v.end(); ++it)
        out.push_back({it.key(), ParseModel(it.value(), field + "." + it.key())});
    return out;
}

template <class T>
void CheckUnique(const std::vector<T>& items, const std::string& list) {
    // insert reports false for an id already in the set, so the message names the later entry: ids
    // 1, 2, 1 give an error at index 2.
    std::set<int> ids;
    for (size_t i = 0; i < items.size(); ++i)
        if (!ids.insert(items[i].id).second)
            throw FieldError(list + "[" + std::to_string(i) + "].id: " + std::to_string(items[i].id) +
                             " is used twice");
}

template <class T>
const T* FindById(const std::vector<T>& items, int id) {
    // The returned pointer leads into the vector itself, so it must not be kept across a change to
    // the list. Null means that no entry has the id.
    for (const T& t : items)
        if (t.id == id) return &t;
    return nullptr;
}

}  // namespace

const SkinModels::Weapon* SkinModels::FindWeapon(int id) const {
    return FindById(weapons, id);
}
const SkinModels::BodyForm* SkinModels::FindBodyForm(int id) const {
    return FindById(bodyForms, id);
}
const SkinModels::Hat* SkinModels::FindHat(int id) const {
    return FindById(hats, id);
}
const SkinModels::MaterialLook* SkinModels::FindMaterial(int id) const {
    return FindById(materials, id);
}

// Appends the entries of one kind to `models` and returns an empty string on success, or a message
// on failure. Entries read before a failure stay in `models`, so a caller must discard it when a
// message comes back.
std::string SkinModels::ParseInto(SkinModels& models, const Json& doc, const std::string& kind,
                                  const std::string& source) {
    try {
        if (!doc.is_object()) throw FieldError("(top): must be an object");
        // The key is tested first because indexing a const JSON object with a missing key is
        // undefined. With a throw as the other branch the expression still yields a reference, so
        // the list isn't copied.
        const Json& list = doc.contains(kind) ? doc[kind] : throw FieldError(kind + ": missing");
        if (!list.is_array() || list.empty()) throw FieldError(kind + ": must be a non-empty list");
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string path = kind + "[" + std::to_string(i) + "]";
            const Json& e = list[i];
            if (!e.is_object()) throw FieldError(path + ": must be an object");
            const int id = Integer(Need(e, "id", path), path + ".id");
            const std::string name = Text(Need(e, "name", path), path + ".name");
            if (kind == "weapons") {
                // White stands as the effect colour unless the file gives one.
                Weapon w{id, name, ParseModel(Need(e, "pieces", path), path + ".pieces"), Color::White()};
                if (e.contains("effect")) w.effectColor = Colour(e["effect"], path + ".effect");
                models.weapons.push_back(std::move(w));
            } else if (kind == "bodyForms") {
                BodyForm f{id, name, ParseLimbs(Need(e, "limbs", path), path + ".limbs"), {}};
                if (f.limbs.empty()) throw FieldError(path + ".limbs: must name at least one limb");
                if (e.contains("extras")) f.extras = ParseLimbs(e["extras"], path + ".extras");
                models.bodyForms.push_back(std::move(f));
            } else if (kind == "hats") {
                models.hats.push_back({id, name, ParseModel(Need(e, "pieces", path), path + ".pieces")});
            } else if (kind == "materials") {
                MaterialLook m{id, name, Colour(Need(e, "color", path), path + ".color"), Color::Black(), {}};
                if (e.contains("emission")) m.emission = Colour(e["emission"], path + ".emission");
                if (e.contains("pattern")) {
                    const std::string pp = path + ".pattern";
                    const Json& pat = e["pattern"];
                    if (!pat.is_object()) throw FieldError(pp + ": must be an object");
                    const std::string k = Text(Need(pat, "kind", pp), pp + ".kind");
                    if (k == "checker")
                        m.pattern.kind = Pattern::Kind::Checker;
                    else if (k == "noise")
                        m.pattern.kind = Pattern::Kind::Noise;
                    else
                        throw FieldError(pp + ".kind: must be \"checker\" or \"noise\"");
                    m.pattern.color = Colour(Need(pat, "color", pp), pp + ".color");
                    if (pat.contains("cells")) m.pattern.cells = Integer(pat["cells"], pp + ".cells");
                    // Tested outside the if above, so the default cell count has to meet the same
                    // limits as one from the file.
                    if (m.pattern.cells < 1 || m.pattern.cells > 64)
                        throw FieldError(pp + ".cells: must be 1 to 64");
                }
                models.materials.push_back(std::move(m));
            } else {
                // The kind is compared inside the entry loop, which is sure to reach this branch
                // for an unknown kind because empty lists were refused above.
                throw FieldError(kind + ": unknown skin kind");
            }
        }
        // Runs once the whole list is in. It checks the accumulated vector, so entries that were
        // in `models` before this call count as well.
        if (kind == "weapons") CheckUnique(models.weapons, kind);
        if (kind == "bodyForms") CheckUnique(models.bodyForms, kind);
        if (kind == "hats") CheckUnique(models.hats, kind);
        if (kind == "materials") CheckUnique(models.materials, kind);
        return {};
    } catch (const FieldError& e) {
        return source + ": " + e.what();
    }
}

LoadResult<SkinModels> SkinModels::Load(const std::filesystem::path& directory) {
    SkinModels models;
    static const std::pair<const char*, const char*> kFiles[] = {{"weapons.json", "weapons"},
                                                                 {"bodyforms.json", "bodyForms"},
                                                                 {"hats.json", "hats"},
                                                                 {"materials.json", "materials"}};
    for (const auto& [file, kind] : kFiles) {
        const std::string path = (directory / file).string();
        std::string error;
        std::optional<std::string> text = DurableFile::ReadText(path, DurableFile::kMaxDataFileBytes, error);
        if (!text) return LoadResult<SkinModels>::Fail(error);
        // With exceptions turned off, malformed text yields a discarded value instead of a throw,
        // hence the test that follows.
        Json doc = Json::parse(*text, nullptr, false);
        if (doc.is_discarded()) return LoadResult<SkinModels>::Fail(path + ": is not valid JSON");
        // ParseInto catches only FieldError, so an exception from the JSON library itself would
        // pass through it; here it becomes an ordinary error naming the file.
        try {
            error = ParseInto(models, doc, kind, path);
        } catch (const Json::exception& e) {
            error = path + ": " + e.what();
        }
        // Returning here drops the local `models`, so entries from files already read don't reach
        // the caller.
        if (!error.empty()) return LoadResult<SkinModels>::Fail(error);
    }
    return LoadResult<SkinModels>::Ok(std::move(models));
}

}  // namespace zb
