/*
 * Checks the parts of a level that react to time, rotation and level events: scrolling water,
 * spinners, ice planes, environment textures and the bonus timer. The small components are added
 * to bare objects in the fixture's scene and stepped by frames, while the reskin and bonus tests
 * build whole levels and drive them with raised events or game state changes. The reskin tests
 * also need a level manager and a palette bound in the container before the level is built.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "src/core/level/LevelManager.h"
#include "src/gameplay/world/BonusLevel.h"
#include "src/gameplay/world/ChangeEnivromentMat.h"
#include "src/gameplay/world/Demo2.h"
#include "src/gameplay/world/EnvironmentPalette.h"
#include "src/gameplay/world/FakeWoter.h"
#include "src/gameplay/world/StylizedIce_Plane_InWorldSpace.h"
#include "tests/gameplay/world/WorldFixture.h"

namespace zb::test {
namespace {

using Scenery = WorldFixture;

// Takes the material by shared pointer, so a caller that keeps its own copy can later tell whether
// the renderer still uses the shared one.
MeshRenderer& Plane(Scene& scene, const char* name, std::shared_ptr<Material> m) {
    return scene.CreateGameObject(name).AddComponent<MeshRenderer>(PrimitiveType::Plane, std::move(m));
}

TEST_F(Scenery, WaterScrollsWithGameTimeAndSpinnersTurnAboutTheirOwnVertical) {
    auto shared = Material::Lit(Color::White(), "Water");
    MeshRenderer& water = Plane(scene(), "Water", shared);
    auto& scroll = water.gameObject().AddComponent<FakeWoter>();
    scroll.Scrollx = 0.25f;
    GameObject& spinner = scene().CreateGameObject("Spinner");
    spinner.transform().localRotation = Quat::Euler(0, 0, 90);  // its own vertical now lies along world x
    auto& spin = spinner.AddComponent<Demo2>();
    const Quat before = spinner.transform().localRotation;

    stage.Simulate(2.0f);
    const float t = static_cast<float>(world().time().time);
    // Only the x speed is set above; the 0.5 for y is the component's own default. At about 2 s
    // the offsets are near 0.5 and 1.0.
    EXPECT_NEAR(water.sharedMaterial()->mainTextureOffset.x, t * 0.25f, 1e-4f);
    EXPECT_NEAR(water.sharedMaterial()->mainTextureOffset.y, t * 0.5f, 1e-4f);
    EXPECT_EQ(shared->mainTextureOffset.x, 0.0f) << "its own material instance, not the shared one";
    // Multiplying on the right applies the turn in the spinner's own frame. On the left it would
    // turn about the world's vertical, which differs here because of the 90 degree tilt.
    const Quat expected = before * Quat::Euler(0, spin.speed * t, 0);
    EXPECT_LT(Quat::Angle(spinner.transform().localRotation, expected), 0.05f);

    // Slow motion slows both.
    world().time().timeScale = 0.3f;
    // The offset has already built up at full speed, so only the change over one frame is
    // compared: 0.25 * 0.3 / 60 = 0.00125, against about 0.0042 without slow motion.
    const float x0 = water.sharedMaterial()->mainTextureOffset.x;
    stage.Frame();
    EXPECT_NEAR(water.sharedMaterial()->mainTextureOffset.x - x0, 0.25f * 0.3f / 60.0f, 1e-4f);
}

TEST_F(Scenery, IcePlanesInWorldSpaceCorrectByTheirYawAndClearOtherwise) {
    auto worldSpace = Material::Lit(Color::White(), "Ice");
    worldSpace->SetFloat("SPACE", 1.9f);  // truncated: 1
    MeshRenderer& ice = Plane(scene(), "Ice", worldSpace);
    ice.transform().SetLocalEulerAngles({0, 90, 0});
    auto& correction = ice.gameObject().AddComponent<StylizedIce_Plane_InWorldSpace>();
    correction.tangentBaseCorrection = 1;

    auto localSpace = Material::Lit(Color::White(), "IceLocal");
    localSpace->SetFloat("SPACE", 0.7f);  // truncated: 0
    MeshRenderer& flat = Plane(scene(), "IceLocal", localSpace);
    // Gives the component something to clear; with an empty block the check below would pass even
    // if it did nothing.
    flat.propertyBlock().SetFloat("_TangentCorrection", 3);
    flat.gameObject().AddComponent<StylizedIce_Plane_InWorldSpace>();

    stage.Frame();
    ASSERT_TRUE(ice.propertyBlock().GetFloat("_TangentCorrection"));
    // The expected value is a quarter turn in radians minus the yaw in radians. A yaw of 90
    // degrees gives about 0, and the 30 degrees further down give about 1.0472.
    EXPECT_NEAR(*ice.propertyBlock().GetFloat("_TangentCorrection"), 1.5707964f - 90 * 0.017453292f, 1e-4f);
    EXPECT_TRUE(flat.propertyBlock().isEmpty());

    // Turned after the first frame, to show that the correction follows the current yaw and is not
    // fixed at start.
    ice.transform().SetLocalEulerAngles({0, 30, 0});
    stage.Frame();
    EXPECT_NEAR(*ice.propertyBlock().GetFloat("_TangentCorrection"), 1.5707964f - 30 * 0.017453292f, 1e-4f);

    scene().Destroy(correction);
    stage.Frame();
    EXPECT_TRUE(ice.propertyBlock().isEmpty()) << "cleared when the corrector goes";
}

// Adds a level manager with two environments and a three-texture palette to the world. The grass
// entry names soil as its sides, which is where the edge renderers get a texture that the
// environment itself does not mention.
struct Reskin : WorldFixture {
    EnvironmentPalette palette = *EnvironmentPalette::Parse(
                                      R"({"skies":{},"textures":{
            "bricks":{"pattern":"Windows","size":16,"cells":4,"colorA":[0.5,0.5,0.5],"colorB":[1,1,0]},
            "grass":{"pattern":"Noise","size":16,"cells":4,"colorA":[0,0.5,0],"colorB":[0,1,0],"sides":"soil"},
            "soil":{"pattern":"Cliff","size":16,"cells":4,"colorA":[0.4,0.3,0.2],"colorB":[0.5,0.4,0.3],"colorC":[0,1,0]}}})",
                                      "p.json")
                                      .value;
    LevelManager* levels = nullptr;

    void SetUp() override {
        // Has to run first: it creates the save manager and fills the container used below. The
        // two new bindings must in turn be there before a test calls Build, which instantiates the
        // level with that container.
        WorldFixture::SetUp();
        LevelLists lists;
        lists.randomLevels = {{"R"}};
        lists.environmentDatas = {{"Town", {"environments/Town"}, "", "bricks", "grass"},
                                  {"Bare", {"environments/Bare"}, "", "", ""}};
        levels = &scene().CreateGameObject("LevelManager").AddComponent<LevelManager>(lists);
        levels->Construct(save, nullptr);
        container.Bind(*levels);
        container.Bind(palette);
    }
};

TEST_F(Reskin, OnLevelLoadedTowersAndTopsTakeTheEnvironmentTexturesAndMissingOnesKeepThePrevious) {
    GameObject& level = Build(Line({1, 1}));
    auto& mat = *level.GetComponentInChildren<ChangeEnivromentMat>();
    // Two stages give one tower, one top and one edge renderer each.
    ASSERT_EQ(mat.skyscrapers.size(), 2u);
    ASSERT_EQ(mat.islands.size(), 2u);
    EventManager::Raise(EventName::LevelLoaded);
    for (const Ref<MeshRenderer>& r : mat.skyscrapers)
        EXPECT_EQ(r->sharedMaterial()->mainTexture, palette.TextureFor("bricks"));
    for (const Ref<MeshRenderer>& r : mat.islands)
        EXPECT_EQ(r->sharedMaterial()->mainTexture, palette.TextureFor("grass"));
    ASSERT_EQ(mat.edges.size(), 2u);
    for (const Ref<MeshRenderer>& r : mat.edges)
        EXPECT_EQ(r->sharedMaterial()->mainTexture, palette.TextureFor("soil"));

    // Level 1 is in the bare environment: nothing is named, so the textures stay.
    save->GameSaveData.OverallLevel = 1;
    // Makes sure the environment has really changed; otherwise unchanged textures would prove
    // nothing, since Town would set the same ones again.
    ASSERT_EQ(levels->GetEnvironmentData()->name, "Bare");
    EventManager::Raise(EventName::LevelLoaded);
    for (const Ref<MeshRenderer>& r : mat.skyscrapers)
        EXPECT_EQ(r->sharedMaterial()->mainTexture, palette.TextureFor("bricks"));

    // Another level's scenery is its own.
    GameObject& other = Build(Line({1}));
    auto& otherMat = *other.GetComponentInChildren<ChangeEnivromentMat>();
    EXPECT_NE(otherMat.skyscrapers[0]->sharedMaterial(), mat.skyscrapers[0]->sharedMaterial());
}

TEST_F(Scenery, ABonusLevelRunsTheGameplayTimerOnItselfAtEveryLevelStart) {
    // One stage without enemies, and no deaths are raised, so completion can only come from the
    // timer. With a duration of 3 s the level is still running at 2.5 s and over at 3.1 s.
    LevelTemplate l = Line({0});
    l.levelType = LevelType::BonusLevelWithCoins;
    l.bonusDuration = 3;
    GameObject& level = Build(l);
    stage.Frame();
    gameState->SetGameState(GameState::Gameplay);  // raises LevelStart
    stage.Simulate(2.5f);
    EXPECT_EQ(gameState->CurrentGameState(), GameState::Gameplay);
    stage.Simulate(0.6f);
    EXPECT_EQ(gameState->CurrentGameState(), GameState::LevelComplete) << "the timer ran out";

    // Continued after a video: the full timer again; a level that goes takes its timer along.
    gameState->SetGameState(GameState::Gameplay);
    stage.Simulate(1.0f);
    // Destroyed 1 s into the new run. The 3 s that follow would take a surviving timer past its
    // end and complete the level.
    scene().Destroy(level);
    stage.Simulate(3.0f);
    EXPECT_EQ(gameState->CurrentGameState(), GameState::Gameplay);
}

}  // namespace
}  // namespace zb::test
