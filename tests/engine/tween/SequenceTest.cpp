/*
 * Plays sequences of tweens, intervals and callbacks through simulated 60 Hz frames and checks
 * where the objects stand, which callbacks ran and which handles are still active. A sequence is
 * composed first and begins with the first frame that runs afterwards; from then on its timeline
 * drives its children. The tests share the fixture's world, manager and target at the origin, and
 * read the outcome from positions, recorded events or counters captured by reference.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "tests/engine/tween/TweenFixture.h"

namespace zb {
namespace {

struct SequenceTest : TweenFixture {
    std::vector<std::pair<std::string, double>> events;
    // The callback reads the clock when it fires, not when it is made, and appends to `events`, so
    // the vector holds both the order and the time of what happened.
    std::function<void()> Record(std::string name) {
        return [this, name] { events.emplace_back(name, Now()); };
    }
};

TEST_F(SequenceTest, TimelinePlacesAppendJoinInsertIntervalAndCallback) {
    float v = 0;
    TweenHandle seq = tweens.Sequence();
    // Append puts A at 0 to 1 and Join sets B beside it. The interval moves the end to 1.5, where
    // the callback sits, and Insert places C at 0.25 to 0.75. PrependInterval then shifts all of
    // this by 0.5, so C runs from 0.75 to 1.25 and the whole lasts 2.0.
    seq.Append(tweens.LocalMoveX(go, 10, 1.0f).OnStart(Record("A start")).OnComplete(Record("A end")))
        .Join(tweens.Scale(go, 2.0f, 1.0f).OnStart(Record("B start")).OnComplete(Record("B end")))
        .AppendInterval(0.5f)
        .AppendCallback(Record("callback"))
        .Insert(0.25f, tweens
                           .Float(
                               nullptr, [&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.5f)
                           .OnStart(Record("C start"))
                           .OnComplete(Record("C end")))
        .PrependInterval(0.5f)
        .OnComplete(Record("sequence end"));
    EXPECT_FLOAT_EQ(seq.Duration(), 2.0f);
    Seconds(3);

    const std::vector<std::pair<std::string, double>> expected = {
        {"A start", 0.5}, {"B start", 0.5}, {"C start", 0.75}, {"C end", 1.25},
        {"A end", 1.5},   {"B end", 1.5},   {"callback", 2.0}, {"sequence end", 2.0},
    };
    ASSERT_EQ(events.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].first);
        EXPECT_EQ(events[i].first, expected[i].first);
        // An event lands on the first frame at or after its time.
        EXPECT_GE(events[i].second, expected[i].second - 1e-6);
        EXPECT_LT(events[i].second, expected[i].second + 1.0 / 60);
    }
    EXPECT_FLOAT_EQ(X(), 10.0f);
    EXPECT_EQ(v, 1.0f);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, AppendedTweensStartFromWhereThePreviousEnded) {
    tweens.Sequence()
        .Append(tweens.LocalMoveX(go, 10, 1.0f).SetEase(Ease::Linear))
        .Append(tweens.LocalMoveX(go, 20, 1.0f).SetEase(Ease::Linear));
    Seconds(0.5);
    EXPECT_NEAR(X(), 5.0f, 0.01f);
    // At 1.5 s the second leg is half way from 10 to 20. Had its start been read when it was
    // appended, it would run from 0 and stand at 10.
    Seconds(1.0);
    EXPECT_NEAR(X(), 15.0f, 0.01f);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(X(), 20.0f);
}

TEST_F(SequenceTest, LoopsRewindOrReverseTheWholeTimeline) {
    struct Case {
        LoopType type;
        double seconds;
        float x;
        int startCalls, endCalls;
        bool active;
    };
    // One pass lasts 2 s. Restart at 2.5 s is half a second into the second pass: x is 5 and the
    // start callback has run twice. Yoyo at 2.5 s has come back from 20 to 15, and its backward
    // pass runs neither callback again, so both counts stay at 1.
    const Case cases[] = {
        {LoopType::Restart, 2.5, 5.0f, 2, 1, true},
        {LoopType::Restart, 4.0, 20.0f, 2, 2, false},
        {LoopType::Yoyo, 2.5, 15.0f, 1, 1, true},
        {LoopType::Yoyo, 4.0, 0.0f, 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(c.type) << ", " << c.seconds << " s");
        go.transform().localPosition = {};
        int starts = 0, ends = 0;
        TweenHandle seq = tweens.Sequence()
                              .InsertCallback(0, [&] { ++starts; })
                              .Append(tweens.LocalMoveX(go, 10, 1.0f).SetEase(Ease::Linear))
                              .Append(tweens.LocalMoveX(go, 20, 1.0f).SetEase(Ease::Linear))
                              .AppendCallback([&] { ++ends; })
                              .SetLoops(2, c.type);
        Seconds(c.seconds);
        EXPECT_NEAR(X(), c.x, 0.01f);
        EXPECT_EQ(starts, c.startCalls);
        EXPECT_EQ(ends, c.endCalls);
        EXPECT_EQ(seq.IsActive(), c.active);
        // The callbacks refer to this iteration's counters, so a sequence that is still active
        // must not live on into the next case.
        seq.Kill();
    }
}

TEST_F(SequenceTest, NestedSequencePlaysInsideItsParentsTimeline) {
    TweenHandle inner = tweens.Sequence()
                            .Append(tweens.LocalMoveX(go, 10, 1.0f).SetEase(Ease::Linear))
                            .SetLoops(2, LoopType::Yoyo);
    // The inner sequence counts with both of its loops: 0.5 of waiting, 2 x 1.0 of yoyo and 0.5
    // for the y move make 3.0.
    TweenHandle outer = tweens.Sequence().AppendInterval(0.5f).Append(inner).Append(
        tweens.LocalMoveY(go, 4, 0.5f).SetEase(Ease::Linear));
    EXPECT_FLOAT_EQ(outer.Duration(), 3.0f);
    Seconds(1.0);
    EXPECT_NEAR(X(), 5.0f, 0.01f);
    // At 2.25 s the inner timeline is at 1.75, three quarters of the way back from 10, which
    // leaves 2.5.
    Seconds(1.25);
    EXPECT_NEAR(X(), 2.5f, 0.01f);  // inner's backward half
    Seconds(0.75);
    EXPECT_FLOAT_EQ(X(), 0.0f);
    EXPECT_FLOAT_EQ(go.transform().localPosition.y, 4.0f);
    EXPECT_FALSE(outer.IsActive());
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(SequenceTest, CompletePlaysTheRestAtOnce) {
    int callbacks = 0, completed = 0;
    TweenHandle seq = tweens.Sequence()
                          .Append(tweens.LocalMoveX(go, 10, 1.0f))
                          .AppendCallback([&] { ++callbacks; })
                          .Append(tweens.LocalMoveY(go, 5, 1.0f))
                          .OnComplete([&] { ++completed; });
    Seconds(0.5);
    // Completing at 0.5 s takes in what has not been reached yet: x goes to 10, the callback runs,
    // y goes to 5 and OnComplete follows. The three seconds after it show that nothing runs a
    // second time.
    seq.Kill(true);
    EXPECT_EQ(go.transform().localPosition, Vec3(10, 5, 0));
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(completed, 1);
    Seconds(3);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tweens.liveCount(), 0u);
}

TEST_F(SequenceTest, LinkedSequenceDiesWithItsObjectAndTakesItsChildren) {
    GameObject& other = scene.CreateGameObject("Other");
    int callbacks = 0;
    TweenHandle child = tweens.LocalMoveX(other, 10, 1.0f);
    // The sequence is linked to `go` while its child moves `other`. Destroying `go` must therefore
    // stop a tween whose own target is still alive.
    TweenHandle seq = tweens.Sequence(&go).Append(child).AppendCallback([&] { ++callbacks; });
    Seconds(0.5);
    scene.Destroy(go);
    Seconds(2);
    EXPECT_EQ(callbacks, 0);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_FALSE(child.IsActive());
    // The child is dropped where it stood, not completed.
    EXPECT_LT(other.transform().localPosition.x, 10.0f);
    EXPECT_EQ(tweens.liveCount(), 0u);
}

TEST_F(SequenceTest, ChildWhoseTargetDiesDropsOutAndTheRestPlays) {
    GameObject& doomed = scene.CreateGameObject("Doomed");
    int callbacks = 0;
    TweenHandle seq = tweens.Sequence()
                          .Append(tweens.LocalMoveX(doomed, 10, 1.0f))
                          .Join(tweens.LocalMoveX(go, 10, 1.0f))
                          .AppendCallback([&] { ++callbacks; });
    // Both tweens are half way when one loses its target. The joined one must still reach 10, and
    // the callback placed after them must still run.
    Seconds(0.5);
    scene.Destroy(doomed);
    Seconds(1);
    EXPECT_EQ(callbacks, 1);
    EXPECT_FLOAT_EQ(X(), 10.0f);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, KilledChildIsSkippedAndNestedControlsAreRefused) {
    std::vector<std::string> warnings;
    Log::SetSink([&](LogLevel level, std::string_view msg) {
        if (level >= LogLevel::Warning) warnings.emplace_back(msg);
    });
    GameObject& other = scene.CreateGameObject("Other");
    TweenHandle dropped = tweens.LocalMoveX(other, 10, 1.0f);
    TweenHandle kept = tweens.LocalMoveX(go, 10, 1.0f);
    TweenHandle seq = tweens.Sequence().Append(dropped).Join(kept);
    kept.Pause();  // a nested tween is driven by its sequence
    kept.SetLoops(3);
    dropped.Kill();
    Seconds(1);
    // The sink writes into a local vector, so it is removed before that vector goes out of scope.
    Log::SetSink({});
    // One warning for Pause and one for SetLoops, neither of which changes `kept`; killing a child
    // is allowed and logs none.
    EXPECT_EQ(warnings.size(), 2u);
    EXPECT_FLOAT_EQ(X(), 10.0f);
    EXPECT_EQ(other.transform().localPosition.x, 0.0f);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, SequencesAreBuiltBeforeTheyStart) {
    std::vector<std::string> errors;
    Log::SetSink([&](LogLevel level, std::string_view msg) {
        if (level == LogLevel::Error) errors.emplace_back(msg);
    });
    TweenHandle seq = tweens.Sequence().AppendInterval(1.0f);
    TweenHandle started = tweens.LocalMoveY(go, 3, 0.5f);
    // This frame starts both `seq` and `started`, which is what makes the next two appends too
    // late.
    Frames(1);
    seq.Append(tweens.LocalMoveX(go, 10, 0.5f));            // seq already runs
    TweenHandle fresh = tweens.Sequence().Append(started);  // started already runs
    TweenHandle twice = tweens.Scale(go, 2.0f, 0.5f);
    // The first append is accepted and the second refused, since a tween can sit in a sequence
    // only once.
    fresh.Append(twice).Append(twice);
    tweens.LocalMove(go, {}, 1.0f).Append(twice);  // not a sequence
    Log::SetSink({});
    EXPECT_EQ(errors.size(), 4u);
    // Refused appends leave the timeline as it was: `seq` keeps its 1.0 instead of growing to 1.5,
    // and `fresh` holds just one 0.5 s tween.
    EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
    EXPECT_FLOAT_EQ(fresh.Duration(), 0.5f);
}

TEST_F(SequenceTest, HeldSequenceRewindsAndReplaysItsCallbacks) {
    int callbacks = 0, completed = 0;
    TweenHandle seq = tweens.Sequence()
                          .Append(tweens.LocalMoveX(go, 10, 0.5f))
                          .AppendCallback([&] { ++callbacks; })
                          .Append(tweens.LocalMoveY(go, 4, 0.5f))
                          .SetAutoKill(false)
                          .OnComplete([&] { ++completed; });
    Seconds(1);
    // With auto-kill off the finished sequence stays alive, so it can be rewound and played again.
    EXPECT_TRUE(seq.IsComplete());
    seq.Rewind();
    EXPECT_EQ(go.transform().localPosition, Vec3(0, 0, 0));
    seq.Restart();
    // The replay has passed the callback at 0.5 s, which makes two calls in all, and is half way
    // through the y move.
    Seconds(0.75);
    EXPECT_FLOAT_EQ(X(), 10.0f);
    EXPECT_EQ(callbacks, 2);
    Seconds(0.25);
    EXPECT_EQ(completed, 2);
    EXPECT_FLOAT_EQ(go.transform().localPosition.y, 4.0f);
}

TEST_F(SequenceTest, CompletingFromItsOwnCallbackFinishesOnce) {
    int completed = 0;
    // Declared ahead of the assignment because the callback captures it by reference and needs the
    // final handle when it fires.
    TweenHandle seq;
    seq = tweens.Sequence()
              .Append(tweens.LocalMoveX(go, 10, 0.5f))
              .AppendCallback([&] { seq.Complete(); })
              .Append(tweens.LocalMoveY(go, 4, 0.5f))
              .SetAutoKill(false)
              .OnComplete([&] { ++completed; });
    Seconds(2);
    // The callback at 0.5 s completes the sequence from inside its own step, so y jumps to 4. The
    // step that was under way must not then report completion again.
    EXPECT_EQ(go.transform().localPosition, Vec3(10, 4, 0));
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(seq.IsComplete());
}

}  // namespace
}  // namespace zb
