/*
 * Reads a character description from JSON and stops at the first bad field. The helpers throw a
 * FieldError naming the field's path; Parse catches it and returns a failed result with the source
 * name in front. Limbs are checked in list order against those already accepted, through FindLimb,
 * which settles duplicate names and unknown parents in one pass. The weapon and skin parts are
 * read afterwards because they are checked against the complete limb list.
 */
#include "src/gameplay/player/CharacterDefinition.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/anim/JsonFields.h"
#include "engine/anim/JsonFile.h"

namespace zb {
namespace {

// Parse errors carry the field path; the source file is added once at the top.
using json_fields::FieldError;
using json_fields::Need;
using json_fields::Number;
using json_fields::Text;
using json_fields::Vector;

CharacterDefinition::Collider ParseCollider(const nlohmann::json& c, const std::string& path) {
    if (!c.is_object()) throw FieldError(path + ": must be an object");
    CharacterDefinition::Collider out;
    const std::string p = path + ".";
    std::string shape = Text(Need(c, "shape", p), p + "shape");
    if (shape == "box") {
        out.shape = ColliderShape::Kind::Box;
        out.size = Vector(Need(c, "size", p), p + "size");
    } else if (shape == "sphere") {
        out.shape = ColliderShape::Kind::Sphere;
        out.radius = Number(Need(c, "radius", p), p + "radius");
    } else if (shape == "capsule") {
        out.shape = ColliderShape::Kind::Capsule;
        out.radius = Number(Need(c, "radius", p), p + "radius");
        out.height = Number(Need(c, "height", p), p + "height");
        std::string d = Text(Need(c, "direction", p), p + "direction");
        if (d == "x")
            out.direction = 0;
        else if (d == "y")
            out.direction = 1;
        else if (d == "z")
            out.direction = 2;
        else
            throw FieldError(p + "direction: must be \"x\", \"y\" or \"z\", not \"" + d + "\"");
    } else {
        throw FieldError(p + "shape: unknown shape \"" + shape + "\" (box, sphere or capsule)");
    }
    // The centre is optional and keeps its zero default when absent.
    if (c.contains("center")) out.center = Vector(c["center"], p + "center");
    // All sizes are tested whatever the shape. A sphere sets only its radius, and passes because
    // the unused height (0.5) and box size (1, 1, 1) keep positive defaults; a zero default in
    // Collider would make other shapes fail here.
    if (out.radius <= 0 || out.height <= 0 || out.size.x <= 0 || out.size.y <= 0 || out.size.z <= 0)
        throw FieldError(path + ": sizes must be positive");
    return out;
}

// Reads one angular axis. lo and hi are written only for a [low, high] pair; for "free" and
// "locked" they keep whatever the caller had in them, so they mean something only when the result
// is Limited.
JointMotion Motion(const nlohmann::json& v, const std::string& field, float& lo, float& hi) {
    if (v.is_string()) {
        std::string m = v.get<std::string>();
        if (m == "free") return JointMotion::Free;
        if (m == "locked") return JointMotion::Locked;
        throw FieldError(field + ": must be \"free\", \"locked\" or [low, high]");
    }
    if (!v.is_array() || v.size() != 2)
        throw FieldError(field + ": must be \"free\", \"locked\" or [low, high]");
    lo = Number(v[0], field);
    hi = Number(v[1], field);
    // Equal limits are accepted, so [0, 0] is a valid range.
    if (lo > hi) throw FieldError(field + ": low limit is above the high one");
    return JointMotion::Limited;
}

void ParseJoint(const nlohmann::json& j, const std::string& path, CharacterDefinition::Limb& limb) {
    if (!j.is_object()) throw FieldError(path + ": must be an object");
    const std::string p = path + ".";
    JointSettings& s = limb.joint;
    if (j.contains("connect")) {
        std::string c = Text(j["connect"], p + "connect");
        if (c != "world" && c != "parent") throw FieldError(p + "connect: must be \"world\" or \"parent\"");
        // Without "connect" the field keeps its default of false, meaning the joint goes to the
        // parent limb.
        limb.jointToWorld = c == "world";
    }
    std::string linear = Text(Need(j, "linear", p), p + "linear");
    if (linear != "free" && linear != "locked")
        throw FieldError(p + "linear: must be \"free\" or \"locked\"");
    JointMotion lm = linear == "free" ? JointMotion::Free : JointMotion::Locked;
    // One word sets all three linear axes, so a joint cannot be free along one and locked along
    // another.
    s.xMotion = s.yMotion = s.zMotion = lm;
    if (j.contains("axis")) s.axis = Vector(j["axis"], p + "axis");
    if (j.contains("secondaryAxis")) s.secondaryAxis = Vector(j["secondaryAxis"], p + "secondaryAxis");
    const nlohmann::json& ang = Need(j, "angular", p);
    if (!ang.is_object()) throw FieldError(p + "angular: must be an object");
    // The same two variables serve all three axes. Starting at zero gives x limits of 0 when x is
    // not a range. After x = [-20, 60] and y = "free" they still hold -20 and 60, which is why y
    // and z look at them only when Limited.
    float lo = 0, hi = 0;
    s.angularXMotion = Motion(Need(ang, "x", p + "angular."), p + "angular.x", lo, hi);
    s.lowAngularXLimit = lo;
    s.highAngularXLimit = hi;
    s.angularYMotion = Motion(Need(ang, "y", p + "angular."), p + "angular.y", lo, hi);
    if (s.angularYMotion == JointMotion::Limited) {
        // Only one number is stored for this axis, so the pair must mirror exactly: [-45, 45] is
        // kept as 45, while [-40, 45] is refused. Together with low not above high, this also
        // makes the stored limit non-negative.
        if (lo != -hi) throw FieldError(p + "angular.y: limits must be symmetric");
        // Applies to y alone; 80 itself still passes, and z has no such cap.
        if (hi > 80) throw FieldError(p + "angular.y: limit must stay within 80 degrees");
        s.angularYLimit = hi;
    }
    s.angularZMotion = Motion(Need(ang, "z", p + "angular."), p + "angular.z", lo, hi);
    if (s.angularZMotion == JointMotion::Limited) {
        if (lo != -hi) throw FieldError(p + "angular.z: limits must be symmetric");
        s.angularZLimit = hi;
    }
    const nlohmann::json& d = Need(j, "drive", p);
    if (!d.is_object()) throw FieldError(p + "drive: must be an object");
    s.drive.spring = Number(Need(d, "spring", p + "drive."), p + "drive.spring");
    s.drive.damper = Number(Need(d, "damper", p + "drive."), p + "drive.damper");
    // When absent, the maximum force stays at the default from JointSettings.
    if (d.contains("maxForce")) s.drive.maximumForce = Number(d["maxForce"], p + "drive.maxForce");
    if (s.drive.spring < 0 || s.drive.damper < 0)
        throw FieldError(p + "drive: spring and damper must not be negative");
}

// Shared by the weapon and the skin parts, which differ only in the key that names their limb:
// "limb" for the first, "bone" for the second. Both end up in out.limb. def must already hold all
// limbs, or valid names would be reported as unknown.
CharacterDefinition::Attachment ParseAttachment(const nlohmann::json& a, const std::string& path,
                                                const char* boneKey, const CharacterDefinition& def) {
    if (!a.is_object()) throw FieldError(path + ": must be an object");
    const std::string p = path + ".";
    CharacterDefinition::Attachment out;
    out.name = Text(Need(a, "name", p), p + "name");
    out.limb = Text(Need(a, boneKey, p), p + boneKey);
    if (!def.FindLimb(out.limb)) throw FieldError(p + boneKey + ": unknown limb \"" + out.limb + "\"");
    // Bones are later looked up by name in a tree that also contains the skin parts, so an
    // attachment sharing a limb's name would make that lookup ambiguous.
    if (def.FindLimb(out.name)) throw FieldError(p + "name: \"" + out.name + "\" is already a limb name");
    if (a.contains("position")) out.position = Vector(a["position"], p + "position");
    if (a.contains("collider")) {
        out.collider = ParseCollider(a["collider"], p + "collider");
        // Collider has usable defaults, so its values cannot tell whether one was given; this flag
        // does, and Parse uses it to insist on one for the weapon.
        out.hasCollider = true;
    }
    return out;
}

}  // namespace

// Linear search that returns null for an unknown name. The pointer refers into the limbs vector,
// so adding a limb may invalidate it.
const CharacterDefinition::Limb* CharacterDefinition::FindLimb(const std::string& limbName) const {
    for (const Limb& l : limbs)
        if (l.name == limbName) return &l;
    return nullptr;
}

LoadResult<CharacterDefinition> CharacterDefinition::Parse(const nlohmann::json& doc,
                                                           const std::string& source) {
    using R = LoadResult<CharacterDefinition>;
    try {
        if (!doc.is_object()) throw FieldError("(top): must be an object");
        CharacterDefinition def;
        def.name = Text(Need(doc, "name", ""), "name");
        const nlohmann::json& limbs = Need(doc, "limbs", "");
        if (!limbs.is_array() || limbs.empty()) throw FieldError("limbs: must be a non-empty list");
        for (size_t i = 0; i < limbs.size(); ++i) {
            const std::string path = "limbs[" + std::to_string(i) + "]";
            const nlohmann::json& l = limbs[i];
            if (!l.is_object()) throw FieldError(path + ": must be an object");
            const std::string p = path + ".";
            Limb limb;
            limb.name = Text(Need(l, "name", p), p + "name");
            if (limb.name.empty()) throw FieldError(p + "name: must not be empty");
            if (def.FindLimb(limb.name)) throw FieldError(p + "name: \"" + limb.name + "\" is used twice");
            limb.parent = Text(Need(l, "parent", p), p + "parent");
            if (i == 0 && !limb.parent.empty())
                throw FieldError(p + "parent: the first limb is the root and has none");
            if (i > 0 && limb.parent.empty())
                throw FieldError(p + "parent: only the first limb may be the root");
            // The limb being read is not in def yet, so it can name neither itself nor a later
            // limb as parent. That rules out cycles and gives the builder its parents-first order:
            // limbs[2] may hang from limbs[0] or limbs[1], not limbs[3].
            if (i > 0 && !def.FindLimb(limb.parent))
                throw FieldError(p + "parent: unknown limb \"" + limb.parent + "\" (parents come first)");
            limb.position = Vector(Need(l, "position", p), p + "position");
            limb.mass = Number(Need(l, "mass", p), p + "mass");
            if (limb.mass <= 0) throw FieldError(p + "mass: must be positive");
            limb.collider = ParseCollider(Need(l, "collider", p), p + "collider");
            ParseJoint(Need(l, "joint", p), p + "joint", limb);
            // Set after ParseJoint so that it overrides a "connect": "parent" on the root, which
            // has no parent limb.
            if (i == 0) limb.jointToWorld = true;
            def.limbs.push_back(std::move(limb));
        }
        def.weapon = ParseAttachment(Need(doc, "weapon", ""), "weapon", "limb", def);
        if (!def.weapon.hasCollider) throw FieldError("weapon.collider: missing");
        if (doc.contains("skinParts")) {
            const nlohmann::json& parts = doc["skinParts"];
            if (!parts.is_array()) throw FieldError("skinParts: must be a list");
            for (size_t i = 0; i < parts.size(); ++i)
                def.skinParts.push_back(
                    ParseAttachment(parts[i], "skinParts[" + std::to_string(i) + "]", "bone", def));
        }
        return R::Ok(std::move(def));
    } catch (const FieldError& e) {
        return R::Fail(source + ": " + e.what());
    }
}

LoadResult<CharacterDefinition> CharacterDefinition::LoadFile(const std::string& path) {
    return LoadJsonFile<CharacterDefinition>(path);
}

}  // namespace zb
