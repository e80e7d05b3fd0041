/*
 * Checks coroutines that belong to a component: when they start, how their waits follow the clock,
 * and what ends them. StartRoutine runs the body up to its first wait at once; after that a
 * routine advances only as the frame loop steps. Host provides the routine bodies and a log of how
 * far they got, and the tests compare that log and the count of running routines after a chosen
 * number of frames. The endings covered are a normal finish, a stop, an exception, and an owner
 * that is switched off or destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/World.h"
#include "engine/time/FrameLoop.h"

namespace zb {
namespace {

struct Host : Component {
    std::vector<std::string> log;
    Routine Steps() {
        log.push_back("begin");
        co_await Wait(0.3f);
        log.push_back("after wait");
        // Awaiting another routine runs it up to its own first wait and resumes this one when it
        // has finished.
        co_await Child();
        log.push_back("after child");
    }
    Routine Child() {
        log.push_back("child");
        co_await NextFrame();
        log.push_back("child end");
    }
    // This has no end of its own, so when the running count drops to zero something else must have
    // stopped it.
    Routine Forever() {
        for (;;) {
            log.push_back("tick");
            co_await NextFrame();
        }
    }
    // The wait owns a shared_ptr, as a routine waiting on a callback's answer does.
    Routine WaitOn(std::shared_ptr<int> value) {
        // Moving the pointer into the wait leaves the routine's own parameter empty, so the wait
        // is the single owner on this side. The predicate gets the value as an argument and needs
        // no capture.
        co_await WaitUntil(std::move(value), [](const std::shared_ptr<int>& v) { return *v == 1; });
        log.push_back("woke");
    }
    Routine Throws() {
        // Suspending first makes the exception surface during a frame and not inside StartRoutine.
        co_await NextFrame();
        throw std::runtime_error("boom");
    }
};

// The members build on one another from top to bottom, so their order of declaration must stay.
struct RoutineTest : ::testing::Test {
    World world;
    Scene& scene = world.CreateScene("Game");
    FrameLoop loop{world};
    GameObject& go = scene.CreateGameObject("Host");
    Host& host = go.AddComponent<Host>();
    void Frames(int n) { loop.Run(n, 1.0f / 60); }
};

TEST_F(RoutineTest, RunsToFirstSuspensionAtOnceThenWaitsScaledTime) {
    host.StartRoutine(host.Steps());
    EXPECT_EQ(host.log, std::vector<std::string>{"begin"});
    Frames(17);  // 0.283 s
    EXPECT_EQ(host.log.size(), 1u);
    // The 18th frame brings the clock to 0.3 s. The wait ends, and Child starts within the same
    // frame.
    Frames(1);
    EXPECT_EQ(host.log, (std::vector<std::string>{"begin", "after wait", "child"}));
    // Child ends in this frame and Steps goes on at once, so both last entries arrive together.
    Frames(1);
    EXPECT_EQ(host.log,
              (std::vector<std::string>{"begin", "after wait", "child", "child end", "after child"}));
    EXPECT_EQ(world.routines().runningCount(), 0u);
}

TEST_F(RoutineTest, SlowMotionStretchesScaledWaits) {
    world.time().timeScale = 0.3f;
    host.StartRoutine(host.Steps());
    Frames(59);  // 0.983 s real = 0.295 s scaled
    EXPECT_EQ(host.log.size(), 1u);
    // 61 frames make 1.017 s real and 0.305 s scaled, just past the wait.
    Frames(2);
    EXPECT_GE(host.log.size(), 2u);
}

TEST_F(RoutineTest, TimeScaleZeroFreezesScaledWaits) {
    world.time().timeScale = 0;
    host.StartRoutine(host.Steps());
    Frames(600);
    EXPECT_EQ(host.log.size(), 1u);
}

TEST_F(RoutineTest, StopsWhenOwnerIsDeactivatedEvenIfReactivatedAtOnce) {
    host.StartRoutine(host.Forever());
    Frames(2);
    size_t n = host.log.size();
    // Switching off ends the routine there and then. If owners were looked at only once per frame,
    // this quick change would go unnoticed.
    go.SetActive(false);
    go.SetActive(true);
    Frames(3);
    EXPECT_EQ(host.log.size(), n);
    EXPECT_EQ(world.routines().runningCount(), 0u);
}

TEST_F(RoutineTest, StopsWhenOwnerIsDestroyed) {
    host.StartRoutine(host.Forever());
    scene.Destroy(go);
    Frames(3);
    EXPECT_EQ(world.routines().runningCount(), 0u);
}

TEST_F(RoutineTest, StopByHandleAndStopAll) {
    RoutineHandle a = host.StartRoutine(host.Forever());
    host.StartRoutine(host.Forever());
    host.StopRoutine(a);
    // Stopping by handle ends that routine alone; the second one, running the same body, goes on.
    EXPECT_FALSE(world.routines().IsRunning(a));
    EXPECT_EQ(world.routines().runningCount(), 1u);
    host.StopAllRoutines();
    EXPECT_EQ(world.routines().runningCount(), 0u);
    host.StopRoutine(a);  // stale handle: ignored
}

TEST_F(RoutineTest, ThrowingRoutineEndsOnlyItself) {
    host.StartRoutine(host.Throws());
    host.StartRoutine(host.Forever());
    Frames(3);
    EXPECT_EQ(world.routines().runningCount(), 1u);
}

TEST_F(RoutineTest, WaitUntilChecksOncePerFrame) {
    int checks = 0;
    bool flag = false;
    // The coroutine reaches its captures through the lambda object, so the lambda needs a name and
    // must outlive the routine; a temporary would leave it dangling.
    auto routine = [&]() -> Routine {
        co_await WaitUntil([&] {
            ++checks;
            return flag;
        });
        host.log.push_back("done");
    };
    host.StartRoutine(routine());
    Frames(3);
    // Three frames give three checks in all, with no extra one for the start.
    EXPECT_EQ(checks, 3);
    flag = true;
    Frames(1);
    EXPECT_EQ(host.log, std::vector<std::string>{"done"});
}

// True if WaitUntil accepts such a predicate. A plain type stands for a temporary and a reference
// type for a named object, as the asserts below use it.
template <class F>
concept Awaitable = requires(F&& f) {
    WaitUntil(std::forward<F>(f));
};

// Stopped mid-wait, by handle or with its owner, a routine releases the state its wait owns
// exactly once (a double release shows under ASan); left alone, it wakes when the value changes.
// A temporary predicate that owns what it captures is refused when the routine is compiled.
TEST_F(RoutineTest, AWaitOwningASharedPtrReleasesItOnceHoweverTheRoutineEnds) {
    auto owning = [p = std::make_shared<int>(0)] { return *p == 1; };
    // The same owning lambda is refused as a temporary but accepted by reference, while a
    // temporary that captures nothing is fine.
    static_assert(!Awaitable<decltype(owning)>);
    static_assert(Awaitable<decltype(owning)&>);
    static_assert(Awaitable<decltype([] { return true; })>);
    enum class End { Handle, StopAll, Destroy, Wake };
    // Each ending gets a new world and a new value, so counts and logs start from zero.
    for (End end : {End::Handle, End::StopAll, End::Destroy, End::Wake}) {
        SCOPED_TRACE(static_cast<int>(end));
        World w;
        Scene& s = w.CreateScene("Game");
        FrameLoop l{w};
        GameObject& obj = s.CreateGameObject("Host");
        Host& h = obj.AddComponent<Host>();
        auto value = std::make_shared<int>(0);
        RoutineHandle r = h.StartRoutine(h.WaitOn(value));
        l.Run(2, 1.0f / 60);
        // One owner is the local variable here, the other is the suspended wait.
        EXPECT_EQ(value.use_count(), 2);
        if (end == End::Handle) h.StopRoutine(r);
        if (end == End::StopAll) h.StopAllRoutines();
        if (end == End::Destroy) s.Destroy(obj);
        if (end == End::Wake) *value = 1;
        l.Run(2, 1.0f / 60);
        EXPECT_EQ(w.routines().runningCount(), 0u);
        EXPECT_EQ(value.use_count(), 1);
        // After Destroy the frames above have freed the host, so h must not be read in that case.
        if (end != End::Destroy) {
            EXPECT_EQ(h.log.size(), end == End::Wake ? 1u : 0u);
        }
    }
}

TEST_F(RoutineTest, RealtimeWaitIgnoresTimeScale) {
    world.time().timeScale = 0;
    auto routine = [&]() -> Routine {
        co_await WaitRealtime(0.5f);
        host.log.push_back("real");
    };
    host.StartRoutine(routine());
    // 31 frames are 0.517 s of real time, one frame more than the wait needs, which leaves room
    // for rounding.
    Frames(31);
    EXPECT_EQ(host.log, std::vector<std::string>{"real"});
}

}  // namespace
}  // namespace zb
