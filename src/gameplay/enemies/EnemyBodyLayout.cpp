/*
 * Reads from JSON which limbs form each breakable part of an enemy, then checks the names against
 * a real character. Parse judges only the shape of the document: the helpers throw on the first
 * bad field, and Parse turns that into a failed result, so a half-filled layout is never returned.
 * CheckAgainst is a separate step to run on a parsed layout, since limb names mean nothing without
 * a CharacterDefinition.
 */
#include "src/gameplay/enemies/EnemyBodyLayout.h"

#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/anim/JsonFields.h"
#include "engine/anim/JsonFile.h"
#include "src/gameplay/player/CharacterDefinition.h"

namespace zb {
namespace {

// Parse errors carry the field path; the source file is added once at the top.
using json_fields::FieldError;
using json_fields::Need;
using json_fields::Text;

// The index found is cast straight to the enum, so kNames must keep the order of BodyPartType:
// "LeftLeg" sits at index 4 and LeftLeg is 4. A new part type needs a new name and a larger loop
// bound. Matching is exact, including case.
BodyPartType PartType(const std::string& name, const std::string& field) {
    static const char* kNames[] = {"Head", "Body", "LeftArm", "RightArm", "LeftLeg", "RightLeg"};
    for (int i = 0; i < 6; ++i)
        if (name == kNames[i]) return static_cast<BodyPartType>(i);
    throw FieldError(field + ": unknown body part \"" + name + "\"");
}

// Paint names are lower case, unlike the part types, so "Body" is refused here.
EnemyBodyLayout::Paint PaintOf(const std::string& name, const std::string& field) {
    if (name == "body") return EnemyBodyLayout::Paint::Body;
    if (name == "head") return EnemyBodyLayout::Paint::Head;
    if (name == "accent") return EnemyBodyLayout::Paint::Accent;
    throw FieldError(field + ": must be \"body\", \"head\" or \"accent\"");
}

}  // namespace

LoadResult<EnemyBodyLayout> EnemyBodyLayout::Parse(const nlohmann::json& doc, const std::string& source) {
    using R = LoadResult<EnemyBodyLayout>;
    try {
        if (!doc.is_object()) throw FieldError("(top): must be an object");
        const nlohmann::json& parts = Need(doc, "parts", "");
        if (!parts.is_array() || parts.empty()) throw FieldError("parts: must be a non-empty list");
        EnemyBodyLayout layout;
        for (size_t i = 0; i < parts.size(); ++i) {
            const std::string path = "parts[" + std::to_string(i) + "]";
            const nlohmann::json& p = parts[i];
            if (!p.is_object()) throw FieldError(path + ": must be an object");
            Part part;
            part.type = PartType(Text(Need(p, "type", path + "."), path + ".type"), path + ".type");
            const nlohmann::json& segs = Need(p, "segments", path + ".");
            // Keeps the rule that a part has at least one segment, so its first segment can be
            // relied on.
            if (!segs.is_array() || segs.empty())
                throw FieldError(path + ".segments: must be a non-empty list");
            for (size_t k = 0; k < segs.size(); ++k) {
                // The second segment of the first part gives "parts[0].segments[1]", and its
                // fields add ".limb" or ".paint".
                const std::string sp = path + ".segments[" + std::to_string(k) + "]";
                if (!segs[k].is_object()) throw FieldError(sp + ": must be an object");
                Segment s;
                s.limb = Text(Need(segs[k], "limb", sp + "."), sp + ".limb");
                s.paint = PaintOf(Text(Need(segs[k], "paint", sp + "."), sp + ".paint"), sp + ".paint");
                part.segments.push_back(std::move(s));
            }
            layout.parts.push_back(std::move(part));
        }
        layout.separationOrigin = Text(Need(doc, "separationOrigin", ""), "separationOrigin");
        return R::Ok(std::move(layout));
    } catch (const FieldError& e) {
        // Only FieldError becomes a failed result; other exceptions pass through to the caller.
        return R::Fail(source + ": " + e.what());
    }
}

LoadResult<EnemyBodyLayout> EnemyBodyLayout::LoadFile(const std::string& path) {
    return LoadJsonFile<EnemyBodyLayout>(path);
}

std::string EnemyBodyLayout::CheckAgainst(const CharacterDefinition& character,
                                          const std::string& source) const {
    // The origin is not added to the set below, so it may also be the limb of a segment.
    if (!character.FindLimb(separationOrigin))
        return source + ": separationOrigin: \"" + separationOrigin + "\" is not a limb of " + character.name;
    // One set spans all parts, so a limb repeated within a part is caught as well as one shared
    // between parts.
    std::set<std::string> seen;
    for (size_t i = 0; i < parts.size(); ++i)
        for (size_t k = 0; k < parts[i].segments.size(); ++k) {
            const std::string& limb = parts[i].segments[k].limb;
            const std::string field =
                source + ": parts[" + std::to_string(i) + "].segments[" + std::to_string(k) + "].limb";
            if (!character.FindLimb(limb))
                return field + ": \"" + limb + "\" is not a limb of " + character.name;
            // insert reports false when the limb is already there. The error names the later
            // place: a limb in parts[0] and again in parts[2] is reported at parts[2].
            if (!seen.insert(limb).second) return field + ": \"" + limb + "\" belongs to two parts";
        }
    return {};
}

}  // namespace zb
