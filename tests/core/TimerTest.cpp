/*
 * Checks one-off, conditional and repeating tasks that run on a host component. Tests hand the
 * timer tasks that add a name to a shared list, let the world's time run, and then count the
 * names. Repeating work is started under a string key, which is used to replace or stop it. Timer
 * itself keeps the keys, so a key can outlast the work it was given for.
 */
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "src/core/Timer.h"
#include "tests/core/CoreWorld.h"

namespace zb {
namespace {

// Has no behaviour of its own; it is there to carry the timer's routines and to be disabled or
// destroyed.
struct Host : Component {};

class TimerTest : public CoreWorld {
protected:
    Scene& scene = world.CreateScene("Game");
    Host& host = scene.CreateGameObject("Host").AddComponent<Host>();
    std::vector<std::string> ran;
    // The task copies the name but keeps a pointer to the fixture, so it must not run after the
    // fixture is gone.
    Timer::Task Mark(const std::string& name) {
        return [this, name] { ran.push_back(name); };
    }
    int Count(const std::string& name) const {
        return static_cast<int>(std::count(ran.begin(), ran.end(), name));
    }
};

TEST_F(TimerTest, ScheduleCountsScaledOrRealTime) {
    // At half speed one scaled second takes two real ones. Neither task has run at 0.95 s, the
    // real-time one has by 1.05 s, and the scaled one follows by 2.05 s.
    world.time().timeScale = 0.5f;
    Timer::Schedule(host, 1.0f, Mark("scaled"), false);
    Timer::Schedule(host, 1.0f, Mark("real"), true);
    Seconds(0.95f);
    EXPECT_TRUE(ran.empty());
    Seconds(0.1f);
    EXPECT_EQ(ran, std::vector<std::string>{"real"});
    Seconds(1.0f);
    EXPECT_EQ(ran, (std::vector<std::string>{"real", "scaled"}));
    EXPECT_EQ(Timer::host(), &host);
}

TEST_F(TimerTest, ScheduleUntilRunsOnceOnTheFirstFrameTheConditionHolds) {
    bool open = false;
    int checks = 0;
    Timer::Schedile_Untils(
        host,
        [&] {
            ++checks;
            return open;
        },
        Mark("until"));
    Frames(3);
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(checks, 4);  // once at the call, then once per frame
    open = true;
    Frames(1);
    EXPECT_EQ(ran, std::vector<std::string>{"until"});
    Frames(3);
    EXPECT_EQ(Count("until"), 1);

    // No frame runs between this call and the check, so when the condition already holds the task
    // runs inside the call.
    Timer::Schedile_Untils(
        host, [] { return true; }, Mark("already"));
    EXPECT_EQ(Count("already"), 1);
}

TEST_F(TimerTest, RepeatingTaskRunsEveryDelayUntilStopped) {
    Timer::StartSchedule(host, 0.5f, Mark("tick"), "k", true);
    // The first run comes after a full delay, so 1.55 s covers the runs at 0.5, 1.0 and 1.5. The
    // extra 0.05 keeps the check away from the frame of a run.
    Seconds(1.55f);
    EXPECT_EQ(Count("tick"), 3);
    EXPECT_TRUE(Timer::IsRegistered("k"));

    Timer::StopSchedule(host, "k");
    EXPECT_FALSE(Timer::IsRegistered("k"));
    // A stopped key is kept in this list until the same key is started again.
    EXPECT_EQ(Timer::StopKeys(), std::vector<std::string>{"k"});
    Seconds(2);
    EXPECT_EQ(Count("tick"), 3);
}

TEST_F(TimerTest, StartAfterStopWithTheSameKeyRunsTheNewTaskAndForgetsTheStop) {
    Timer::StartSchedule(host, 0.5f, Mark("old"), "k", true);
    Seconds(0.2f);
    Timer::StopSchedule(host, "k");
    Timer::StartSchedule(host, 0.5f, Mark("new"), "k", true);
    EXPECT_TRUE(Timer::StopKeys().empty());
    // The new task started at 0.2 s, so it runs at 0.7 and 1.2, and the check is at 1.25. The old
    // one would have run at 0.5.
    Seconds(1.05f);
    EXPECT_EQ(Count("old"), 0);
    EXPECT_EQ(Count("new"), 2);
}

TEST_F(TimerTest, StartingAKeyAgainReplacesItsRunningTask) {
    for (bool loop : {false, true}) {
        SCOPED_TRACE(loop);
        ran.clear();
        Timer::StartSchedule(host, 0.5f, Mark("first"), "k", loop);
        Seconds(0.2f);
        Timer::StartSchedule(host, 0.5f, Mark("second"), "k", loop);
        // The first task was due 0.3 s into this stretch. The second is due at 0.5 and, when
        // looping, again at 1.0.
        Seconds(1.1f);
        EXPECT_EQ(Count("first"), 0);
        EXPECT_EQ(Count("second"), loop ? 2 : 1);
        Timer::StopSchedule(host, "k");
    }
}

TEST_F(TimerTest, AnInactiveHostEndsTheRepetitionButKeepsTheKey) {
    Timer::StartSchedule(host, 0.5f, Mark("tick"), "k", true);
    Seconds(0.55f);
    EXPECT_EQ(Count("tick"), 1);
    host.gameObject().SetActive(false);
    Seconds(0.3f);
    // Switching the host back on does not resume the routine. IsRegistered therefore says that a
    // key was started and not stopped, not that its task is still running.
    host.gameObject().SetActive(true);
    Seconds(2);
    EXPECT_EQ(Count("tick"), 1);
    EXPECT_TRUE(Timer::IsRegistered("k"));
}

TEST_F(TimerTest, ATaskThatStopsItsOwnKeyDoesNotRunAgain) {
    Timer::StartSchedule(
        host, 0.25f,
        [&] {
            ran.push_back("tick");
            // The stop arrives while the task is still running: this call finishes, and the
            // routine must not go round again in the remaining time.
            Timer::StopSchedule(host, "k");
        },
        "k", true);
    Seconds(2);
    EXPECT_EQ(Count("tick"), 1);
    EXPECT_FALSE(Timer::IsRegistered("k"));
}

TEST_F(TimerTest, AThrowingTaskEndsOnlyItsOwnRoutine) {
    std::vector<std::string> errors;
    Log::SetSink([&](LogLevel level, std::string_view msg) {
        if (level == LogLevel::Error) errors.emplace_back(msg);
    });
    Timer::StartSchedule(
        host, 0.25f, [] { throw std::runtime_error("bad task"); }, "bad", true);
    Timer::StartSchedule(host, 0.25f, Mark("good"), "good", true);
    // The good task runs at 0.25, 0.5, 0.75 and 1.0. The bad one throws on its first run and is
    // not run again, which is why just one error is logged.
    Seconds(1.05f);
    // The sink refers to a local vector, so it has to be taken out before the test returns.
    Log::SetSink({});
    EXPECT_EQ(Count("good"), 4);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("bad task"), std::string::npos);
}

TEST_F(TimerTest, StoppingAnUnknownKeyDoesNothing) {
    Timer::StopSchedule(host, "never");
    // No stop may be left behind for a key that was not started.
    EXPECT_TRUE(Timer::StopKeys().empty());
    EXPECT_FALSE(Timer::IsRegistered("never"));
}

TEST_F(TimerTest, TasksEndWithTheirHost) {
    Timer::Schedule(host, 0.5f, Mark("once"));
    Timer::StartSchedule(host, 0.5f, Mark("tick"), "k", true);
    // The host goes before either delay has passed, so the one-off task is dropped just like the
    // repeating one.
    scene.Destroy(host.gameObject());
    Seconds(2);
    EXPECT_TRUE(ran.empty());
}

}  // namespace
}  // namespace zb
