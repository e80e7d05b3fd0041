/*
 * Turns an enemy's JSON description into a checked EnemyDefinition, or into an error naming the
 * file and field. Small helpers each read one value, enforce its range and throw FieldError; the
 * two Parse methods catch it at the top, so the first bad field ends the parse and no partial
 * definition is returned. Some fields depend on the kind, which is therefore read first. The
 * limits match what the enemy code can handle, such as the countdown to death and the 32-bit layer
 * mask.
 */
#include "src/gameplay/enemies/EnemyDefinition.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/anim/JsonFields.h"
#include "engine/anim/JsonFile.h"

namespace zb {
namespace {

// Parse errors carry the field path; the source file is added once at the top.
using json_fields::FieldError;
using json_fields::Integer;
using json_fields::Need;
using json_fields::Number;
using json_fields::Vector;

// Zero is refused too, so use Number with its own check where zero is a valid setting.
float Positive(const nlohmann::json& v, const std::string& field) {
    float f = Number(v, field);
    if (f <= 0) throw FieldError(field + ": must be positive");
    return f;
}

// A health is a positive number, or "inf" for a limb that cannot break.
float Health(const nlohmann::json& v, const std::string& field) {
    // Only the exact text "inf" is accepted; other strings fail the number test below.
    if (v.is_string() && v.get<std::string>() == "inf") return std::numeric_limits<float>::infinity();
    if (!v.is_number()) throw FieldError(field + ": must be a number or \"inf\"");
    return Positive(v, field);
}

// Gives 0 to 15, or -1 for a character that is not a hex digit, which ColorField uses to reject
// the whole colour.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#RRGGBB".
Color ColorField(const nlohmann::json& v, const std::string& field) {
    // A value that is not text becomes an empty string and fails the length test, so every bad
    // colour ends in the same error.
    const std::string s = v.is_string() ? v.get<std::string>() : std::string();
    bool ok = s.size() == 7 && s[0] == '#';
    int bytes[3] = {};
    // Testing ok first keeps the loop from indexing a string of the wrong length and stops it
    // after a bad pair.
    for (int i = 0; ok && i < 3; ++i) {
        int hi = HexDigit(s[1 + 2 * i]), lo = HexDigit(s[2 + 2 * i]);
        ok = hi >= 0 && lo >= 0;
        // "#FF8000" gives 15 * 16 + 15 = 255, then 8 * 16 + 0 = 128, then 0. A bad digit makes
        // this number meaningless, but the throw below discards it.
        bytes[i] = hi * 16 + lo;
    }
    if (!ok) throw FieldError(field + ": must be a colour \"#RRGGBB\"");
    return Color::FromBytes(bytes[0], bytes[1], bytes[2]);
}

// The limit keeps the value usable as a shift count for a 32-bit mask; shifting by 32 or more
// would be undefined.
int Layer(const nlohmann::json& v, const std::string& field) {
    int layer = Integer(v, field);
    if (layer < 0 || layer > 31) throw FieldError(field + ": must be a layer 0..31");
    return layer;
}

// [x, y, z].

EnemyLook ParseLook(const nlohmann::json& l, const std::string& path) {
    if (!l.is_object()) throw FieldError(path + ": must be an object");
    const std::string p = path + ".";
    EnemyLook look;
    look.bodyColor = ColorField(Need(l, "body", p), p + "body");
    look.headColor = ColorField(Need(l, "head", p), p + "head");
    look.accentColor = ColorField(Need(l, "accent", p), p + "accent");
    look.deathColor = ColorField(Need(l, "death", p), p + "death");
    look.scale = Positive(Need(l, "scale", p), p + "scale");
    look.massScale = Positive(Need(l, "massScale", p), p + "massScale");
    return look;
}

}  // namespace

// Reads only the "look" block, so it also accepts a document that lacks the other enemy fields.
LoadResult<EnemyLook> EnemyLook::Parse(const nlohmann::json& doc, const std::string& source) {
    try {
        if (!doc.is_object()) throw FieldError("(top): must be an object");
        return LoadResult<EnemyLook>::Ok(ParseLook(Need(doc, "look", ""), "look"));
    } catch (const FieldError& e) {
        return LoadResult<EnemyLook>::Fail(source + ": " + e.what());
    }
}

LoadResult<EnemyDefinition> EnemyDefinition::Parse(const nlohmann::json& doc, const std::string& source) {
    using R = LoadResult<EnemyDefinition>;
    try {
        if (!doc.is_object()) throw FieldError("(top): must be an object");
        EnemyDefinition d;
        const nlohmann::json& kind = Need(doc, "kind", "");
        // A kind that is not text is looked up as an empty name, so it needs no separate type
        // check.
        const std::string name = kind.is_string() ? kind.get<std::string>() : std::string();
        auto type = EnemyTypeFromString(name);
        if (!type) throw FieldError("kind: unknown enemy kind \"" + name + "\" (Red, Purple, Pink or Green)");
        d.kind = *type;
        d.look = ParseLook(Need(doc, "look", ""), "look");
        d.speed = Positive(Need(doc, "speed", ""), "speed");
        d.damage = Integer(Need(doc, "damage", ""), "damage");
        // Zero is allowed here, unlike for speed: an enemy may hit without costing health.
        if (d.damage < 0) throw FieldError("damage: must not be negative");
        d.attackDistance = Positive(Need(doc, "attackDistance", ""), "attackDistance");
        d.attackCooldown = Positive(Need(doc, "attackCooldown", ""), "attackCooldown");
        d.hipLift = Number(Need(doc, "hipLift", ""), "hipLift");
        // Lift and drag may both be zero, which is why they go through Number and not Positive.
        if (d.hipLift < 0) throw FieldError("hipLift: must not be negative");
        d.hipDrag = Number(Need(doc, "hipDrag", ""), "hipDrag");
        if (d.hipDrag < 0) throw FieldError("hipDrag: must not be negative");

        const nlohmann::json& h = Need(doc, "health", "");
        if (!h.is_object()) throw FieldError("health: must be an object");
        d.headMaxHealth = Health(Need(h, "head", "health."), "health.head");
        d.armMaxHealth = Health(Need(h, "arm", "health."), "health.arm");
        d.legMaxHealth = Health(Need(h, "leg", "health."), "health.leg");
        d.bodyMaxHealth = Health(Need(h, "body", "health."), "health.body");
        // Read with Positive, not Health, so "inf" is refused: on the first level every limb, the
        // torso included, has a finite health.
        d.firstLevelHealth = Positive(Need(h, "firstLevel", "health."), "health.firstLevel");

        d.bodyPartCountForDead = Integer(Need(doc, "bodyPartCountForDead", ""), "bodyPartCountForDead");
        // BodyPartController kills when the count stands at 1 before a break and only counts down,
        // so a start of 0 would never lead to death.
        if (d.bodyPartCountForDead < 1) throw FieldError("bodyPartCountForDead: must be at least 1");
        d.pointsForDestroyBodyPart =
            Integer(Need(doc, "pointsForDestroyBodyPart", ""), "pointsForDestroyBodyPart");
        if (d.pointsForDestroyBodyPart < 0)
            throw FieldError("pointsForDestroyBodyPart: must not be negative");

        d.layer = Layer(Need(doc, "layer", ""), "layer");
        const nlohmann::json& mask = Need(doc, "applyDamageLayers", "");
        if (!mask.is_array() || mask.empty())
            throw FieldError("applyDamageLayers: must be a non-empty list of layers");
        // Cleared first so that the mask holds the listed layers and nothing from the default.
        // Layers 8 and 10 give 256 + 1024 = 1280, and listing a layer twice changes nothing.
        d.applyDamageLayers = 0;
        for (size_t i = 0; i < mask.size(); ++i)
            d.applyDamageLayers |= 1u << Layer(mask[i], "applyDamageLayers[" + std::to_string(i) + "]");
        // Needs d.layer to be read already. An enemy on layer 9 is refused if bit 512 is set in
        // the mask.
        if (d.applyDamageLayers & (1u << d.layer))
            throw FieldError("applyDamageLayers: must not hold the enemy's own layer");
        const nlohmann::json& sep = Need(doc, "separateLimbOnBreak", "");
        // Numbers such as 0 or 1 are not taken as booleans.
        if (!sep.is_boolean()) throw FieldError("separateLimbOnBreak: must be true or false");
        d.separateLimbOnBreak = sep.get<bool>();

        // Required only for kinds that use it; for the others an attackPoint in the document is
        // ignored without being checked.
        if (UsesAttackPoint(d.kind)) {
            const nlohmann::json& point = Need(doc, "attackPoint", "");
            if (!point.is_object()) throw FieldError("attackPoint: must be an object");
            const nlohmann::json& limb = Need(point, "limb", "attackPoint.");
            if (!limb.is_string() || limb.get<std::string>().empty())
                throw FieldError("attackPoint.limb: must be a limb name");
            d.attackPoint.limb = limb.get<std::string>();
            d.attackPoint.position = Vector(Need(point, "position", "attackPoint."), "attackPoint.position");
        }
        // Other kinds keep the default impulse, even if the document gives one.
        if (d.kind == EnemyType::Pink)
            d.bulletImpulse = Positive(Need(doc, "bulletImpulse", ""), "bulletImpulse");
        // This field may be left out for any kind, and the default then stands; when present it
        // must still be a boolean.
        if (auto it = doc.find("isHalloweenEnemy"); it != doc.end()) {
            if (!it->is_boolean()) throw FieldError("isHalloweenEnemy: must be true or false");
            d.isHalloweenEnemy = it->get<bool>();
        }
        return R::Ok(d);
    } catch (const FieldError& e) {
        // A zero head health reads as the source, then "health.head: must be positive".
        return R::Fail(source + ": " + e.what());
    }
}

LoadResult<EnemyDefinition> EnemyDefinition::LoadFile(const std::string& path) {
    return LoadJsonFile<EnemyDefinition>(path);
}

}  // namespace zb
