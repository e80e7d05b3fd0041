#pragma once
#include "app/BotLookup.h"
#include "engine/math/Vec3.h"

namespace zb {

class CollectedObject;
class DestructibleObject;
class EnemyFacade;
class EnemyGold;
class LevelStage;
class MedKit;
class PoleStart;
class World;

/// Where the autoplay bot steers the hero, in order: a med kit when hurt, anything worth taking
/// right beside it, the nearest live enemy, then what is left on the stage (boxes, lying items,
/// the gold enemy) and finally the zipline's start pole.
class BotTargets {
public:
    /// Below this share of its health the hero goes for a med kit.
    static constexpr float HurtShare = 0.5f;
    /// Items and boxes this close are taken even while enemies are up (m, on the ground plane).
    static constexpr float Wayside = 3.0f;
    /// Boxes, items and med kits count as on the hero's platform within these bounds (m).
    static constexpr float StageReach = 16.0f;
    static constexpr float StageHeight = 2.5f;

    explicit BotTargets(World& world) : _world(world) {}

    /// False when there is nowhere to go.
    bool Choose(const Vec3& hip, float healthShare, Vec3& target);

private:
    bool Nearest(const Vec3& hip, bool medKits, bool boxes, bool items, float reach, Vec3& target);
    bool NearestEnemy(const Vec3& hip, Vec3& target);
    bool GoldOrPole(const Vec3& hip, Vec3& target);
    /// Whether `p` lies on the hero's platform: inside the walls of the stage being played, or
    /// (between stages, when no walls are up) within StageHeight of the hip. Items left on the
    /// previous stage are often within reach by height alone, but behind its walls.
    bool OnStage(const Vec3& hip, const Vec3& p);

    World& _world;
    KeptList<MedKit> _medKits;
    KeptList<DestructibleObject> _boxes;
    KeptList<CollectedObject> _items;
    KeptList<EnemyFacade> _enemies;
    KeptList<EnemyGold> _gold;
    KeptList<PoleStart> _poles;
    KeptList<LevelStage> _stages;
};

}  // namespace zb
