/*
 * Checks that the world's search by component type returns the same components, in the same order,
 * as a walk through the trees of its scenes. One test makes chosen edits and compares ids with
 * lists written by hand; the other makes random edits and compares with WalkAll after each.
 * Searching again after edits is the point: a list kept from an earlier search has to follow
 * additions, removals, activity, reordering and moves between scenes.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/scene/World.h"

namespace zb {
namespace {

struct Tracked : Component {
    std::string id;
    explicit Tracked(std::string i = "") : id(std::move(i)) {}
};
// A search for Tracked must return this derived type as well.
struct TrackedChild : Tracked {
    using Tracked::Tracked;
};
// Present on the same objects, but it must not show up in a search for Tracked.
struct Untracked : Component {};

// What a walk of every scene's trees finds: the order the world's searches must keep.
std::vector<Tracked*> WalkAll(World& world, bool includeInactive) {
    std::vector<Tracked*> out;
    for (auto& scene : world.scenes())
        for (Transform* root : scene->RootTransforms())
            root->gameObject().GetComponentsInChildren<Tracked>(out, includeInactive);
    return out;
}

std::vector<std::string> Ids(const std::vector<Tracked*>& found) {
    std::vector<std::string> ids;
    for (Tracked* t : found) ids.push_back(t->id);
    return ids;
}

struct TypeRegistryTest : ::testing::Test {
    World world;
    Scene& scene = world.CreateScene("Game");
    std::vector<std::string> Found(bool includeInactive = false) {
        return Ids(world.FindObjectsOfType<Tracked>(includeInactive));
    }
};

TEST_F(TypeRegistryTest, FollowsAddsRemovalsActivityAndHierarchyOrder) {
    GameObject& a = scene.CreateGameObject("A");
    GameObject& b = scene.CreateGameObject("B");
    b.AddComponent<Tracked>("b");
    EXPECT_EQ(Found(), (std::vector<std::string>{"b"}));  // searched once: the list exists from here
    // Added after "b" but placed on an earlier root, so it has to go in front and not at the end.
    a.AddComponent<TrackedChild>("a");
    a.AddComponent<Untracked>();
    GameObject& child = scene.CreateGameObject("Child", &b.transform());
    child.AddComponent<Tracked>("child");
    a.AddComponent<Tracked>("a2");
    // An object's own components come first, in the order they were added, and then those of its
    // children.
    EXPECT_EQ(Found(), (std::vector<std::string>{"a", "a2", "b", "child"}));

    // The child becomes the last one under A and moves ahead of B without any component being
    // added or removed.
    child.transform().SetParent(&a.transform());
    EXPECT_EQ(Found(), (std::vector<std::string>{"a", "a2", "child", "b"}));
    GameObject& first = scene.CreateGameObject("First", &a.transform());
    first.AddComponent<Tracked>("first");
    EXPECT_EQ(Found(), (std::vector<std::string>{"a", "a2", "child", "first", "b"}));
    // Index 0 puts it before its sibling, but A's own components still come first.
    first.transform().SetSiblingIndex(0);
    EXPECT_EQ(Found(), (std::vector<std::string>{"a", "a2", "first", "child", "b"}));

    // This hides the whole subtree of A, including objects whose own flag is still on.
    a.SetActive(false);
    EXPECT_EQ(Found(), (std::vector<std::string>{"b"}));
    EXPECT_EQ(Found(true), (std::vector<std::string>{"a", "a2", "first", "child", "b"}));
    a.SetActive(true);

    scene.Destroy(*a.GetComponent<TrackedChild>());
    // Child was moved to A earlier, so it does not go down with B.
    scene.Destroy(b);
    EXPECT_EQ(Found(), (std::vector<std::string>{"a2", "first", "child"}));
    world.FlushDestroyed();
    // Asking for inactive components must not bring back destroyed ones.
    EXPECT_EQ(Found(true), (std::vector<std::string>{"a2", "first", "child"}));
    EXPECT_EQ(world.FindObjectOfType<Tracked>()->id, "a2");

    world.DontDestroyOnLoad(a);  // the persistent scene comes first
    GameObject& c = scene.CreateGameObject("C");
    c.AddComponent<Tracked>("c");
    EXPECT_EQ(Found(), (std::vector<std::string>{"a2", "first", "child", "c"}));
    // Everything under A goes with the persistent scene, leaving the component added to the other
    // scene.
    world.UnloadScene(world.persistentScene());
    EXPECT_EQ(Found(), (std::vector<std::string>{"c"}));
}

// Random edits of a two-scene world, each followed by the searches compared with a tree walk.
TEST_F(TypeRegistryTest, MatchesATreeWalkThroughRandomEdits) {
    Scene& other = world.CreateScene("Other");
    // The fixed seed repeats the same edits, so a reported step number can be reached again.
    std::mt19937 rng(17);
    // Gives a number from 0 to n - 1. n must not be 0, as n - 1 would wrap round to a huge bound;
    // callers check for empty lists first.
    auto pick = [&rng](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
    std::vector<GameObject*> objects;
    int made = 0;
    for (int step = 0; step < 1500; ++step) {
        // With no objects left, the step is forced to create one, because the other branches use
        // go without a check.
        const size_t op = objects.empty() ? 0 : pick(9);
        GameObject* go = objects.empty() ? nullptr : objects[pick(objects.size())];
        if (op <= 1) {
            Scene& in = pick(2) ? scene : other;
            // A parent has to be in the same scene as the new object. If it is, three times in
            // four it is used, otherwise the object becomes a root.
            GameObject* parent = go && &go->scene() == &in && pick(4) ? go : nullptr;
            objects.push_back(&in.CreateGameObject("G", parent ? &parent->transform() : nullptr));
        } else if (op == 2) {
            const std::string id = std::to_string(made++);
            if (pick(3) == 0)
                go->AddComponent<TrackedChild>(id);
            else if (pick(2))
                go->AddComponent<Tracked>(id);
            else
                go->AddComponent<Untracked>();
        } else if (op == 3 && !go->components().empty()) {
            // The check for components above also keeps pick from being called with 0; an object
            // without any makes this step do nothing.
            go->scene().Destroy(*go->components()[pick(go->components().size())]);
        } else if (op == 4 && pick(3) == 0) {
            // Whole objects go in only a third of these steps, so creation outpaces destruction
            // and the trees can grow.
            go->scene().Destroy(*go);
        } else if (op == 5) {
            go->SetActive(!go->activeSelf());
        } else if (op == 6) {
            GameObject* to = objects[pick(objects.size())];
            // A target in the other scene is replaced by null, which makes the object a root; so
            // is one in three of the rest.
            go->transform().SetParent(&to->scene() == &go->scene() && pick(3) ? &to->transform() : nullptr);
        } else if (op == 7) {
            // The index can be larger than the number of siblings, so that case is tried too.
            go->transform().SetSiblingIndex(static_cast<int>(pick(4)));
        } else if (op == 8 && !go->transform().parent()) {
            world.DontDestroyOnLoad(*go);
        }
        // This has to come before the flush, since IsDestroyed reads the object itself. It also
        // drops children that went with a destroyed parent.
        std::erase_if(objects, [](GameObject* g) { return g->IsDestroyed(); });  // freed at the flush
        // Flushing in about one step in four lets the searches meet destroyed objects both before
        // and after they are freed.
        if (pick(4) == 0) world.FlushDestroyed();
        for (bool includeInactive : {false, true}) {
            const std::vector<Tracked*> walked = WalkAll(world, includeInactive);
            // The pointers are compared in order, so a right set in the wrong order fails as well.
            ASSERT_EQ(world.FindObjectsOfType<Tracked>(includeInactive), walked) << "step " << step;
            ASSERT_EQ(world.FindObjectOfType<Tracked>(includeInactive), walked.empty() ? nullptr : walked[0]);
        }
    }
    // Makes sure that the run added enough components to mean something; one operation in nine
    // adds one, so about 165 are expected.
    EXPECT_GT(made, 50);
}

}  // namespace
}  // namespace zb
