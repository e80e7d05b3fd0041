/*
 * Runs single tweens through simulated frames and checks values, handle state and callback counts
 * at chosen moments. A factory call on the manager makes the tween, chained setters configure it,
 * and Frames or Seconds advance it; the returned handle then pauses, completes, kills or rewinds
 * it. Several tests read a handle after its tween has ended, because a stale handle must read as
 * inactive and do nothing. Ease curves are tested as plain functions, and one test destroys its
 * manager early to leave a handle behind.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/math/Mathf.h"
#include "engine/routine/Routine.h"
#include "engine/tween/WaitFor.h"
#include "tests/engine/tween/TweenFixture.h"

namespace zb {
namespace {

using TweenTest = TweenFixture;

TEST_F(TweenTest, MoveReachesItsTargetExactlyAndCompletesOnce) {
    int completed = 0;
    TweenHandle h = tweens.Move(go, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    Frames(30);
    EXPECT_NEAR(X(), 5.0f, 0.01f);
    EXPECT_TRUE(h.IsActive());
    EXPECT_EQ(completed, 0);
    Frames(30);
    // Compared exactly, unlike the half-way value: the last step has to land on the target itself,
    // not on a rounded value near it.
    EXPECT_EQ(go.transform().position(), Vec3(10, 0, 0));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(h.IsActive());
    // Half a second past the end shows that completion is not reported again.
    Frames(30);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tweens.liveCount(), 0u);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    tweens.LocalMove(go, {8, 0, 0}, 1.0f);
    Frames(30);
    // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75, so x is about 6, where a linear tween would be
    // at 4.
    EXPECT_NEAR(X(), 8.0f * 0.75f, 0.02f);
}

TEST_F(TweenTest, MoveWorksInWorldSpaceUnderAParent) {
    GameObject& parent = scene.CreateGameObject("Parent");
    parent.transform().localPosition = {100, 0, 0};
    go.transform().SetParent(&parent.transform(), false);
    tweens.Move(go, {110, 5, 0}, 0.5f);
    Frames(30);
    EXPECT_NEAR(Vec3::Distance(go.transform().position(), {110, 5, 0}), 0.0f, 1e-4f);
    // World x 110 under a parent at 100 is local x 10. Writing the target straight into the local
    // position would leave 110 here.
    EXPECT_NEAR(go.transform().localPosition.x, 10.0f, 1e-4f);
}

TEST(EaseTest, EveryEaseStartsAtZeroEndsAtOneAndHasItsShape) {
    struct Case {
        Ease ease;
        float half;  // value at t = 0.5
    };
    // In and Out curves mirror each other, so their half-time values add up to 1: 0.125 and 0.875
    // for cubic, -0.0877 and 1.0877 for Back. The InOut curves pass through 0.5.
    const Case cases[] = {
        {Ease::Linear, 0.5f},     {Ease::InQuad, 0.25f},       {Ease::OutQuad, 0.75f},
        {Ease::InOutQuad, 0.5f},  {Ease::InSine, 0.29289f},    {Ease::OutSine, 0.70711f},
        {Ease::InOutSine, 0.5f},  {Ease::InCubic, 0.125f},     {Ease::OutCubic, 0.875f},
        {Ease::InOutCubic, 0.5f}, {Ease::OutBack, 1.0877f},    {Ease::InBack, -0.0877f},
        {Ease::InOutBack, 0.5f},  {Ease::OutElastic, 1.0156f}, {Ease::OutBounce, 0.765625f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(EaseValue(c.ease, 0), 0.0f, 1e-5f);
        EXPECT_NEAR(EaseValue(c.ease, 1), 1.0f, 1e-5f);
        EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.half, 1e-3f);
    }
    // The Back eases overshoot on their own side only.
    float maxOut = 0, minIn = 0;
    for (int i = 0; i <= 100; ++i) {
        maxOut = std::max(maxOut, EaseValue(Ease::OutBack, i / 100.0f));
        minIn = std::min(minIn, EaseValue(Ease::InBack, i / 100.0f));
    }
    EXPECT_GT(maxOut, 1.05f);
    EXPECT_LT(minIn, -0.05f);
}

TEST_F(TweenTest, KillStopsWhereItIsUnlessAskedToComplete) {
    struct Case {
        bool complete;
        float x;
        int completions;
    };
    // The kill comes half way through a linear move of 10: a plain one leaves x at 5 and reports
    // nothing, a completing one puts x at 10 and reports once.
    for (Case c : {Case{false, 5.0f, 0}, Case{true, 10.0f, 1}}) {
        SCOPED_TRACE(c.complete);
        go.transform().localPosition = {};
        int completed = 0, updates = 0;
        TweenHandle h = tweens.LocalMove(go, {10, 0, 0}, 1.0f)
                            .SetEase(Ease::Linear)
                            .OnUpdate([&] { ++updates; })
                            .OnComplete([&] { ++completed; });
        Frames(30);
        h.Kill(c.complete);
        EXPECT_NEAR(X(), c.x, 0.01f);
        EXPECT_FALSE(h.IsActive());
        // Read after the kill, so that an update made by the kill itself is not mistaken for a
        // late one.
        int updatesAtKill = updates;
        Frames(60);
        EXPECT_NEAR(X(), c.x, 0.01f);
        EXPECT_EQ(completed, c.completions);
        EXPECT_EQ(updates, updatesAtKill);
        h.Kill(true);  // stale: nothing more
        EXPECT_EQ(completed, c.completions);
    }
}

TEST_F(TweenTest, LoopsEndOnTheRightSide) {
    struct Case {
        int loops;
        LoopType type;
        double seconds;
        float x;
        bool active;
    };
    // A loop lasts one second, so the whole seconds give the loop and the rest gives the place in
    // it. Yoyo at 11.25 s is in its twelfth loop, a backward one, and a quarter of the way back
    // from 10, at 7.5. An odd number of yoyo loops ends at 10, an even number at 0.
    const Case cases[] = {
        {2, LoopType::Restart, 1.5, 5.0f, true}, {2, LoopType::Restart, 2.0, 10.0f, false},
        {2, LoopType::Yoyo, 1.25, 7.5f, true},   {2, LoopType::Yoyo, 2.0, 0.0f, false},
        {3, LoopType::Yoyo, 3.0, 10.0f, false},  {-1, LoopType::Restart, 10.25, 2.5f, true},
        {-1, LoopType::Yoyo, 11.25, 7.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.loops << " loops, type " << static_cast<int>(c.type) << ", " << c.seconds << " s");
        go.transform().localPosition = {};
        int completed = 0;
        TweenHandle h = tweens.LocalMove(go, {10, 0, 0}, 1.0f)
                            .SetEase(Ease::Linear)
                            .SetLoops(c.loops, c.type)
                            .OnComplete([&] { ++completed; });
        Seconds(c.seconds);
        EXPECT_NEAR(X(), c.x, 0.01f);
        EXPECT_EQ(h.IsActive(), c.active);
        // Completion belongs to the whole tween, not to a loop: at 1.5 s one of two loops is over
        // and the count is still 0.
        EXPECT_EQ(completed, c.active ? 0 : 1);
        // The endless cases would otherwise go on moving the shared target and hold a reference to
        // a counter that is gone.
        h.Kill();
    }
}

TEST_F(TweenTest, DelayHoldsTheStartAndStartValuesAreReadWhenItEnds) {
    int started = 0;
    tweens.LocalMove(go, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).SetLoops(2).OnStart([&] {
        ++started;
    });
    Frames(15);
    go.transform().localPosition = {4, 0, 0};  // moved by someone else during the delay
    Frames(15);
    EXPECT_EQ(started, 1);
    EXPECT_NEAR(X(), 4.0f, 0.01f);
    Frames(30);
    // Half a second after the delay x is half way from 4 to 10. A start value read at creation
    // would give 5 instead.
    EXPECT_NEAR(X(), 7.0f, 0.01f);
    // This second ends half way through the second loop, past the point where a start callback per
    // loop would have fired again.
    Frames(60);
    EXPECT_EQ(started, 1);  // once, not per loop
}

TEST_F(TweenTest, PauseFreezesAndPlayResumesFromThere) {
    TweenHandle h = tweens.LocalMove(go, {10, 0, 0}, 1.0f).SetEase(Ease::Linear);
    Frames(30);
    h.Pause();
    EXPECT_FALSE(h.IsPlaying());
    // Two seconds are twice the tween's length, so it would have finished if paused time counted.
    Frames(120);
    EXPECT_NEAR(X(), 5.0f, 0.01f);
    EXPECT_TRUE(h.IsActive());
    h.Play();
    // Play continues from 0.5 s, so a quarter of a second more gives 0.75 of the way.
    Frames(15);
    EXPECT_NEAR(X(), 7.5f, 0.01f);
}

TEST_F(TweenTest, CompleteJumpsToTheEnd) {
    int completed = 0;
    TweenHandle once =
        tweens.LocalMove(go, {10, 0, 0}, 1.0f).SetLoops(3, LoopType::Yoyo).OnComplete([&] { ++completed; });
    Frames(10);
    once.Complete();
    // Three yoyo loops end on the forward side, so completing during the first one jumps to 10 and
    // skips the trip back.
    EXPECT_FLOAT_EQ(X(), 10.0f);
    EXPECT_EQ(completed, 1);
    // The tween was released when it completed, so this call goes through a stale handle and must
    // not report again.
    once.Complete();
    EXPECT_EQ(completed, 1);

    // An endless yoyo completes at the end of the cycle it is in (here the second, backward one).
    go.transform().localPosition = {};
    TweenHandle endless = tweens.LocalMove(go, {10, 0, 0}, 1.0f).SetLoops(-1, LoopType::Yoyo);
    Seconds(1.5);
    endless.Complete();
    EXPECT_FLOAT_EQ(X(), 0.0f);
    EXPECT_FALSE(endless.IsActive());
}

TEST_F(TweenTest, DestroyedTargetKillsItsTweensWithoutCallbacks) {
    int calls = 0;
    TweenHandle h = tweens.Move(go, {10, 0, 0}, 1.0f).OnUpdate([&] { ++calls; }).OnComplete([&] { ++calls; });
    Frames(10);
    // Updates from the first ten frames are expected; from here on a single call is an error.
    calls = 0;
    scene.Destroy(go);
    // The handle reads inactive right after Destroy, before another frame has run.
    EXPECT_FALSE(h.IsActive());
    Frames(120);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(tweens.liveCount(), 0u);
}

TEST_F(TweenTest, LinkedValueTweenNeverWritesIntoADestroyedComponent) {
    // The setter writes into the component; after its object is freed a write would be a
    // use-after-free that the sanitizer reports.
    GameObject& owner = scene.CreateGameObject("Gauge");
    Gauge& gauge = owner.AddComponent<Gauge>();
    Gauge* g = &gauge;
    int completed = 0;
    // The component is passed as the target, which ties the tween to it. The lambdas hold only a
    // raw pointer, so they rely on that tie to stay silent once the component is gone.
    TweenHandle h = tweens.Float(
        g, [g] { return g->value; }, [g](float v) { g->value = v, ++g->writes; }, 1.0f, 1.0f);
    h.OnComplete([g, &completed] { ++completed, g->value = -1; });
    Frames(10);
    // Shows that the setter really was running, so its silence after the destroy means something.
    EXPECT_GT(gauge.writes, 0);
    // The component alone is destroyed and its object stays, so the tween has to follow the
    // component's life, not just the object's.
    scene.Destroy(gauge);
    Frames(120);  // the component is freed at the end of the first of these frames
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTest, SetLinkTiesACallbackTweenToAnObject) {
    GameObject& owner = scene.CreateGameObject("Owner");
    int calls = 0;
    // With a null target the call belongs to nothing; SetLink gives it an owner afterwards.
    TweenHandle h = tweens.DelayedCall(nullptr, 0.5f, [&] { ++calls; }).SetLink(owner);
    scene.Destroy(owner);
    Frames(60);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(h.IsActive());

    tweens.DelayedCall(nullptr, 0.5f, [&] { ++calls; });
    // Half a second is 30 frames: after 29 the call is still waiting, and the next frame makes it.
    Frames(29);
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, TimeScaleZeroFreezesScaledTweensButNotUnscaledOnes) {
    float scaled = 0, unscaled = 0;
    tweens.Float(
        nullptr, [&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1.0f);
    TweenHandle real = tweens
                           .Float(
                               nullptr, [&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 1.0f)
                           .SetUpdate(true);
    // Scaled time stands still from here, while SetUpdate(true) has put the second tween on
    // unscaled time, so 60 frames carry only that one to its end.
    world.time().timeScale = 0;
    Frames(60);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_EQ(unscaled, 1.0f);
    EXPECT_FALSE(real.IsActive());
}

TEST_F(TweenTest, SlowMotionStretchesScaledTweens) {
    TweenHandle h = tweens.LocalMove(go, {1, 0, 0}, 1.0f).SetEase(Ease::Linear);
    world.time().timeScale = 0.3f;
    // At a scale of 0.3 three seconds of frames are 0.9 s for the tween. The next 0.4 s add 0.12,
    // which takes it past its length of 1.
    Seconds(3.0);
    EXPECT_NEAR(X(), 0.9f, 0.01f);
    EXPECT_TRUE(h.IsActive());
    Seconds(0.4);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTest, StaleHandleReadsInactiveAndCannotTouchTheSlotsNextTween) {
    TweenHandle old = tweens.LocalMove(go, {1, 0, 0}, 0.1f);
    // The tween lasts six frames, so ten are enough to end it and free its slot.
    Frames(10);
    ASSERT_FALSE(old.IsActive());
    TweenHandle fresh = tweens.LocalMove(go, {5, 0, 0}, 1.0f);
    EXPECT_EQ(tweens.slotCount(), 1u);  // the slot was reused
    // These three calls go through a handle whose slot now belongs to `fresh`. The handle has to
    // know that its own tween is gone, or they would kill, pause or complete the wrong one.
    old.Kill();
    old.Pause();
    old.Complete();
    EXPECT_TRUE(fresh.IsPlaying());
    EXPECT_FALSE(old == fresh);
    // A default handle refers to no tween and reads as inactive too.
    EXPECT_FALSE(TweenHandle{}.IsActive());
}

TEST(TweenManagerLifetimeTest, HandleOutlivingItsManagerIsStale) {
    World world;
    TweenHandle h;
    {
        // This manager is destroyed at the end of the block, while `h` lives on outside it.
        TweenManager tweens(world.time());
        float v = 0;
        h = tweens.Float(
            nullptr, [&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f);
        EXPECT_TRUE(h.IsActive());
    }
    TweenManager other(world.time());  // may take the same registry slot
    EXPECT_FALSE(h.IsActive());
    // Calls through the dead handle have no effect, and its setters can still be chained.
    h.Kill(true);
    h.SetEase(Ease::Linear).OnComplete([] {});
}

TEST_F(TweenTest, CallbacksMayCreateAndKillTweensWhileStepping) {
    GameObject& other = scene.CreateGameObject("Other");
    int followUpDone = 0, victimUpdates = 0, selfKilledUpdates = 0, completedByKill = 0;
    // This tween and the next last five seconds, longer than the test runs, so they can end only
    // by being killed.
    TweenHandle victim = tweens.LocalMove(other, {1, 0, 0}, 5.0f).OnUpdate([&] { ++victimUpdates; });
    TweenHandle finisher = tweens.LocalMoveY(other, 1, 5.0f).OnComplete([&] { ++completedByKill; });
    // Declared first because the update callback captures it by reference and kills through it.
    TweenHandle self;
    // The capture is large enough to live on the heap, so running on after destroying the
    // executing callback would be caught by the sanitizer.
    std::string name = "a tween that kills itself from its own update";
    self = tweens.Scale(go, 2.0f, 5.0f).OnUpdate([&, name] {
        self.Kill();
        // Reads the captured string after the kill, so the callback's storage must outlast the
        // call that is running. The count ends at 1 because no further update comes.
        selfKilledUpdates += name.empty() ? 0 : 1;
    });
    // At frame 30 this callback kills one tween, completes another and creates a third, all while
    // the manager is in the middle of a step.
    tweens.LocalMove(go, {3, 0, 0}, 0.5f).OnComplete([&] {
        victim.Kill();
        finisher.Kill(true);
        tweens.LocalMove(go, {0, 0, 0}, 0.5f).OnComplete([&] { ++followUpDone; });
    });
    Frames(30);
    // Taken after the whole step, so the test does not depend on which of the two tweens was
    // stepped first.
    int victimAtKill = victimUpdates;
    EXPECT_FALSE(victim.IsActive());
    EXPECT_EQ(completedByKill, 1);
    EXPECT_FLOAT_EQ(other.transform().localPosition.y, 1.0f);
    // The follow-up needs 30 frames of its own. Had it also been advanced in the frame that made
    // it, these 29 would finish it.
    Frames(29);
    EXPECT_EQ(followUpDone, 0);  // created during the step: first advanced the frame after
    // The follow-up is due on the first of these frames; the second leaves room for rounding in
    // the summed time.
    Frames(2);
    EXPECT_EQ(followUpDone, 1);
    EXPECT_FLOAT_EQ(X(), 0.0f);
    EXPECT_EQ(victimUpdates, victimAtKill);
    EXPECT_EQ(selfKilledUpdates, 1);
    EXPECT_EQ(tweens.liveCount(), 0u);
}

TEST_F(TweenTest, KillAllByTargetLeavesOtherTargetsAlone) {
    GameObject& other = scene.CreateGameObject("Other");
    tweens.LocalMove(go, {1, 0, 0}, 1.0f);
    tweens.Scale(go, 2.0f, 1.0f);
    float v = 0;
    tweens.Float(
        &go, [&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f);
    TweenHandle kept = tweens.LocalMove(other, {1, 0, 0}, 1.0f);
    // The two transform tweens and the float count alike: the float is found by the target passed
    // to it, although its setter never touches `go`.
    EXPECT_EQ(tweens.KillAll(go), 3);
    Frames(10);
    // No frame had run before the kill, so no tween had written anything yet.
    EXPECT_EQ(X(), 0.0f);
    EXPECT_EQ(v, 0.0f);
    EXPECT_TRUE(kept.IsPlaying());
}

TEST_F(TweenTest, RelativeAndSingleAxisMovesCombine) {
    go.transform().localPosition = {3, 0, 7};
    tweens.LocalMoveX(go, 5, 1.0f).SetRelative();
    tweens.LocalMoveY(go, 2, 0.5f);
    // The relative move ends at 3 + 5 = 8, the plain one at 2. Both write the same position, so
    // each has to leave the other axes alone, and z keeps its 7.
    Frames(60);
    EXPECT_FLOAT_EQ(go.transform().localPosition.x, 8.0f);
    EXPECT_FLOAT_EQ(go.transform().localPosition.y, 2.0f);
    EXPECT_FLOAT_EQ(go.transform().localPosition.z, 7.0f);
}

TEST_F(TweenTest, RotationsTakeTheirPath) {
    // Beyond360 spins through every angle; Fast takes the short way.
    GameObject& wheel = scene.CreateGameObject("Wheel");
    tweens.LocalRotate(wheel, Vec3{0, 0, 720}, 1.0f, RotateMode::Beyond360).SetEase(Ease::Linear);
    tweens.LocalRotate(go, Vec3{0, 90, 0}, 1.0f).SetEase(Ease::Linear);
    Frames(15);
    // A quarter of 720 degrees is 180. The short way to 720 would be no turn at all, since it is
    // the same rotation as the start.
    EXPECT_NEAR(Quat::Angle(wheel.transform().localRotation, Quat::Euler(0, 0, 180)), 0.0f, 0.5f);
    // The default mode covers a quarter of its 90 degrees in the same time.
    EXPECT_NEAR(Quat::Angle(go.transform().localRotation, Quat::Euler(0, 22.5f, 0)), 0.0f, 0.5f);
    Frames(45);
    EXPECT_NEAR(Quat::Angle(wheel.transform().localRotation, Quat::Identity()), 0.0f, 0.5f);
    EXPECT_NEAR(Quat::Angle(go.transform().localRotation, Quat::Euler(0, 90, 0)), 0.0f, 0.1f);
}

TEST_F(TweenTest, LookAtEndsFacingThePoint) {
    go.transform().localPosition = {1, 0, 1};
    // The point lies straight along negative z from (1, 0, 1), so the object has to end up facing
    // Back.
    tweens.LookAt(go, {1, 0, -5}, 0.5f);
    Frames(30);
    EXPECT_NEAR(Vec3::Angle(go.transform().forward(), Vec3::Back()), 0.0f, 0.1f);
}

TEST_F(TweenTest, PunchesSwingAndSettleOnTheStart) {
    go.transform().localScale = {1, 1, 1};
    go.transform().localRotation = Quat::Euler(0, 30, 0);
    tweens.PunchScale(go, {0.5f, 0.5f, 0.5f}, 0.5f);
    tweens.PunchRotation(go, {0, 0, 5}, 0.25f, 10, 1);
    float largest = 0;
    // Steps one frame at a time because a punch starts and ends at the same value; only the frames
    // between show the swing.
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        largest = std::max(largest, std::fabs(go.transform().localScale.x - 1));
    }
    EXPECT_GT(largest, 0.3f);
    // The scale must be exactly the start value again, so that repeated punches do not let it
    // drift.
    EXPECT_EQ(go.transform().localScale, Vec3(1, 1, 1));
    EXPECT_NEAR(Quat::Angle(go.transform().localRotation, Quat::Euler(0, 30, 0)), 0.0f, 0.01f);
}

TEST_F(TweenTest, BoundedValuesStayInRangeThroughOvershoot) {
    float alpha = 0, fill = 1, widest = 0, lowest = 1;
    Color colour = Color::White();
    tweens
        .Fade(
            nullptr, [&] { return alpha; }, [&](float a) { alpha = a; }, 1.0f, 0.5f)
        .SetEase(Ease::OutBack);
    tweens
        .FillAmount(
            nullptr, [&] { return fill; }, [&](float f) { fill = f; }, 0.0f, 0.5f)
        .SetEase(Ease::OutBack);
    tweens
        .ColorTo(
            nullptr, [&] { return colour; }, [&](const Color& c) { colour = c; }, Color(1, 0.2f, 0.2f), 0.5f)
        .SetEase(Ease::OutBack);
    // OutBack runs past its end before settling, with 1.0877 at half time, so an unbounded alpha
    // would exceed 1 and an unbounded fill would drop below 0. The final values would hide this,
    // hence the check after each frame.
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        widest = std::max({widest, alpha, colour.r});
        lowest = std::min({lowest, fill, colour.g});
    }
    EXPECT_LE(widest, 1.0f);
    EXPECT_GE(lowest, 0.0f);
    EXPECT_EQ(alpha, 1.0f);
    EXPECT_EQ(fill, 0.0f);
    EXPECT_EQ(colour, Color(1, 0.2f, 0.2f));
}

TEST_F(TweenTest, AnchorPosYLeavesXToItsOwner) {
    Vec2 anchored{30, -1800};
    // The accessors pass the whole vector although the tween owns only y. The current x has to be
    // read again for each write: an x kept from the start would put 30 back over the 40 set below.
    tweens.AnchorPosY(
        nullptr, [&] { return anchored; }, [&](Vec2 p) { anchored = p; }, 0, 0.5f);
    Frames(10);
    anchored.x = 40;  // someone else moves x meanwhile
    Frames(20);
    EXPECT_EQ(anchored, Vec2(40, 0));
}

TEST_F(TweenTest, HeldTweenRewindsAndRestarts) {
    int completed = 0;
    TweenHandle h =
        tweens.LocalMove(go, {10, 0, 0}, 0.5f).SetAutoKill(false).OnComplete([&] { ++completed; });
    Frames(30);
    // With auto-kill off, finished and released are separate states: the tween is complete and its
    // handle still active.
    EXPECT_TRUE(h.IsActive());
    EXPECT_TRUE(h.IsComplete());
    EXPECT_FLOAT_EQ(X(), 10.0f);
    h.Rewind();
    EXPECT_FLOAT_EQ(X(), 0.0f);
    Frames(30);
    EXPECT_FLOAT_EQ(X(), 0.0f);  // rewound tweens wait paused
    h.Restart();
    Frames(30);
    EXPECT_FLOAT_EQ(X(), 10.0f);
    // One completion for each full run; rewinding adds none.
    EXPECT_EQ(completed, 2);
    // A held tween does not go away by finishing, so it is killed by hand.
    h.Kill();
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTest, InstallBindsTheManagerInServices) {
    // The fixture's constructor has already called Install, so the lookup must return that same
    // manager.
    EXPECT_EQ(world.services().TryResolve<TweenManager>(), &tweens);
}

// Notes the frame in which each wait ends, so the test can compare it with the frame in which the
// tween ended.
struct Waiter : Component {
    std::vector<int64_t> resumedAt;
    Routine AwaitTween(TweenHandle h) {
        co_await WaitFor(h);
        resumedAt.push_back(time().frameCount);
    }
};

TEST_F(TweenTest, RoutinesResumeTheFrameAfterTheTweenEnds) {
    Waiter& waiter = go.AddComponent<Waiter>();
    int64_t completedAt = -1;
    TweenHandle done =
        tweens.LocalMove(go, {1, 0, 0}, 0.5f).OnComplete([&] { completedAt = world.time().frameCount; });
    TweenHandle killed = tweens.Scale(go, 2.0f, 5.0f);
    waiter.StartRoutine(waiter.AwaitTween(done));
    Frames(10);
    killed.Kill();
    int64_t killedAt = world.time().frameCount;
    // This tween is already dead when the wait begins. The routine still resumes in the next
    // frame, not at once.
    waiter.StartRoutine(waiter.AwaitTween(killed));
    Frames(40);
    ASSERT_EQ(waiter.resumedAt.size(), 2u);
    // Entries are in order of resuming, not of starting: the kill comes after frame 10, while the
    // first routine's tween runs for about 30 frames.
    EXPECT_EQ(waiter.resumedAt[0], killedAt + 1);
    EXPECT_EQ(waiter.resumedAt[1], completedAt + 1);
}

}  // namespace
}  // namespace zb
