/*
 * Checks small helpers that do not depend on one another: layer masks, hashed names, random names,
 * a UI animation and configuration defaults. The pure functions are tested directly, while the
 * animation needs a world whose frames can be stepped one by one.
 */
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "src/core/AnimIds.h"
#include "src/core/Extensions.h"
#include "src/core/GlowAnimator.h"
#include "src/core/Names.h"
#include "src/core/RemoteConfigs.h"
#include "src/core/StringHash.h"
#include "tests/core/CoreWorld.h"

namespace zb {
namespace {

// 6 is binary 110, so its highest bit is number 2. An empty mask gives 31, the same as a mask with
// the top bit set, so a caller cannot tell the two apart from the result.
TEST(ExtensionsTest, ToLayerIsTheHighestSetBit) {
    const std::vector<std::pair<int, int>> cases = {
        {1, 0}, {2, 1}, {8, 3}, {6, 2}, {1 << 30, 30}, {0, 31}, {-1, 31}, {static_cast<int>(0x80000000u), 31},
    };
    for (auto [mask, layer] : cases) {
        SCOPED_TRACE(mask);
        EXPECT_EQ(Extensions::ToLayer(mask), layer);
    }
}

TEST(AnimIdsTest, IdsAreTheStableHashOfTheirNames) {
    // FNV-1a reference values, so ids written into data stay valid.
    EXPECT_EQ(StringToHash(""), static_cast<int32_t>(0x811c9dc5u));
    // The hash is compared as a signed 32-bit number, so constants above 0x7fffffff need the cast
    // and come out negative.
    EXPECT_EQ(StringToHash("a"), static_cast<int32_t>(0xe40c292cu));
    EXPECT_EQ(StringToHash("foobar"), static_cast<int32_t>(0xbf9cf968u));
    EXPECT_EQ(AnimIds::SHOW, StringToHash("Show"));
    EXPECT_EQ(AnimIds::JUMP_DOWN, StringToHash("JumpDown"));
    std::set<int32_t> ids = {AnimIds::SHOW, AnimIds::HIDE, AnimIds::HIT, AnimIds::TRIGGER,
                             AnimIds::JUMP_DOWN};
    // A set drops equal entries, so a size of five shows that no two of these names collide.
    EXPECT_EQ(ids.size(), 5u);
}

TEST(NamesTest, ListIsDistinctAndGetRandomIsUniformAndReplayable) {
    std::set<std::string> distinct(Names::List.begin(), Names::List.end());
    EXPECT_EQ(distinct.size(), Names::Count);

    Random a(7), b(7);
    std::vector<int> hits(Names::Count, 0);
    // The number of draws is tied to the length of the list: 15200 at about 100 each means roughly
    // 152 names. If the list grows or shrinks much, this number or the bounds below have to change
    // with it.
    for (int i = 0; i < 15200; ++i) {
        const char* name = Names::GetRandom(a);
        EXPECT_EQ(name, Names::GetRandom(b));
        ++hits[static_cast<size_t>(std::find(Names::List.begin(), Names::List.end(), std::string(name)) -
                                   Names::List.begin())];
    }
    for (int h : hits) {
        EXPECT_GT(h, 50);  // about 100 each
        EXPECT_LT(h, 160);
    }
}

TEST_F(CoreWorld, GlowAnimatorSpinsPerFrameAndPingPongsItsScaleWhileEnabled) {
    Scene& scene = world.CreateScene("UI");
    GlowAnimator& glow = scene.CreateGameObject("Glow").AddComponent<GlowAnimator>();
    glow.rotationSpeed = {0, 0, 2};
    glow.minScale = {1, 1, 1};
    glow.maxScale = {3, 3, 3};
    glow.scaleSpeed = 1.0f;
    // The spin is per frame, so 30 frames of 2 degrees give 60. The scale depends on time and
    // takes one second from 1 to 3: it is 2 after 30 frames, 3 after 60, and after 105 it is three
    // quarters of the way back, at 1.5.
    Frames(30);  // half a second
    Transform& t = glow.transform();
    EXPECT_NEAR(t.localEulerAngles().z, 60.0f, 0.01f);
    EXPECT_NEAR(t.localScale.x, 2.0f, 0.05f);
    Frames(30);
    EXPECT_NEAR(t.localScale.x, 3.0f, 0.05f);
    Frames(45);  // turned at the top, going back down
    EXPECT_NEAR(t.localScale.x, 1.5f, 0.1f);

    glow.SetEnabled(false);
    EXPECT_FALSE(glow.active);
    Vec3 scale = t.localScale;
    // While disabled the scale has to stay where it stopped and not fall back to minScale.
    Frames(10);
    EXPECT_EQ(t.localScale, scale);
    glow.SetEnabled(true);
    EXPECT_TRUE(glow.active);
}

TEST_F(CoreWorld, RemoteConfigDefaults) {
    RemoteConfigs::LoadRemotes();
    EXPECT_EQ(RemoteConfigs::InterEvery_2, 0);
    EXPECT_EQ(RemoteConfigs::Suicide, 0);
    EXPECT_EQ(RemoteConfigs::PriceX2, 0);
    EXPECT_EQ(RemoteConfigs::ShopReward, 0);
    // Of the five values checked, this is the only one that defaults to 1.
    EXPECT_EQ(RemoteConfigs::InSceneAds, 1);
}

}  // namespace
}  // namespace zb
