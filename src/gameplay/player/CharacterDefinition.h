#pragma once
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/LoadResult.h"
#include "engine/math/Vec3.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/JointSettings.h"

namespace zb {

/// A character's body as data (data/characters/*.json): a tree of limbs in T pose (all local
/// rotations identity), each with a mass, a collider and a joint to its parent limb (the root
/// limb's joint holds it to the world), plus a weapon collider on one limb and the skin-part
/// slots of the animated body. The physical and the animated skeleton share these limb names.
struct CharacterDefinition {
    struct Collider {
        ColliderShape::Kind shape = ColliderShape::Kind::Capsule;
        Vec3 size{1, 1, 1};
        float radius = 0.1f;
        float height = 0.5f;
        int direction = 1;
        Vec3 center{};
    };
    struct Limb {
        std::string name;
        std::string parent;  ///< empty for the root limb
        Vec3 position{};     ///< local to the parent limb (world offset for the root)
        float mass = 1.0f;
        Collider collider;
        JointSettings joint;
        bool jointToWorld = false;
    };
    struct Attachment {
        std::string name;
        std::string limb;
        Vec3 position{};
        Collider collider;
        bool hasCollider = false;
    };

    std::string name;
    std::vector<Limb> limbs;  ///< parents before children
    Attachment weapon;
    std::vector<Attachment> skinParts;

    const Limb* FindLimb(const std::string& limbName) const;
    const Limb& root() const { return limbs.front(); }

    static LoadResult<CharacterDefinition> Parse(const nlohmann::json& doc, const std::string& source);
    static LoadResult<CharacterDefinition> LoadFile(const std::string& path);
};

}  // namespace zb
