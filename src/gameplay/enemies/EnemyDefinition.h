#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/LoadResult.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "src/gameplay/enemies/EnemyType.h"

namespace zb {

/// How an enemy looks: its colours, the size and weight of its body relative to the humanoid,
/// and the material every limb takes when it dies.
struct EnemyLook {
    Color bodyColor = Color::White();  ///< torso, arms and legs; also the colour of its gore
    Color headColor = Color::White();
    Color accentColor = Color::White();  ///< hands and feet, the weapon
    Color deathColor{0.35f, 0.35f, 0.38f, 1.0f};
    float scale = 1.0f;      ///< of every length of the body
    float massScale = 1.0f;  ///< of every limb's mass (drives are scaled to match)

    static LoadResult<EnemyLook> Parse(const nlohmann::json& doc, const std::string& source);
};

/// One enemy kind's tuning (data/enemies/<Kind>.json). Every field is required; a file that lacks
/// one, or names an unknown kind, is refused with the file and the field.
struct EnemyDefinition {
    EnemyType kind = EnemyType::Red;
    EnemyLook look;

    float speed = 0;           ///< N pushed toward the hero every physics step
    int32_t damage = 0;        ///< hero health per hit
    float attackDistance = 0;  ///< m, hip to hip
    float attackCooldown = 0;  ///< s
    float hipLift = 0;         ///< N upward on the hip, helps the legs hold the body up
    float hipDrag = 0;         ///< 1/s of linear damping on the hip: caps the walking speed

    float headMaxHealth = 75;
    float armMaxHealth = 75;
    float legMaxHealth = 75;
    float bodyMaxHealth = 0;       ///< "inf": the torso cannot break
    float firstLevelHealth = 100;  ///< every limb's, the torso's too, on the very first level
    int32_t bodyPartCountForDead = 1;
    int32_t pointsForDestroyBodyPart = 100;

    int layer = 0;                    ///< physics layer of every limb
    uint32_t applyDamageLayers = 0;   ///< layers whose impacts hurt (the hero's body and weapon)
    bool separateLimbOnBreak = true;  ///< a broken limb comes off at once

    /// A point on a limb of the ragdoll, in the limb's own axes.
    struct LimbPoint {
        std::string limb;
        Vec3 position{};
    };
    /// Where the attack acts from: the red enemy's fist, the pink enemy's muzzle, the green
    /// enemy's throwing hand. Required for those three kinds; the purple slam needs none.
    LimbPoint attackPoint;
    float bulletImpulse = 0;        ///< N·s given to each bullet (pink; required there)
    bool isHalloweenEnemy = false;  ///< throws pumpkins instead of bombs (green; optional)

    /// Whether the kind's attack acts from `attackPoint`.
    static bool UsesAttackPoint(EnemyType kind) { return kind != EnemyType::Purple; }

    static LoadResult<EnemyDefinition> Parse(const nlohmann::json& doc, const std::string& source);
    static LoadResult<EnemyDefinition> LoadFile(const std::string& path);
};

}  // namespace zb
