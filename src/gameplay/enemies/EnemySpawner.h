#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/anim/LoadResult.h"
#include "engine/math/Vec3.h"
#include "src/gameplay/enemies/EnemyBodyLayout.h"
#include "src/gameplay/enemies/EnemyDefinition.h"
#include "src/gameplay/enemies/EnemyType.h"
#include "src/gameplay/player/CharacterDefinition.h"

namespace zb {

class AnimationClipSet;
class AttackModels;
class GameObject;
class Material;
class Scene;
class Transform;

/// Builds enemies from data: the humanoid ragdoll sized and coloured per kind, with its facade,
/// controller, animation driver, damage owner, limbs and the kind's attack wired (the pink and
/// green attacks take their projectiles from the pools InstallProjectilePools registers). Load it once at
/// start-up and bind it in the world's services (or a scene scope) for SpawnEnemy.
class EnemySpawner {
public:
    /// `layout` must have been checked against `character`.
    EnemySpawner(CharacterDefinition character, EnemyBodyLayout layout,
                 std::shared_ptr<const AnimationClipSet> clips,
                 std::array<EnemyDefinition, kEnemyTypeCount> kinds, EnemyLook goldLook);
    ~EnemySpawner();

    /// Reads data/characters/Humanoid.json, data/animations/ and data/enemies/ (BodyParts.json and
    /// Red, Purple, Pink, Green and Gold .json) below `assetsDir`. The error names the file and the
    /// field; a kind file must hold the kind it is named after.
    static LoadResult<std::shared_ptr<EnemySpawner>> Load(const std::string& assetsDir);

    const EnemyDefinition& Definition(EnemyType type) const;
    /// The gold enemy's colours and size (the gold enemy itself is built by its own feature).
    const EnemyLook& GoldLook() const { return _goldLook; }
    const std::shared_ptr<const AnimationClipSet>& clips() const { return _clips; }

    /// A new enemy of `type` with its feet at `position` (local to `parent` when given), injected
    /// from the scene's scope and left inactive: activating it wakes it (it falls, lands, fights).
    /// The root carries the Enemy spawn handle.
    GameObject& Spawn(Scene& scene, EnemyType type, const Vec3& position, Transform* parent = nullptr) const;

private:
    struct Paints {
        std::shared_ptr<Material> body, head, accent, death;
    };

    std::array<CharacterDefinition, kEnemyTypeCount> _bodies;  // the character sized per kind
    EnemyBodyLayout _layout;
    std::shared_ptr<const AnimationClipSet> _clips;
    std::array<EnemyDefinition, kEnemyTypeCount> _kinds;
    std::array<Paints, kEnemyTypeCount> _paints;  // shared by every enemy of a kind, so they batch
    std::shared_ptr<Material> _eyes;
    std::unique_ptr<AttackModels> _attackModels;  // guns, held bombs, slam rings
    EnemyLook _goldLook;
};

/// Spawns through the EnemySpawner bound in the scene's scope or, failing that, the world's
/// services (a missing binding is a programmer error). See EnemySpawner::Spawn.
GameObject& SpawnEnemy(Scene& scene, EnemyType type, const Vec3& position, Transform* parent = nullptr);

}  // namespace zb
