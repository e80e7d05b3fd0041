/*
 * Builds a one-stage level through LevelBuilder with the real prop hook and checks that its key
 * survives the LevelLoaded event and is then worth one key. The content parent has to exist before
 * BuildLevel, which hangs the level under it. The key is landed first and the event raised second,
 * so the load meets a key already in play.
 */
#include "src/gameplay/collectibles/Key.h"
#include "src/gameplay/world/LevelBuilder.h"
#include "src/gameplay/world/PropSpot.h"
#include "src/gameplay/world/StagesController.h"
#include "tests/gameplay/collectibles/CollectiblesStage.h"

namespace zb::test {
namespace {

class CollectiblesLevelTest : public CollectiblesStage {
protected:
    GameObject* content = nullptr;

    void SetUp() override {
        content = &game.CreateGameObject("ContentParent");
        content->tag = StagesController::ContentParentTag;
        Frames(1);
    }

    /// One stage away from the test platform, with a key spot and a crate, built as the content
    /// loader builds a level: with the prop hook, under the content parent.
    GameObject& BuildLevel() {
        LevelTemplate level;
        level.file = "levels/Test.json";
        LevelTemplate::Stage stage;
        // The test platform ends at z = 15, so a stage centred at 60 does not overlap it.
        stage.center = {0, 0, 60};
        stage.keyPoint = Vec3{4, 0, 0};
        LevelTemplate::Prop crate;
        crate.kind = "Box";
        crate.position = {-4, 0, 0};
        stage.props.push_back(crate);
        level.playerSpawn = stage.center;
        level.stages.push_back(stage);
        LevelBuildHooks hooks;
        hooks.buildProp = BuildProp;
        return game.Instantiate(
            "Level", [&](GameObject& root) { LevelBuilder::Build(root, level, hooks); },
            &content->transform());
    }
};

TEST_F(CollectiblesLevelTest, TheStageKeyOutlastsTheLevelLoadAndCountsAsOneKey) {
    GameObject& level = BuildLevel();
    auto* box = level.GetComponentInChildren<Box>();
    ASSERT_NE(box, nullptr) << "the prop hook built the crate";
    // With the hook given, no PropSpot is left in the level in place of the crate.
    EXPECT_EQ(level.GetComponentInChildren<PropSpot>(), nullptr);
    EXPECT_NEAR(box->transform().position().x, -4, 1e-4f);
    // The crate is whole at this point, so the one key out comes from the stage's key point.
    ASSERT_EQ(Out(kKeys), 1u);
    CollectedObject* key = nullptr;
    // The search covers every kind of item, so the cast picks the key by its type.
    for (CollectedObject* item : game.FindObjectsOfType<CollectedObject>())
        if (dynamic_cast<Key*>(item)) key = item;
    ASSERT_NE(key, nullptr);

    ASSERT_TRUE(Land(*key));
    Raise(EventName::LevelLoaded);
    ASSERT_FALSE(Resting(*key));

    const int keys = save->GetKeyForChest();
    Limb(key->transform().position() + Vec3{0.7f, 0, 0});
    Frames(3);
    EXPECT_EQ(save->GetKeyForChest(), keys + 1);
    EXPECT_EQ(Out(kKeys), 0u);
}

}  // namespace
}  // namespace zb::test
