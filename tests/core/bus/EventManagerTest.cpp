/*
 * Exercises the static event bus: subscribing and unsubscribing component methods, raising events,
 * and letting go of subscribers whose objects were destroyed. Handlers append their listener's id
 * to a global log, so a test can compare the order and number of calls as one list. Both the bus
 * and the log outlive a single test, so the fixture empties them before each one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "src/core/EventManager.h"

namespace zb {
namespace {

std::vector<std::string> g_log;

struct Listener : Component {
    std::string id;
    explicit Listener(std::string i) : id(std::move(i)) {}
    void OnLoaded() { g_log.push_back(id); }
    void OnOther() { g_log.push_back(id + ".other"); }
    // Each call adds one more OnOther registration, so a third raise would log ".other" twice. The
    // test that uses it stops after two.
    void SubscribeAnotherDuringRaise() {
        g_log.push_back(id);
        EventManager::Subscribe(EventName::LevelLoaded, this, &Listener::OnOther);
    }
    void UnsubscribeSelf() {
        g_log.push_back(id);
        // Removal matches owner and method, so this must name the very method that was subscribed.
        EventManager::Unsubscribe(EventName::LevelLoaded, this, &Listener::UnsubscribeSelf);
    }
};

struct EventManagerTest : ::testing::Test {
    World world;
    // Built from world, so it has to be declared after it: members are initialised in declaration
    // order.
    Scene& scene = world.CreateScene("Level");
    void SetUp() override {
        EventManager::Reset();
        g_log.clear();
    }
    // Runs before the fixture's members are destroyed, so the bus gives up its registrations while
    // the listeners still exist.
    void TearDown() override { EventManager::Reset(); }
    Listener& Make(const std::string& id) { return scene.CreateGameObject(id).AddComponent<Listener>(id); }
};

TEST_F(EventManagerTest, RaiseWithoutSubscribersCreatesNoList) {
    EventManager::Init();
    // Raising only looks for a list. Were one created here, HasList would report it although
    // nobody subscribed.
    EventManager::Raise(EventName::DestroyBox);
    EXPECT_FALSE(EventManager::HasList(EventName::DestroyBox));
    EventManager::Unsubscribe(EventName::DestroyBox, &Make("a"), &Listener::OnLoaded);  // no list: nothing
}

TEST_F(EventManagerTest, HandlersRunInSubscriptionOrderAndDestroyedOwnersAreSkipped) {
    Listener& a = Make("a");
    Listener& b = Make("b");
    Listener& c = Make("c");
    for (Listener* l : {&a, &b, &c}) EventManager::Subscribe(EventName::LevelLoaded, l, &Listener::OnLoaded);
    scene.Destroy(b.gameObject());  // level content destroyed before the next raise
    // At this point b is destroyed but not yet flushed, so the bus has to recognise the destroyed
    // state itself; the raise after the flush covers the other half.
    EventManager::Raise(EventName::LevelLoaded);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a", "c"}));
    scene.FlushDestroyed();  // freed memory must not be touched either
    EventManager::Raise(EventName::LevelLoaded);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a", "c", "a", "c"}));
}

TEST_F(EventManagerTest, UnsubscribeMatchesOwnerAndMethodAndRemovesDuplicates) {
    Listener& a = Make("a");
    Listener& b = Make("b");
    EventManager::Subscribe(EventName::Reset, &a, &Listener::OnLoaded);
    EventManager::Subscribe(EventName::Reset, &a, &Listener::OnLoaded);  // twice: runs twice
    EventManager::Subscribe(EventName::Reset, &a, &Listener::OnOther);
    EventManager::Subscribe(EventName::Reset, &b, &Listener::OnLoaded);
    EventManager::Raise(EventName::Reset);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a", "a", "a.other", "b"}));
    g_log.clear();
    // A freshly built action for the same owner and method removes both earlier registrations.
    EventManager::Unsubscribe(EventName::Reset, EventAction::Of(&a, &Listener::OnLoaded));
    EventManager::Raise(EventName::Reset);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.other", "b"}));
}

TEST_F(EventManagerTest, HandlerSubscribedDuringARaiseFirstRunsOnTheNextRaise) {
    Listener& a = Make("a");
    EventManager::Subscribe(EventName::LevelLoaded, &a, &Listener::SubscribeAnotherDuringRaise);
    EventManager::Raise(EventName::LevelLoaded);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a"}));
    g_log.clear();
    // This raise subscribes OnOther a second time while it runs. Only the registration from the
    // first raise is called, hence one "a.other".
    EventManager::Raise(EventName::LevelLoaded);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a", "a.other"}));
}

TEST_F(EventManagerTest, UnsubscribingDuringARaiseKeepsTheOthersRunning) {
    Listener& a = Make("a");
    Listener& b = Make("b");
    EventManager::Subscribe(EventName::LevelLoaded, &a, &Listener::UnsubscribeSelf);
    EventManager::Subscribe(EventName::LevelLoaded, &b, &Listener::OnLoaded);
    // a removes its entry while the bus is going through the list, and b must still get its turn.
    // The second raise reaches b alone, which gives a, b, b.
    EventManager::Raise(EventName::LevelLoaded);
    EventManager::Raise(EventName::LevelLoaded);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a", "b", "b"}));
    EXPECT_EQ(EventManager::ListenerCount(EventName::LevelLoaded), 1u);
}

TEST_F(EventManagerTest, DestroyedSubscribersAreDroppedSoTheBusDoesNotGrow) {
    Listener& keeper = Make("keeper");
    // The keeper subscribes first and is never destroyed, so each list should shrink back to
    // exactly this one entry.
    EventManager::Subscribe(EventName::EnemyDeath, &keeper, &Listener::OnLoaded);
    EventManager::Subscribe(EventName::BuyNewSkin, &keeper, &Listener::OnLoaded);
    size_t mostHeldUnraised = 0;
    // Twenty levels of fifty spawned subscribers that never unsubscribe; one event is raised
    // every level, the other never.
    for (int level = 0; level < 20; ++level) {
        std::vector<Listener*> spawned;
        for (int i = 0; i < 50; ++i) {
            Listener& l = Make("enemy");
            EventManager::Subscribe(EventName::EnemyDeath, &l, &Listener::OnOther);
            EventManager::Subscribe(EventName::BuyNewSkin, &l, &Listener::OnOther);
            spawned.push_back(&l);
        }
        // Raised while the level's enemies are alive; their entries die afterwards and are left
        // for a later raise or subscription to clear.
        EventManager::Raise(EventName::EnemyDeath);
        for (Listener* l : spawned) scene.Destroy(l->gameObject());
        scene.FlushDestroyed();
        mostHeldUnraised = std::max(mostHeldUnraised, EventManager::HeldCount(EventName::BuyNewSkin));
    }
    // One level adds 50 entries to the keeper's, which makes 51, and the limit works out at 134.
    // Without sweeping, the list would reach 20 * 50 + 1 = 1001.
    EXPECT_LE(mostHeldUnraised, 2 * 51u + 32u) << "a list that is never raised is still swept as it grows";
    // The raises inside the loop logged too, so the log is emptied to show the last two alone.
    g_log.clear();
    EventManager::Raise(EventName::EnemyDeath);
    EventManager::Raise(EventName::BuyNewSkin);
    EXPECT_EQ(g_log, (std::vector<std::string>{"keeper", "keeper"}));
    EXPECT_EQ(EventManager::HeldCount(EventName::EnemyDeath), 1u);
    EXPECT_EQ(EventManager::HeldCount(EventName::BuyNewSkin), 1u);
}

}  // namespace
}  // namespace zb
