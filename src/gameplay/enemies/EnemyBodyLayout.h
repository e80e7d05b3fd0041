#pragma once
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/LoadResult.h"
#include "src/gameplay/enemies/BodyPartType.h"

namespace zb {

struct CharacterDefinition;

/// Which ragdoll limbs make up each breakable part of an enemy and how each is coloured
/// (data/enemies/BodyParts.json). The first segment of a part carries its health and its model;
/// the others flash and come off with it.
struct EnemyBodyLayout {
    enum class Paint { Body, Head, Accent };
    struct Segment {
        std::string limb;
        Paint paint = Paint::Body;
    };
    struct Part {
        BodyPartType type = BodyPartType::Body;
        std::vector<Segment> segments;  ///< at least one
    };
    std::vector<Part> parts;
    /// The limb whose position every separation effect is placed from.
    std::string separationOrigin;

    static LoadResult<EnemyBodyLayout> Parse(const nlohmann::json& doc, const std::string& source);
    static LoadResult<EnemyBodyLayout> LoadFile(const std::string& path);
    /// Empty when every segment names a limb of `character` once; else the error.
    std::string CheckAgainst(const CharacterDefinition& character, const std::string& source) const;
};

}  // namespace zb
