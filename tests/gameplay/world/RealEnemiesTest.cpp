#include <gtest/gtest.h>

#include "engine/assets/AssetLoader.h"
#include "src/gameplay/enemies/EnemySpawner.h"
#include "src/gameplay/world/EnemyStage.h"
#include "src/gameplay/world/LevelTemplateParser.h"
#include "tests/gameplay/world/WorldFixture.h"

namespace zb::test {
namespace {

using RealEnemies = WorldFixture;

// The stage with the enemy spawner's ragdolls instead of light stand-ins: they are spawned
// hidden, wake on the current stage only, fall 15 m and come to rest on its platform.
TEST_F(RealEnemies, SpawnHiddenAndOnTheCurrentStageFallOntoThePlatform) {
    auto spawner = EnemySpawner::Load(ZB_SOURCE_DATA);
    ASSERT_TRUE(spawner.ok()) << spawner.error;
    world().services().Bind(**spawner.value);
    const AssetText file = AssetLoader(ZB_SOURCE_DATA).Load({"levels/Tutorial_2.json"});
    auto level = LevelTemplateParser::Parse(file.text, file.ref.path);
    ASSERT_TRUE(level.ok()) << level.error;
    LevelBuildHooks hooks = Hooks();
    hooks.spawnEnemy = {};  // SpawnEnemy, through the spawner bound above
    GameObject& root = Build(*level.value, hooks);
    LevelStage& first = StageOf(root, 0);
    LevelStage& second = StageOf(root, 1);
    ASSERT_EQ(first.AllEnemy.size(), 2u);
    ASSERT_EQ(second.AllEnemy.size(), 3u);
    for (const Ref<Enemy>& e : first.AllEnemy) EXPECT_FALSE(e->gameObject().activeSelf());

    stage.Simulate(4.0f);
    const float top = first.EnemyStage->transform().position().y;
    for (const Ref<Enemy>& e : first.AllEnemy) {
        ASSERT_TRUE(e);
        EXPECT_TRUE(e->gameObject().activeSelf());
        Transform* hip = e->EnemyFacade->HipTransform();
        ASSERT_NE(hip, nullptr);
        EXPECT_GT(hip->position().y, top) << "on the platform, not through it";
        EXPECT_LT(hip->position().y, top + 3.0f) << "landed";
    }
    for (const Ref<Enemy>& e : second.AllEnemy) EXPECT_FALSE(e->gameObject().activeSelf());
}

}  // namespace
}  // namespace zb::test
