/*
 * Tests ray queries against a PhysicsScene: the order, reach, layer mask and trigger option, and
 * which collider and body a hit names. The cases place objects and query at once, mostly without a
 * simulation step, so the queries themselves must see colliders that were just added or moved.
 * Rays run along y, which lets the expected distances be worked out from heights alone.
 */
#include <gtest/gtest.h>

#include <span>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/testing/PhysicsScene.h"

namespace zb {
namespace {

struct RaycastTest : ::testing::Test {
    PhysicsScene ps;
    // Refers into ps, so it must stay declared after it.
    Scene& scene = ps.scene();

    // The box is 0.2 thick, so a ray from above meets it at y + 0.1.
    GameObject& Slab(const std::string& name, float y, int layer, bool trigger = false) {
        GameObject& go = scene.CreateGameObject(name);
        go.layer = layer;
        go.transform().localPosition = {0, y, 0};
        go.AddComponent<BoxCollider>(Vec3{2, 0.2f, 2}, ColliderSettings{.isTrigger = trigger});
        return go;
    }
    // Keeps the order of the hits, so one comparison checks both which colliders were hit and how
    // they were sorted.
    std::vector<std::string> Names(std::span<const RaycastHit> hits) {
        std::vector<std::string> out;
        for (auto& h : hits) out.push_back(h.collider->gameObject().name);
        return out;
    }
};

TEST_F(RaycastTest, RayDownReturnsHitsNearestFirstAndFilteredByMask) {
    // Created out of height order, so sorting is not an accident of creation order.
    Slab("Low", 0.0f, 1);
    Slab("High", 3.0f, 2);
    Slab("Mid", 1.5f, 1);
    Slab("Below", -3.0f, 1);
    const Vec3 origin{0, 5, 0};
    // The ray ends at y = 0. It meets the top of Low after 4.9, while the top of Below is 7.9
    // away.
    auto all = ps.physics().RaycastAll(origin, Vec3::Down(), 5.0f);
    EXPECT_EQ(Names(all), (std::vector<std::string>{"High", "Mid", "Low"})) << "Below is out of reach";
    ASSERT_EQ(all.size(), 3u);
    // The top of High is at 3.0 + 0.1 = 3.1, and 5 - 3.1 = 1.9.
    EXPECT_NEAR(all[0].distance, 1.9f, 1e-3f);
    EXPECT_NEAR(all[0].point.y, 3.1f, 1e-3f);
    EXPECT_NEAR(all[0].normal.y, 1.0f, 1e-3f);
    // A collider with no Rigidbody is still hit, but reports no body.
    EXPECT_EQ(all[0].rigidbody, nullptr);

    // The mask is a set of bits, not a layer number: 1u << 1 selects layer 1 and leaves out High
    // on layer 2. The longer reach now takes in Below.
    auto layer1 = ps.physics().RaycastAll(origin, Vec3::Down(), 10.0f, 1u << 1);
    EXPECT_EQ(Names(layer1), (std::vector<std::string>{"Mid", "Low", "Below"}));
    // The view in the world's buffer gives the same hits, and the next view replaces them.
    EXPECT_EQ(Names(ps.physics().RaycastAllView(origin, Vec3::Down(), 5.0f)), Names(all));
    // Names() copies the strings out at once, so nothing here reads a view after a later query has
    // reused its buffer.
    EXPECT_EQ(Names(ps.physics().RaycastAllView(origin, Vec3::Down(), 10.0f, 1u << 1)), Names(layer1));

    RaycastHit hit;
    // High is nearer but masked out, so the single hit must be the nearest among the allowed
    // layers.
    ASSERT_TRUE(ps.physics().Raycast(origin, Vec3::Down(), &hit, 10.0f, 1u << 1));
    EXPECT_EQ(hit.collider->gameObject().name, "Mid");
    EXPECT_FALSE(ps.physics().Raycast(origin, Vec3::Up(), &hit, 10.0f));
}

TEST_F(RaycastTest, TriggersAreHitUnlessAskedNotTo) {
    Slab("Zone", 2.0f, 0, true);
    Slab("Ground", 0.0f, 0);
    auto with = ps.physics().RaycastAll({0, 5, 0}, Vec3::Down(), 10.0f);
    EXPECT_EQ(Names(with), (std::vector<std::string>{"Zone", "Ground"}));
    // Only the last argument differs in effect from the query above, so Zone goes missing because
    // it is a trigger.
    auto without = ps.physics().RaycastAll({0, 5, 0}, Vec3::Down(), 10.0f, PhysicsWorld::kAllLayers,
                                           QueryTriggerInteraction::Ignore);
    EXPECT_EQ(Names(without), std::vector<std::string>{"Ground"});
}

TEST_F(RaycastTest, ColliderAroundTheOriginIsNotReported) {
    GameObject& hip = ps.CreateSphere("Hip", {0, 1.5f, 0}, 0.3f, {.isKinematic = true});
    Slab("Ground", 0.0f, 0);
    // The ray starts at the centre of the sphere, as when a character probes for ground from its
    // own hip. It must not find itself first.
    auto hits = ps.physics().RaycastAll(hip.transform().position(), Vec3::Down(), 5.0f);
    EXPECT_EQ(Names(hits), std::vector<std::string>{"Ground"});
}

TEST_F(RaycastTest, HitsTheRightChildOfACompoundBody) {
    GameObject& body = scene.CreateGameObject("Body");
    body.transform().localPosition = {0, 1, 0};
    body.AddComponent<Rigidbody>(RigidbodySettings{.isKinematic = true});
    for (float x : {-1.0f, 1.0f}) {
        GameObject& part = scene.CreateGameObject(x < 0 ? "Left" : "Right", &body.transform());
        part.transform().localPosition = {x, 0, 0};
        part.AddComponent<SphereCollider>(0.3f);
    }
    RaycastHit hit;
    ASSERT_TRUE(ps.physics().Raycast({1, 5, 0}, Vec3::Down(), &hit));
    EXPECT_EQ(hit.collider->gameObject().name, "Right");
    // The hit names the child's collider but the parent's body, since the children have no
    // Rigidbody of their own.
    EXPECT_EQ(hit.rigidbody, body.GetComponent<Rigidbody>());
    // Body height 1 plus the sphere's radius 0.3.
    EXPECT_NEAR(hit.point.y, 1.3f, 1e-3f);
    ASSERT_TRUE(ps.physics().Raycast({-1, 5, 0}, Vec3::Down(), &hit));
    EXPECT_EQ(hit.collider->gameObject().name, "Left");
}

TEST_F(RaycastTest, SeesColliderPlacedAfterItWasAddedThisFrame) {
    GameObject& go = scene.CreateGameObject("Late");
    go.AddComponent<BoxCollider>(Vec3{1, 1, 1});
    go.transform().localPosition = {0, 2, 0};  // moved after the collider joined
    RaycastHit hit;
    // No step has run since the move, so the query has to pick up the new Transform itself. The
    // top is at 2 + 0.5 = 2.5; a stale pose would give 0.5.
    ASSERT_TRUE(ps.physics().Raycast({0, 5, 0}, Vec3::Down(), &hit));
    EXPECT_NEAR(hit.point.y, 2.5f, 1e-3f);
}

TEST_F(RaycastTest, StaticMeshGround) {
    GameObject& ground = scene.CreateGameObject("Terrain");
    // A slope rising from y = 0 at z = -5 to y = 1 at z = 5, so its height at z = 0 is 0.5. Both
    // triangles are wound so that their normals point up.
    ground.AddComponent<MeshCollider>(std::vector<Vec3>{{-5, 0, -5}, {5, 0, -5}, {5, 1, 5}, {-5, 1, 5}},
                                      std::vector<uint32_t>{0, 2, 1, 0, 3, 2});
    RaycastHit hit;
    ASSERT_TRUE(ps.physics().Raycast({0, 5, 0}, Vec3::Down(), &hit));
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
    GameObject& ball = ps.CreateSphere("Ball", {0, 3, 0}, 0.25f);
    ps.Simulate(2.0f);
    // A loose bound, because the ball may roll some way down the slope before the two seconds are
    // over.
    EXPECT_GT(ball.transform().position().y, 0.0f) << "rests on or rolls down the mesh, never through it";
}

}  // namespace
}  // namespace zb
