/*
 * Checks that looking up components by type gives the pointer a C++ cast would give, on one object
 * and across a world. The small types cover a plain base, a class derived from it, an interface
 * reached as a second base, and a type that matches no other. Lookups are repeated, and repeated
 * again after a component is destroyed, so that a remembered answer cannot hide a wrong or
 * outdated one.
 */
#include <gtest/gtest.h>

#include "engine/scene/World.h"

namespace zb {
namespace {

// Not a Component itself, so a search for it can succeed only through a class that inherits from
// both.
struct CastProbe {
    virtual ~CastProbe() = default;
    int probe = 7;
};
struct CastBase : Component {};
struct CastDerived : CastBase {};
// The interface is the second base, so reaching it moves the pointer.
struct CastBoth : Component, CastProbe {
    double padding = 0;
};
struct CastOther : Component {};

struct ComponentCastTest : ::testing::Test {
    World world;
    Scene& scene = world.CreateScene("Game");
};

// Each look-up runs twice over two objects: the first answer is worked out, the rest remembered.
TEST_F(ComponentCastTest, RememberedAnswersMatchDynamicCast) {
    for (int round = 0; round < 2; ++round) {
        GameObject& go = scene.CreateGameObject("Go");
        auto& both = go.AddComponent<CastBoth>();
        auto& derived = go.AddComponent<CastDerived>();
        for (int again = 0; again < 2; ++again) {
            EXPECT_EQ(go.GetComponent<CastProbe>(), static_cast<CastProbe*>(&both));
            // Reading 7 shows that the pointer was moved to the CastProbe part; the unadjusted
            // object address would read other memory.
            EXPECT_EQ(go.GetComponent<CastProbe>()->probe, 7);
            EXPECT_EQ(go.GetComponent<CastBase>(), &derived);
            EXPECT_EQ(go.GetComponent<CastDerived>(), &derived);
            EXPECT_EQ(go.GetComponent<CastOther>(), nullptr);
            EXPECT_EQ(go.GetComponents<Component>().size(), 2u);
        }
        scene.Destroy(both);
        // The destroyed component was the only CastProbe here, and it must be gone at once,
        // without waiting for a flush.
        EXPECT_EQ(go.GetComponent<CastProbe>(), nullptr);
    }
}

TEST_F(ComponentCastTest, SceneSearchesFindEveryMatchInHierarchyOrder) {
    GameObject& a = scene.CreateGameObject("A");
    GameObject& b = scene.CreateGameObject("B");
    GameObject& child = scene.CreateGameObject("Child", &a.transform());
    auto& inB = b.AddComponent<CastBoth>();
    auto& inChild = child.AddComponent<CastBoth>();
    a.AddComponent<CastOther>();
    // Child belongs to A, so it comes before B, although B was created earlier and got its
    // component first.
    EXPECT_EQ(world.FindObjectsOfType<CastProbe>(),
              (std::vector<CastProbe*>{static_cast<CastProbe*>(&inChild), static_cast<CastProbe*>(&inB)}));
    EXPECT_EQ(world.FindObjectOfType<CastBase>(), nullptr);
}

}  // namespace
}  // namespace zb
