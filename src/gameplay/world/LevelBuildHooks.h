#pragma once
#include <functional>

#include "src/gameplay/world/EnemyTemplate.h"
#include "src/gameplay/world/LevelTemplate.h"

namespace zb {

class Component;
class GameObject;
class PlayerSpawn;

/// What other features build inside a level. Every hook is optional: without one the level keeps
/// a plain spot (an empty object, or a stand-in model where play needs something to see).
struct LevelBuildHooks {
    /// The hero's components the stage sequencer hands to ziplines, poles and enemies.
    struct Player {
        Component* controller = nullptr;  ///< serves ZiplineRiderSeam and PlayerTargetSeam
        Component* skinController = nullptr;
    };

    /// Builds the hero under the level root at `spawn` (its position and yaw). Runs after the
    /// platforms exist and before the stage sequencer, so the hero's creation step sees the ground.
    std::function<Player(GameObject& levelRoot, const PlayerSpawn& spawn)> buildPlayer;
    /// Builds one enemy, inactive (empty: SpawnEnemy, the enemy spawner).
    EnemyTemplate::SpawnFunction spawnEnemy;
    /// Builds a stage's med kit under `stage` at a local position.
    std::function<GameObject*(GameObject& stage, const Vec3& localPosition)> buildMedKit;
    /// Builds a smashable prop under `stage`.
    std::function<GameObject*(GameObject& stage, const LevelTemplate::Prop& prop)> buildProp;
    /// Builds the gold enemy under the last stage (the stage hides it until it is needed).
    std::function<GameObject*(GameObject& stage)> buildEnemyGold;
};

}  // namespace zb
