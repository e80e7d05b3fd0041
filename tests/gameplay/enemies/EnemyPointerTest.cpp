/*
 * Checks the arrow that leads the player to an enemy outside the screen. Each case builds an
 * arena, a UI and a projector with simple arithmetic, spawns enemies at fixed spots, and then
 * looks at the indicator's target and at whether anything of it is drawn. The projector and the UI
 * are bound as services before the pointer is built.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IScreenProjector.h"
#include "engine/ui/OffScreenIndicator.h"
#include "engine/ui/UiSystem.h"
#include "src/gameplay/enemies/EnemyFacade.h"
#include "src/gameplay/enemies/EnemyPointer.h"
#include "tests/gameplay/enemies/EnemyArena.h"

namespace zb::test {
namespace {

// Seen from straight above: one metre is 50 pixels, the hero at the origin in the middle.
struct TopDownCamera : IScreenProjector {
    // With a screen of 1080 by 1920, an enemy at x = 16 lands at 540 + 800 = 1340, off the right
    // edge, while (4, 0, 4) lands at (740, 1160), in view. Height is ignored and the depth is
    // constant.
    Vec3 WorldToScreenPoint(const Vec3& w) const override { return {540 + w.x * 50, 960 + w.z * 50, 10}; }
};

struct PointerCase {
    const char* what;
    std::vector<Vec3> enemies;
    int pointedAt;  ///< index into enemies, -1: hidden
};

TEST(EnemyPointerTest, PointsAtTheNearestEnemyOnlyWhileNoneIsInView) {
    // In the first case the distances to the hero are 30, 16 and about 25.5 m, so index 1 wins
    // although it is not first in the list.
    const PointerCase cases[] = {
        {"all out of view: the nearest", {{0, 0, 30}, {16, 0, 0}, {-25, 0, 5}}, 1},
        {"one in view: no arrow", {{0, 0, 30}, {4, 0, 4}}, -1},
        {"none at all", {}, -1},
    };
    for (const PointerCase& c : cases) {
        SCOPED_TRACE(c.what);
        EnemyArena arena;
        UiSystem ui(arena.world(), UiSystemSettings{.buildIcons = false});
        ui.SetScreenSize({1080, 1920});
        TopDownCamera camera;
        arena.world().services().Bind<IScreenProjector>(camera);
        arena.world().services().Bind<UiSystem>(ui);
        GameObject& canvas = arena.scene().CreateGameObject("Canvas");
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<CanvasScaler>();
        EnemyPointer& pointer = EnemyPointer::Build(canvas.transform());
        arena.CreateHero({0, 0, 0});
        std::vector<EnemyFacade*> enemies;
        // Spawned in the order of the case, so pointedAt indexes this list as well.
        for (const Vec3& at : c.enemies) enemies.push_back(&arena.Spawn(EnemyType::Red, at));
        arena.Simulate(0.5f);
        ui.FollowCamera();
        OffScreenIndicator& ind = *pointer.indicator;
        bool drawn = false;
        // One enabled graphic is enough to count as drawn, so a hidden arrow needs all of them
        // off.
        for (Graphic* g : ind.gameObject().GetComponents<Graphic>()) drawn = drawn || g->enabled();
        if (c.pointedAt < 0) {
            EXPECT_FALSE(drawn);
            continue;
        }
        ASSERT_TRUE(ind.target);
        EXPECT_EQ(&ind.target->transform(), enemies[static_cast<size_t>(c.pointedAt)]->HipTransform());
        EXPECT_TRUE(drawn);
        EXPECT_GT(ind.indicatorPosition().x, 540);  // the nearest is to the right
    }
}

}  // namespace
}  // namespace zb::test
