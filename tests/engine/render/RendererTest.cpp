/*
 * Checks what Renderer submits for a frame by letting it draw into a NullRenderBackend, which
 * records calls instead of needing a GPU. The tests fill a scene, mostly with BuildRenderStage,
 * call Render and compare the frame's stats, the recorded calls or the frame constants with counts
 * worked out from the scene. Several tests then change one thing and render again, so each
 * difference can be put down to that change. Text and UI reach the renderer through the world's
 * services, not through the scene.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "engine/render/Highlight.h"
#include "engine/render/IWorldTextSource.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldText.h"
#include "engine/scene/World.h"
#include "engine/time/FrameLoop.h"
#include "tests/engine/render/RenderStageFixture.h"

namespace zb {
namespace {

using Kind = NullRenderBackend::CallKind;

class RendererTest : public ::testing::Test {
protected:
    RendererTest() : renderer(std::make_unique<NullRenderBackend>()) {}

    // The cast holds because the constructor gives the renderer a NullRenderBackend; a fixture
    // with another backend could not use this helper.
    NullRenderBackend& backend() { return static_cast<NullRenderBackend&>(renderer.backend()); }
    // Distinct (mesh, material) pairs among the renderers that should be visible.
    size_t DistinctPairs() const {
        // The set drops repeats, so its size is the number of draw calls expected when batching is
        // perfect. It reads sharedMaterial() because material() would give a renderer its own copy
        // and change the batches being counted.
        std::set<std::pair<uint32_t, uint32_t>> pairs;
        for (MeshRenderer* mr : world.FindObjectsOfType<MeshRenderer>())
            if (mr->isActiveAndEnabled()) pairs.insert({mr->mesh->id(), mr->sharedMaterial()->id()});
        return pairs.size();
    }
    size_t VisibleRenderers() const {
        size_t n = 0;
        for (MeshRenderer* mr : world.FindObjectsOfType<MeshRenderer>())
            n += mr->isActiveAndEnabled() ? 1 : 0;
        return n;
    }

    World world;
    // Must stay below world: members are initialised in declaration order, and this one calls into
    // world.
    Scene& scene = world.CreateScene("Game");
    Renderer renderer;
};

TEST_F(RendererTest, FullStageBatchesIntoOneCallPerMeshAndMaterial) {
    test::BuildRenderStage(scene);
    renderer.Render(world);
    const RenderStats& s = renderer.lastFrameStats();
    // For the default stage this is 12: the ground, rocks as sphere and box, skin as capsule,
    // sphere and box, the coins, and one capsule batch for each of the five body colours.
    EXPECT_EQ(static_cast<size_t>(s.meshDrawCalls), DistinctPairs());
    EXPECT_EQ(static_cast<size_t>(s.meshInstances), VisibleRenderers());
    // The 9 is the ground slab plus eight rocks. Shadows are counted apart and do not appear in
    // this sum.
    EXPECT_EQ(s.meshInstances, 13 * 12 + 9 + 50);
    EXPECT_EQ(s.shadowDrawCalls, 1);  // all 13 blob shadows in one call
    EXPECT_LT(s.drawCalls, 150);
    // The renderer's own total has to match what the backend really received, shadows included.
    EXPECT_EQ(renderer.lastDrawCallCount(), static_cast<int>(backend().calls().size()));
}

TEST_F(RendererTest, InactiveDisabledAndMaterialCopiesChangeTheBatches) {
    // Passed by value, but the copy shares the same material objects, which is what lets the
    // pointer comparison below find the coins.
    test::RenderStageMaterials mats;
    test::BuildRenderStage(scene, {.fighters = 3, .coins = 4}, mats);
    renderer.Render(world);
    const int before = renderer.lastFrameStats().meshDrawCalls;
    const int instancesBefore = renderer.lastFrameStats().meshInstances;

    auto coins = world.FindObjectsOfType<MeshRenderer>();
    std::vector<MeshRenderer*> coinRenderers;
    for (MeshRenderer* mr : coins)
        if (mr->sharedMaterial() == mats.coin) coinRenderers.push_back(mr);
    // An assert and not an expect, since the lines below index into the vector.
    ASSERT_EQ(coinRenderers.size(), 4u);

    coinRenderers[0]->gameObject().SetActive(false);
    coinRenderers[1]->SetEnabled(false);
    coinRenderers[2]->material().color = Color::Red();  // a private copy batches alone
    renderer.Render(world);
    // Three fighters and four coins give 36 + 9 + 4 = 49 instances; the inactive and the disabled
    // coin leave 47.
    EXPECT_EQ(renderer.lastFrameStats().meshInstances, instancesBefore - 2);
    // Coin 3 still uses the shared material, so the old coin batch survives and coin 2 adds one of
    // its own: 10 calls become 11.
    EXPECT_EQ(renderer.lastFrameStats().meshDrawCalls, before + 1);
    EXPECT_EQ(static_cast<size_t>(renderer.lastFrameStats().meshDrawCalls), DistinctPairs());
}

TEST_F(RendererTest, PropertyBlockColourTravelsPerInstanceWithoutSplittingTheBatch) {
    test::BuildRenderStage(scene, {.fighters = 0, .coins = 0});
    auto mat = Material::Lit(Color::White(), "Shared");
    auto& a = test::AddPrimitive(scene, PrimitiveType::Quad, mat, {0, 1, 0}, Vec3::One());
    auto& b = test::AddPrimitive(scene, PrimitiveType::Quad, mat, {1, 1, 0}, Vec3::One());
    // Only one of the two quads gets a block, so the batch has to mix an instance with an override
    // and one without.
    b.GetComponent<MeshRenderer>()->propertyBlock().SetColor({0, 1, 0, 1});
    (void)a;
    renderer.Render(world);
    const NullRenderBackend::Call* quadCall = nullptr;
    for (auto& c : backend().calls())
        if (c.materialId == mat->id()) quadCall = &c;
    ASSERT_NE(quadCall, nullptr);
    // Had the colour split the batch, each call would carry a single quad and this count would be
    // 1.
    EXPECT_EQ(quadCall->count, 2u);
}

TEST_F(RendererTest, HighlightAddsOutlineBatchesOrFlashPerMode) {
    test::BuildRenderStage(scene, {.fighters = 2, .coins = 0});
    // Both fighters have this name. Find gives one of them, and the highlight goes on that one
    // alone, so the outline count below is for twelve parts and not 24.
    GameObject* fighter = scene.Find("Fighter");
    ASSERT_NE(fighter, nullptr);
    auto& hl = fighter->AddComponent<Highlight>();
    renderer.Render(world);
    EXPECT_EQ(renderer.lastFrameStats().outlineDrawCalls, 0) << "starts switched off";

    hl.SetHighlighted(true);
    renderer.Render(world);
    // The fighter's 12 parts use three meshes: capsule, sphere, box.
    EXPECT_EQ(renderer.lastFrameStats().outlineDrawCalls, 3);

    // Highlighting stays on while the mode changes; a flash needs no extra outline batches, so
    // their count falls back to zero.
    hl.mode = HighlightMode::Flash;
    renderer.Render(world);
    EXPECT_EQ(renderer.lastFrameStats().outlineDrawCalls, 0);

    // The mode returns to Outline and highlighting is still on, so the zero below can only come
    // from the component being disabled.
    hl.SetEnabled(false);
    hl.mode = HighlightMode::Outline;
    renderer.Render(world);
    EXPECT_EQ(renderer.lastFrameStats().outlineDrawCalls, 0) << "a disabled highlight draws nothing";
}

TEST_F(RendererTest, TransparentMeshesDrawFarthestFirstAfterOpaque) {
    test::BuildRenderStage(scene, {.fighters = 0, .coins = 0});
    auto nearGlass = Material::Unlit({1, 1, 1, 0.5f}, BlendMode::Transparent, "Near");
    auto farGlass = Material::Unlit({1, 1, 1, 0.5f}, BlendMode::Transparent, "Far");
    // Created near first so creation order is not what puts far first.
    test::AddPrimitive(scene, PrimitiveType::Box, nearGlass, {0, 1, -8}, Vec3::One());
    // The camera is at (0, 10, -16), so the box at z = -8 is about 12 units away and this one
    // about 26. Each has its own material, which lets the calls be told apart by material id.
    test::AddPrimitive(scene, PrimitiveType::Box, farGlass, {0, 1, 8}, Vec3::One());
    renderer.Render(world);
    const auto& calls = backend().calls();
    // -1 means not found. The asserts after the loop rule that out for the two glass boxes before
    // nearAt is used as an index.
    int nearAt = -1, farAt = -1, lastOpaque = -1;
    for (int i = 0; i < static_cast<int>(calls.size()); ++i) {
        if (calls[i].materialId == nearGlass->id()) nearAt = i;
        if (calls[i].materialId == farGlass->id()) farAt = i;
        if (calls[i].kind == Kind::Mesh && calls[i].pass == MeshPass::Opaque) lastOpaque = i;
    }
    ASSERT_GE(nearAt, 0);
    ASSERT_GE(farAt, 0);
    EXPECT_LT(farAt, nearAt);
    EXPECT_LT(lastOpaque, farAt);
    EXPECT_EQ(calls[nearAt].pass, MeshPass::Transparent);
}

TEST_F(RendererTest, SkyOnlyWhenSetAndTheCameraClearsToSky) {
    test::BuildRenderStage(scene, {.fighters = 0, .coins = 0});
    renderer.Render(world);
    EXPECT_EQ(renderer.lastFrameStats().skyDrawCalls, 0);
    renderer.renderSettings().sky = std::make_shared<SkyMaterial>();
    renderer.Render(world);
    EXPECT_EQ(renderer.lastFrameStats().skyDrawCalls, 1);
    // The sky has to come before the meshes, otherwise it would paint over them or depend on their
    // depth. The record restarts with each frame, so front() belongs to the latest Render.
    EXPECT_EQ(backend().calls().front().kind, Kind::Sky);
    // The sky material stays set, which shows that the camera's clear mode can switch the sky off
    // by itself.
    Camera::Main(world)->clear = CameraClear::SolidColor;
    renderer.Render(world);
    EXPECT_EQ(renderer.lastFrameStats().skyDrawCalls, 0);
}

TEST_F(RendererTest, ParticlesOfAllSystemsShareOneCallPerMaterial) {
    test::BuildRenderStage(scene, {.fighters = 0, .coins = 0});
    auto own = Material::Unlit(Color::White(), BlendMode::Additive, "Sparks");
    int expectedParticles = 0;
    for (int i = 0; i < 4; ++i) {
        GameObject& g = scene.CreateGameObject("Fx");
        ParticleSystemSettings s;
        // With playback off, the particles come from Emit alone. No time passes before Render
        // either, so the total is exact: 5 + 6 + 7 + 8 = 26.
        s.playOnAwake = false;
        s.seed = 10u + static_cast<uint32_t>(i);
        auto& ps = g.AddComponent<ParticleSystem>(s);
        // The first three systems keep the default material and share a call; the fourth brings
        // its own, which makes two.
        if (i == 3) ps.material = own;
        ps.Emit(5 + i);
        expectedParticles += 5 + i;
    }
    renderer.Render(world);
    EXPECT_EQ(renderer.lastFrameStats().particleDrawCalls, 2);
    EXPECT_EQ(renderer.lastFrameStats().particles, expectedParticles);
}

// Lays out every character as one 10 × 10 pixel square, on one of two atlases by script.
class BlockTextSource : public IWorldTextSource {
public:
    // Works on bytes, not on decoded characters: "你好 ok" is nine bytes, six on the cjk atlas and
    // three on the latin one, with a width of 90. The layouts counter lets the test see when the
    // renderer reuses an earlier result.
    bool LayoutWorldText(std::string_view text, float, WorldTextLayout& out) override {
        ++layouts;
        for (size_t i = 0; i < text.size(); ++i) {
            // Every byte of a multi-byte UTF-8 character is 0x80 or above. The cast matters
            // because plain char may be signed, and such bytes would then compare as negative.
            const UiTexture* atlas = static_cast<unsigned char>(text[i]) >= 0x80 ? &cjk : &latin;
            UiBatch* batch = nullptr;
            for (auto& b : out.glyphs.batches)
                if (b.textureId == atlas->id) batch = &b;
            if (!batch) {
                UiBatch nb;
                nb.textureId = atlas->id;
                out.glyphs.batches.push_back(nb);
                out.glyphs.textures.push_back(atlas);
                // Taken after push_back, which may move the vector's elements. For the same reason
                // the search runs afresh for each byte and keeps no pointer between them.
                batch = &out.glyphs.batches.back();
            }
            float x = static_cast<float>(i) * 10.0f;
            UiVertex a{x, 0, 0, 0, Color::White()}, b{x + 10, 0, 1, 0, Color::White()},
                c{x + 10, 10, 1, 1, Color::White()}, d{x, 10, 0, 1, Color::White()};
            // Two triangles, a-b-c and a-c-d, share the diagonal from a to c.
            batch->vertices.insert(batch->vertices.end(), {a, b, c, a, c, d});
        }
        out.width = static_cast<float>(text.size()) * 10.0f;
        out.height = 10.0f;
        return true;
    }
    uint32_t layoutGeneration() const override { return generation; }

    UiTexture latin{1, 1, 1, {255, 255, 255, 255}, 1};
    UiTexture cjk{2, 1, 1, {255, 255, 255, 255}, 1};
    int layouts = 0;
    uint32_t generation = 0;
};

TEST_F(RendererTest, WorldTextDrawsThroughTheBoundSourceOneCallPerAtlas) {
    test::BuildRenderStage(scene, {.fighters = 0, .coins = 0});
    scene.CreateGameObject("A").AddComponent<WorldText>("+100");
    scene.CreateGameObject("B").AddComponent<WorldText>("你好 ok");
    renderer.Render(world);
    EXPECT_EQ(renderer.lastFrameStats().labelsSkipped, 2) << "no source bound yet";
    EXPECT_EQ(renderer.lastFrameStats().textDrawCalls, 0);

    BlockTextSource source;
    world.services().Bind<IWorldTextSource>(source);
    renderer.Render(world);
    EXPECT_EQ(renderer.lastFrameStats().labels, 2);
    // The second label uses both atlases and the first only latin. Two calls instead of three show
    // that batches are merged across labels.
    EXPECT_EQ(renderer.lastFrameStats().textDrawCalls, 2);  // latin and cjk atlases
    for (auto& c : backend().calls())
        if (c.kind == Kind::Sprites) {
            EXPECT_TRUE(c.depthTest);
        }

    renderer.Render(world);
    // Both labels were laid out once in the first render after binding. This frame reuses those
    // layouts, and a new generation makes both run again, giving 4.
    EXPECT_EQ(source.layouts, 2) << "unchanged labels are not laid out again";
    source.generation = 1;
    renderer.Render(world);
    EXPECT_EQ(source.layouts, 4) << "a rebuilt atlas invalidates the layouts";
}

TEST_F(RendererTest, UiDrawListIsDrawnLastOneCallPerBatchEvenWithoutACamera) {
    UiTexture atlas{7, 1, 1, {255, 255, 255, 255}, 1};
    UiDrawList ui;
    ui.textures.push_back(&atlas);
    // Texture 0 appears on both sides of 7. Three calls show that list order is kept, since
    // joining the two outer batches would change what covers what.
    for (int tex : {0, 7, 0}) {
        UiBatch b;
        b.textureId = tex;
        b.vertices = {
            {0, 0, 0, 0, Color::White()}, {10, 0, 1, 0, Color::White()}, {10, 10, 1, 1, Color::White()}};
        ui.batches.push_back(b);
    }
    world.services().Bind<UiDrawList>(ui);
    // The scene has no camera yet, so the three UI batches are the only calls in this frame.
    renderer.Render(world);
    EXPECT_EQ(renderer.lastFrameStats().uiDrawCalls, 3);
    ASSERT_EQ(backend().calls().size(), 3u);
    EXPECT_EQ(backend().calls()[1].textureId, 7);

    test::BuildRenderStage(scene, {.fighters = 1, .coins = 1});
    renderer.Render(world);
    const auto& calls = backend().calls();
    for (size_t i = calls.size() - 3; i < calls.size(); ++i) EXPECT_EQ(calls[i].kind, Kind::Sprites);
    // UI ignores scene depth, unlike world text, which is also drawn as sprites but with the depth
    // test on.
    EXPECT_FALSE(calls.back().depthTest);
}

TEST_F(RendererTest, InstallBindsItselfAndRendersEachFrame) {
    FrameLoop loop(world);
    renderer.Install(world, loop);
    EXPECT_EQ(world.services().TryResolve<Renderer>(), &renderer);
    test::BuildRenderStage(scene, {.fighters = 1, .coins = 0});
    // Nothing here calls Render directly; the three finished frames come from the hook that
    // Install put into the loop.
    loop.Run(3, 1.0f / 60);
    EXPECT_EQ(backend().framesEnded(), 3);
    EXPECT_GT(renderer.lastDrawCallCount(), 0);
}

TEST_F(RendererTest, LightsFeedTheFrameBrightestFirst) {
    test::BuildRenderStage(scene, {.fighters = 0, .coins = 0});
    GameObject& town = scene.CreateGameObject("TownLight");
    auto& l = town.AddComponent<Light>();
    // The light's colour is multiplied by its intensity before it reaches the frame constants, so
    // white at 3 arrives as 3.0 in the red channel.
    l.intensity = 3.0f;
    l.color = {1, 1, 1, 1};
    town.transform().SetLocalEulerAngles({90, 0, 0});  // straight down
    renderer.Render(world);
    const FrameConstants& f = backend().frame();
    ASSERT_EQ(f.lightCount, 2);
    // The stage's sun was created first, so finding the town light at index 0 proves sorting by
    // brightness and not by creation. The tolerance covers rounding in the rotation.
    EXPECT_NEAR(f.lights[0].direction.y, -1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(f.lights[0].color.r, 3.0f);
    town.SetActive(false);
    renderer.Render(world);
    EXPECT_EQ(backend().frame().lightCount, 1);
}

}  // namespace
}  // namespace zb
