/*
 * Answers enemy count and footprint questions about a stage; height plays no part.
 */
#include "src/gameplay/world/LevelTemplate.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace zb {

int32_t LevelTemplate::Stage::EnemyTotal() const {
    return std::accumulate(enemyCounts.begin(), enemyCounts.end(), 0);
}

// The nearer edge wins: a 22 by 22 platform along (0.6, 0.8) gives min(18.3, 13.75) = 13.75. A
// near-zero component never limits the result.
float LevelTemplate::Stage::HalfExtentAlong(const Vec3& dir) const {
    const float ax = std::fabs(dir.x), az = std::fabs(dir.z);
    const float tx = ax > 1e-6f ? size.x * 0.5f / ax : 1e30f;
    const float tz = az > 1e-6f ? size.y * 0.5f / az : 1e30f;
    return std::min(tx, tz);
}

bool LevelTemplate::Stage::Contains(const Vec3& offset, float margin) const {
    return std::fabs(offset.x) <= size.x * 0.5f - margin && std::fabs(offset.z) <= size.y * 0.5f - margin;
}

}  // namespace zb
