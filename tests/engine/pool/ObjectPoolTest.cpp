/*
 * Runs an ObjectPool against a real World to check how members are built, handed out, returned and
 * dropped. The factory in Coins counts its calls in built, which tells a reused member from a new
 * one. Each Coin notes its position whenever it is enabled, which shows whether placement came
 * before activation. Log messages from warnings upward collect in errors. Destroyed objects are
 * freed by a step of the frame loop, so tests that destroy something step it before they look at
 * the pool again.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/World.h"
#include "engine/time/FrameLoop.h"

namespace zb {
namespace {

// Remembers where it was when it was switched on.
struct Coin : Component {
    std::vector<Vec3> enabledAt;
    void OnEnable() override { enabledAt.push_back(transform().position()); }
};

struct ObjectPoolTest : ::testing::Test {
    // Declared first because the scene, loop and pool below are initialised from it. Members are
    // destroyed in reverse order, so it outlives the loop and the pool.
    World world;
    Scene& scene = world.CreateScene("Game");
    FrameLoop loop{world};
    ObjectPool pool{world};
    int built = 0;
    std::vector<std::string> errors;

    void SetUp() override {
        Log::SetSink([this](LogLevel level, std::string_view msg) {
            if (level >= LogLevel::Warning) errors.emplace_back(msg);
        });
    }
    // The sink captures this fixture, so it is removed before the fixture is destroyed.
    void TearDown() override { Log::SetSink({}); }

    // Valid settings that tests alter to make bad ones. Without a parent the coins become roots of
    // the scene. The factory captures the fixture, so the settings must not be used beyond its
    // life.
    PoolSettings Coins(int prewarm, Transform* parent = nullptr) {
        return {.name = "Coins",
                .factory = [this](Scene& s, Transform* p) -> GameObject& {
                    GameObject& go = s.CreateGameObject("Coin", p);
                    go.AddComponent<Coin>();
                    ++built;
                    return go;
                },
                .prewarm = prewarm,
                .scene = &scene,
                .parent = parent};
    }
};

TEST_F(ObjectPoolTest, PrewarmBuildsRestingInactiveMembers) {
    ASSERT_TRUE(pool.Register(Coins(3)));
    // Register itself runs the factory; nothing has been spawned yet.
    EXPECT_EQ(built, 3);
    EXPECT_EQ(pool.MemberCount("Coins"), 3u);
    EXPECT_EQ(pool.AvailableCount("Coins"), 3u);
    for (Transform* t : scene.RootTransforms()) EXPECT_FALSE(t->gameObject().activeSelf());
}

TEST_F(ObjectPoolTest, SpawnPlacesBeforeActivatingAndReusesReturnedMembers) {
    ASSERT_TRUE(pool.Register(Coins(1)));
    GameObject* first = pool.Spawn("Coins", {1, 2, 3}, Quat::Euler(0, 90, 0));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->activeInHierarchy());
    // Looks at the latest switch-on only, since building the coin may have recorded an earlier
    // one.
    EXPECT_EQ(first->GetComponent<Coin>()->enabledAt.back(), Vec3(1, 2, 3));
    EXPECT_NEAR(Quat::Angle(first->transform().rotation(), Quat::Euler(0, 90, 0)), 0.0f, 0.01f);
    EXPECT_EQ(pool.AvailableCount("Coins"), 0u);

    pool.Despawn(*first);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(pool.AvailableCount("Coins"), 1u);
    GameObject* again = pool.Spawn("Coins", {4, 5, 6});
    // With a single resting member the pool has to hand the same object back, now at the new
    // position, and built stays at 1.
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->GetComponent<Coin>()->enabledAt.back(), Vec3(4, 5, 6));
    EXPECT_EQ(built, 1);
}

TEST_F(ObjectPoolTest, EmptyPoolBuildsMore) {
    ASSERT_TRUE(pool.Register(Coins(1)));
    std::vector<GameObject*> out;
    // The first spawn takes the prewarmed coin and the other three are built on demand, which
    // makes 4 in all. The set below would shrink if a coin were handed out twice.
    for (int i = 0; i < 4; ++i) out.push_back(pool.Spawn("Coins", {static_cast<float>(i), 0, 0}));
    EXPECT_EQ(std::set<GameObject*>(out.begin(), out.end()).size(), 4u);
    EXPECT_EQ(built, 4);
    EXPECT_EQ(pool.MemberCount("Coins"), 4u);
    // One built on demand is also placed before its final switch-on.
    EXPECT_EQ(out[3]->GetComponent<Coin>()->enabledAt.back(), Vec3(3, 0, 0));
    EXPECT_TRUE(out[3]->activeInHierarchy());
}

TEST_F(ObjectPoolTest, DestroyedMembersAreDroppedWhetherOutOrResting) {
    ASSERT_TRUE(pool.Register(Coins(2)));
    GameObject* out = pool.Spawn("Coins", {});
    GameObject* resting = pool.Spawn("Coins", {});
    // Leaves one member out and one resting, so both kinds are destroyed below.
    pool.Despawn(*resting);
    scene.Destroy(*out);
    scene.Destroy(*resting);
    pool.Despawn(*out);    // already destroyed: nothing to return
    loop.Step(1.0f / 60);  // frees them
    EXPECT_EQ(pool.MemberCount("Coins"), 0u);
    EXPECT_EQ(pool.AvailableCount("Coins"), 0u);
    GameObject* fresh = pool.Spawn("Coins", {});
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->IsDestroyed());
    // Two were prewarmed and one was built for the last spawn, as neither destroyed coin could be
    // reused.
    EXPECT_EQ(built, 3);
    EXPECT_TRUE(errors.empty());
}

TEST_F(ObjectPoolTest, DespawningTwiceDoesNotHandTheSameObjectOutTwice) {
    ASSERT_TRUE(pool.Register(Coins(0)));
    GameObject* coin = pool.Spawn("Coins", {});
    pool.Despawn(*coin);
    // If this listed the coin as resting a second time, both spawns below would return it. Instead
    // the first takes it and the second builds another.
    pool.Despawn(*coin);
    GameObject* a = pool.Spawn("Coins", {});
    GameObject* b = pool.Spawn("Coins", {});
    EXPECT_NE(a, b);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf());
}

TEST_F(ObjectPoolTest, UnknownPoolLogsAndReturnsNothing) {
    EXPECT_EQ(pool.Spawn("Bullets", {}), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    // The message carries the pool name in quotes, so a misspelt name can be found in the log.
    EXPECT_NE(errors[0].find("\"Bullets\""), std::string::npos);
}

TEST_F(ObjectPoolTest, BadRegistrationsAreRefused) {
    ASSERT_TRUE(pool.Register(Coins(0)));
    // Each of these settings has one fault: no factory, no scene, no name. The repeated Coins(0)
    // below is refused because its name is already taken by the first registration.
    PoolSettings noFactory{.name = "Gems", .scene = &scene};
    PoolSettings nowhere = Coins(0);
    nowhere.name = "Keys";
    nowhere.scene = nullptr;
    PoolSettings unnamed = Coins(0);
    unnamed.name.clear();
    EXPECT_FALSE(pool.Register(Coins(0)));
    EXPECT_FALSE(pool.Register(noFactory));
    EXPECT_FALSE(pool.Register(nowhere));
    EXPECT_FALSE(pool.Register(unnamed));
    // One message for each of the four refusals.
    EXPECT_EQ(errors.size(), 4u);
    EXPECT_FALSE(pool.Has("Gems"));
}

TEST_F(ObjectPoolTest, MembersLiveUnderTheParentAndStopWhenItIsGone) {
    GameObject& canvas = scene.CreateGameObject("Canvas");
    ASSERT_TRUE(pool.Register(Coins(2, &canvas.transform())));
    EXPECT_EQ(canvas.transform().childCount(), 2u);
    GameObject* icon = pool.Spawn("Coins", {7, 0, 0});
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->transform().parent(), &canvas.transform());
    scene.Destroy(canvas);
    // Frees the canvas together with the coins under it. The pool then returns null with an error
    // and does not build coins elsewhere.
    loop.Step(1.0f / 60);
    EXPECT_EQ(pool.Spawn("Coins", {}), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("parent was destroyed"), std::string::npos);
}

TEST_F(ObjectPoolTest, UnloadedSceneStopsThePool) {
    Scene& level = world.CreateScene("Level");
    PoolSettings s = Coins(1);
    s.scene = &level;
    ASSERT_TRUE(pool.Register(s));
    world.UnloadScene(level);
    // The prewarmed coin went with its scene, and the pool must not build a new one in a scene
    // that is gone.
    EXPECT_EQ(pool.Spawn("Coins", {}), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("scene was unloaded"), std::string::npos);
}

// The object is switched off as the caller wanted, but the pool does not adopt it, so a later
// spawn cannot hand it out.
TEST_F(ObjectPoolTest, DespawnOfAStrangerDeactivatesItWithAWarning) {
    GameObject& stranger = scene.CreateGameObject("Stranger");
    pool.Despawn(stranger);
    EXPECT_FALSE(stranger.activeSelf());
    EXPECT_FALSE(pool.Owns(stranger));
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(ObjectPoolTest, InstallBindsThePoolInServices) {
    // Services hold this very pool, not a copy, as the address comparison shows.
    pool.Install();
    EXPECT_EQ(world.services().TryResolve<ObjectPool>(), &pool);
}

}  // namespace
}  // namespace zb
