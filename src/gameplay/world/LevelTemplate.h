#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "src/core/level/EnvironmentData.h"
#include "src/core/level/LevelType.h"
#include "src/gameplay/enemies/EnemyType.h"

namespace zb {

/// A level as its data file describes it (data/levels/<name>.json), checked and ready to build.
/// Positions are world metres; a stage's centre is the middle of its platform's top face.
struct LevelTemplate {
    /// A smashable prop's spot on a stage (its object comes from the level's hooks).
    struct Prop {
        std::string kind;  ///< "Box"
        Vec3 position{};   ///< offset from the stage centre
        bool isSpawnCoinsAndGems = true;
        bool isSpawnKey = false;
        float coinsAndGemsRatio = 1.0f;  ///< chance that a dropped item is a coin
        int32_t collectedObjectsCount = 10;
    };

    struct Stage {
        Vec3 center{};
        Vec2 size{22, 22};  ///< platform width (x) and depth (z)
        /// Enemies per kind, indexed by EnemyType.
        std::array<int32_t, kEnemyTypeCount> enemyCounts{};
        int32_t spawnRadius = 9;
        int32_t spawnSafeZone = 6;
        std::optional<Vec3> keyPoint;  ///< offset from the centre
        std::optional<Vec3> medKit;    ///< offset from the centre
        bool enemyGold = false;
        std::vector<Prop> props;

        int32_t EnemyTotal() const;
        /// Distance from the centre to the platform's edge along a horizontal unit direction.
        float HalfExtentAlong(const Vec3& direction) const;
        /// Whether a local offset lies over the platform, `margin` in from its edges.
        bool Contains(const Vec3& offset, float margin = 0.5f) const;
    };

    /// The file it came from, for messages ("levels/Random_3.json").
    std::string file;
    zb::LevelType levelType = zb::LevelType::BaseLevel;
    int32_t enemyMultiplier = 1;
    /// Seconds of a bonus level's timer.
    int32_t bonusDuration = 10;
    std::optional<EnvironmentData> customEnvironment;
    Vec3 playerSpawn{};
    float playerYaw = 0.0f;
    std::vector<Stage> stages;

    bool IsBonus() const {
        return levelType == zb::LevelType::BonusLevelWithCoins ||
               levelType == zb::LevelType::BonusLevelWithGems;
    }
};

}  // namespace zb
