/*
 * Checks the life of objects and components in a scene: the order of callbacks, when activation
 * and destruction take effect, what lookups return, and what moves between scenes. Recorder
 * appends each callback to the shared list g_calls, so the list is the exact order in which the
 * engine made its calls. The fixture clears it before each test. Some tests step the frame loop,
 * because Start, the updates and the freeing of destroyed objects happen there; others need just
 * the scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/inject/Container.h"
#include "engine/scene/World.h"
#include "engine/time/FrameLoop.h"

namespace zb {
namespace {

// One list for all recorders shows the order between components too. It also outlives them, so the
// calls of a freed object can still be read.
std::vector<std::string> g_calls;

// Entries are the id and the callback's name, such as "a.Awake".
struct Recorder : Component {
    std::string id;
    explicit Recorder(std::string i) : id(std::move(i)) {}
    void Inject(const Container&) override { g_calls.push_back(id + ".Inject"); }
    void Awake() override { g_calls.push_back(id + ".Awake"); }
    void OnEnable() override { g_calls.push_back(id + ".OnEnable"); }
    void Start() override { g_calls.push_back(id + ".Start"); }
    void Update() override { g_calls.push_back(id + ".Update"); }
    void LateUpdate() override { g_calls.push_back(id + ".LateUpdate"); }
    void FixedUpdate() override { g_calls.push_back(id + ".FixedUpdate"); }
    void OnDisable() override { g_calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(id + ".OnDestroy"); }
};

struct SceneTest : ::testing::Test {
    World world;
    Scene& scene = world.CreateScene("Game");
    FrameLoop loop{world};
    void SetUp() override { g_calls.clear(); }
};

TEST_F(SceneTest, LifecycleRunsInOrderThroughTheFrameLoop) {
    GameObject& go = scene.CreateGameObject("A");
    go.AddComponent<Recorder>("a");
    loop.Step(0.02f);  // exactly one fixed step
    // Switching the object off already gives OnDisable, so the destruction adds OnDestroy alone.
    // No update may follow in the next frame.
    go.SetActive(false);
    scene.Destroy(go);
    loop.Step(0.02f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate",
                                                 "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(SceneTest, InstantiateInjectsEverythingBeforeAnyAwake) {
    Container c;
    scene.Instantiate(
        "Level",
        [](GameObject& root) {
            // Components added inside this builder do not wake yet. The whole tree is built first,
            // then injected, and only then woken.
            root.AddComponent<Recorder>("root");
            GameObject& child = root.scene().CreateGameObject("Child", &root.transform());
            child.AddComponent<Recorder>("child");
        },
        nullptr, &c);
    // Waking goes object by object: the root gets both Awake and OnEnable before the child gets
    // its Awake.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"root.Inject", "child.Inject", "root.Awake", "root.OnEnable",
                                                 "child.Awake", "child.OnEnable"}));
}

TEST_F(SceneTest, InactiveObjectAwakensOnFirstActivation) {
    GameObject& parent = scene.CreateGameObject("P");
    // The parent is switched off before the child exists. The child's own flag stays on, yet it
    // counts as inactive through its parent.
    parent.SetActive(false);
    GameObject& child = scene.CreateGameObject("C", &parent.transform());
    child.AddComponent<Recorder>("c");
    EXPECT_TRUE(g_calls.empty());
    EXPECT_FALSE(child.activeInHierarchy());
    // One frame of 0.0167 s is shorter than a fixed step of 0.02 s. The second frame brings the
    // total to 0.033 s, enough for one step.
    loop.Step(1.0f / 60);
    EXPECT_TRUE(g_calls.empty());
    parent.SetActive(true);
    loop.Step(1.0f / 60);  // the accumulator now owes one fixed step
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.Start", "c.FixedUpdate",
                                                 "c.Update", "c.LateUpdate"}));
}

TEST_F(SceneTest, DestroyIsDeferredButReadsDestroyedAtOnce) {
    GameObject& go = scene.CreateGameObject("Enemy");
    GameObject& child = scene.CreateGameObject("Arm", &go.transform());
    auto& rec = child.AddComponent<Recorder>("arm");
    Ref<GameObject> ref(go);
    Ref<Recorder> recRef(rec);
    // Destroying the parent marks the whole subtree, so the child's component reads as destroyed
    // too, though it was not named.
    scene.Destroy(go);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(recRef);
    EXPECT_EQ(scene.Find("Arm"), nullptr);
    EXPECT_EQ(scene.FindObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(scene.objectCount(), 2u);  // memory is still there until the end of the frame
    EXPECT_TRUE(std::find(g_calls.begin(), g_calls.end(), "arm.OnDestroy") == g_calls.end());
    // The end of the frame runs OnDestroy and frees both objects.
    loop.Step(1.0f / 60);
    EXPECT_EQ(scene.objectCount(), 0u);
    EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "arm.OnDestroy"), g_calls.end());
    EXPECT_FALSE(ref);
}

TEST_F(SceneTest, StaleRefStaysEmptyWhenTheSlotIsReused) {
    GameObject& a = scene.CreateGameObject("A");
    Ref<GameObject> ref(a);
    scene.Destroy(a);
    // This frees the object without running a frame, so its slot is open to the next one created.
    scene.FlushDestroyed();
    GameObject& b = scene.CreateGameObject("B");  // likely reuses the slot
    // An address alone could now match B. The handle has to tell the old occupant from the new
    // one.
    EXPECT_FALSE(ref);
    EXPECT_TRUE(Ref<GameObject>(b));
}

TEST_F(SceneTest, LookupsByTypeTagAndNameFollowHierarchyOrder) {
    GameObject& first = scene.CreateGameObject("First");
    first.tag = "Player";
    GameObject& hidden = scene.CreateGameObject("Hidden", &first.transform());
    // Hidden lies under First and so comes before Second; whether a search returns it depends on
    // the includeInactive argument.
    hidden.SetActive(false);
    auto& h = hidden.AddComponent<Recorder>("hidden");
    GameObject& second = scene.CreateGameObject("Second");
    auto& s = second.AddComponent<Recorder>("second");
    EXPECT_EQ(scene.FindObjectOfType<Recorder>(), &s);
    EXPECT_EQ(scene.FindObjectOfType<Recorder>(true), &h);
    EXPECT_EQ(scene.FindObjectsOfType<Recorder>(true).size(), 2u);
    EXPECT_EQ(scene.FindWithTag("Player"), &first);
    EXPECT_EQ(scene.Find("Second"), &second);
    EXPECT_EQ(scene.Find("Hidden"), nullptr);  // inactive objects are not found by name
    // Unlike the scene's search by name, the search from a transform does return an inactive
    // child.
    EXPECT_EQ(first.transform().Find("Hidden"), &hidden.transform());
}

TEST_F(SceneTest, WorldPoseFollowsTheParentAndSurvivesReparenting) {
    GameObject& p = scene.CreateGameObject("P");
    p.transform().localPosition = {1, 0, 0};
    p.transform().localRotation = Quat::Euler(0, 90, 0);
    GameObject& c = scene.CreateGameObject("C", &p.transform());
    c.transform().localPosition = {0, 0, 1};
    // The parent's 90 degree turn about y takes the local (0, 0, 1) to (1, 0, 0); adding the
    // parent's position gives (2, 0, 0).
    Vec3 w = c.transform().position();
    EXPECT_NEAR(w.x, 2, 1e-5);
    EXPECT_NEAR(w.z, 0, 1e-5);
    // Detaching keeps the pose in the world, so the local values must change. The child had no
    // turn of its own and now carries the parent's 90 degrees itself.
    c.transform().SetParent(nullptr);
    Vec3 after = c.transform().position();
    EXPECT_NEAR(after.x, 2, 1e-5);
    EXPECT_NEAR(Quat::Angle(c.transform().rotation(), Quat::Euler(0, 90, 0)), 0, 1e-3);
}

TEST_F(SceneTest, DontDestroyOnLoadSurvivesSceneUnload) {
    GameObject& runner = scene.CreateGameObject("RoutineRunner");
    runner.AddComponent<Recorder>("runner");
    // This must come before the unload, since it takes the object out of the scene that is about
    // to go.
    world.DontDestroyOnLoad(runner);
    Ref<GameObject> ref(runner);
    world.UnloadScene(scene);
    EXPECT_TRUE(ref);
    EXPECT_EQ(world.FindObjectOfType<Recorder>(), ref->GetComponent<Recorder>());
}

// Switched off and on before its first frame, a component is queued for Start twice; moved and
// then unloaded, it must leave no entry in the scene it came from (ASan sees the stale one).
TEST_F(SceneTest, MovedObjectLeavesNoStartBehindInItsOldScene) {
    GameObject& go = scene.CreateGameObject("Go");
    go.AddComponent<Recorder>("r");
    go.SetActive(false);
    go.SetActive(true);
    world.DontDestroyOnLoad(go);
    world.UnloadScene(world.persistentScene());
    // Dropping the earlier calls leaves only what the next frame does, where a leftover queue
    // entry would show up as a Start.
    g_calls.clear();
    loop.Step(0.02f);
    EXPECT_TRUE(g_calls.empty());
}

}  // namespace
}  // namespace zb
