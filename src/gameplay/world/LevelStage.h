#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "src/gameplay/world/EnemyTemplate.h"

namespace zb {

class Collider;
class Enemy;
class EnemyStage;
class StagesController;
class Zipline;

/// One platform of a level with its group of enemies: at creation it lays out its key, hides its
/// gold enemy, spawns its enemies hidden around its centre and turns its walls off; the stage
/// sequencer then enables it, wakes its enemies and, later, disables it again.
class LevelStage : public Component {
public:
    /// Back reference; also set by the controller at creation.
    Ref<zb::StagesController> StagesController;
    /// Enemies spawned for this stage, in spawn order (empty once destroyed).
    std::vector<Ref<Enemy>> AllEnemy;
    Ref<GameObject> _medKit;
    bool _isCreateKey = false;
    Ref<GameObject> _keyPoint;
    Ref<zb::EnemyStage> EnemyStage;
    /// The zipline that leads INTO this stage (the first stage's is unused).
    Ref<zb::Zipline> Zipline;
    std::vector<Ref<Collider>> _wallColliders;
    int32_t _spawnRadius = 9;
    int32_t _spawnSafeZone = 6;
    EnemyTemplate EnemyRed;
    int32_t EnemyRedCount = 0;
    EnemyTemplate EnemyPink;
    int32_t EnemyPinkCount = 0;
    EnemyTemplate EnemyPurple;
    int32_t EnemyPurpleCount = 0;
    EnemyTemplate EnemyGreen;
    int32_t EnemyGreenCount = 0;
    /// Hidden until the last stage is cleared on a level that ends at the gold enemy.
    Ref<GameObject> EnemyGold;
    bool IsSpawnEnemyGold = false;

    /// Key, gold enemy, med kit, enemies (red, purple, pink, green), walls off. Runs after the
    /// controller's Awake (the controller is created first), which spawning relies on.
    void Awake() override;

    /// Shows the med kit and turns the walls on.
    void StageEnable();
    void StageDisable();
    /// The hero boarded the zipline into this stage.
    void ZiplineActivated();
    void EnableWallColliders();
    void DisableWallColliders();
    /// count × EnemyMultiplier enemies from the template, hidden, spread around the stage centre.
    void EnemyInit(int32_t count, const EnemyTemplate& enemyTemplate);
    /// A point 15 above `startPos`, at least `saveZone` from it along one horizontal axis.
    Vec3 RandomPositionWithSafeZone(const Vec3& startPos, int32_t min, int32_t max, int32_t saveZone);

private:
    void SetWallColliders(bool enabled);
};

}  // namespace zb
