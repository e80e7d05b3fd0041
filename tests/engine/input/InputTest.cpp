/*
 * Checks how raw touch and key feeds turn into the down, held and up states that game code reads.
 * A test passes a feed function to Frame, which stores it and steps the loop. The hook in the
 * input phase runs it, and Reader then records the resulting state in Update. The tests compare
 * these per-frame records with the expected sequence.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/time/FrameLoop.h"

namespace zb {
namespace {

// What the game sees in Update, one entry per frame.
struct Seen {
    bool down, held, up;
    Vec2 pos;
    bool escapeDown, escapeHeld, escapeUp;
    bool operator==(const Seen&) const = default;
};

// Resolves Input on each Update instead of keeping it, so it can be created before the fixture's
// constructor has installed the input.
struct Reader : Component {
    std::vector<Seen> frames;
    void Update() override {
        const Input& in = world().services().Resolve<Input>();
        frames.push_back({in.touchDown(), in.touchHeld(), in.touchUp(), in.touchPosition(),
                          in.GetKeyDown("Escape"), in.GetKey("Escape"), in.GetKeyUp("Escape")});
    }
};

struct InputTest : ::testing::Test {
    World world;
    Scene& scene = world.CreateScene("Game");
    // The loop holds on to the world, so the world must be declared first and is destroyed last.
    FrameLoop loop{world};
    Input input;
    Reader& reader = scene.CreateGameObject("Reader").AddComponent<Reader>();
    InputTest() { input.Install(world, loop); }

    /// Runs one frame, feeding `feed` in the input phase.
    template <class F>
    void Frame(F feed) {
        // Only stored here: the feed has to run inside Step, in the input phase, so that Update
        // sees its edges in the same frame.
        pendingFeed = feed;
        loop.Step(1.0f / 60);
    }
    void Frame() {
        Frame([](Input&) {});
    }
    std::function<void(Input&)> pendingFeed;
    void SetUp() override {
        loop.AddHook(FrameLoop::Phase::Input, [this] {
            if (pendingFeed) pendingFeed(input);
            // Cleared after use so that one feed cannot run again in a later step.
            pendingFeed = nullptr;
        });
    }
};

TEST_F(InputTest, TouchEdgesLastOneFrameAndHeldLastsUntilUp) {
    Frame([](Input& in) { in.FeedTouchDown({10, 20}); });
    Frame([](Input& in) { in.FeedTouchMove({15, 25}); });
    Frame();
    Frame([](Input& in) { in.FeedTouchUp({30, 40}); });
    Frame();
    // Down lasts for the first frame only. Held goes on through the frame without a feed and is
    // already false on the frame of the up. The position outlives the touch: {30, 40} is still
    // there one frame later.
    const std::vector<Seen> expected = {
        {true, true, false, {10, 20}, false, false, false},
        {false, true, false, {15, 25}, false, false, false},
        {false, true, false, {15, 25}, false, false, false},
        {false, false, true, {30, 40}, false, false, false},
        {false, false, false, {30, 40}, false, false, false},
    };
    EXPECT_EQ(reader.frames, expected);
}

TEST_F(InputTest, TapBetweenTwoFramesShowsBothEdgesInOneFrame) {
    Frame([](Input& in) {
        in.FeedTouchDown({5, 5});
        in.FeedTouchUp();
    });
    Frame();
    ASSERT_EQ(reader.frames.size(), 2u);
    // Held is false although down is true, because the touch had ended by the time Update ran. The
    // up was fed without a position and keeps {5, 5}.
    EXPECT_EQ(reader.frames[0], (Seen{true, false, true, {5, 5}, false, false, false}));
    EXPECT_EQ(reader.frames[1], (Seen{false, false, false, {5, 5}, false, false, false}));
}

TEST_F(InputTest, MovesAndUpsWithoutATouchAreIgnored) {
    Frame([](Input& in) {
        in.FeedTouchMove({50, 50});
        in.FeedTouchUp({60, 60});
    });
    ASSERT_EQ(reader.frames.size(), 1u);
    // Not even the position changes: neither {50, 50} nor {60, 60} gets through without a touch.
    EXPECT_EQ(reader.frames[0], (Seen{false, false, false, {0, 0}, false, false, false}));
}

TEST_F(InputTest, KeysHaveDownHeldAndUpAndRepeatsMakeNoNewDown) {
    Frame([](Input& in) { in.FeedKeyDown("Escape"); });
    Frame([](Input& in) { in.FeedKeyDown("Escape"); });  // platform key repeat
    Frame([](Input& in) { in.FeedKeyUp("Escape"); });
    Frame();
    // The second key down finds Escape already held, so frame two shows held without a new down
    // edge.
    const std::vector<Seen> expected = {
        {false, false, false, {}, true, true, false},
        {false, false, false, {}, false, true, false},
        {false, false, false, {}, false, false, true},
        {false, false, false, {}, false, false, false},
    };
    EXPECT_EQ(reader.frames, expected);
    EXPECT_FALSE(input.backPressed());
}

TEST_F(InputTest, InstallBindsTheInputInServices) {
    EXPECT_EQ(world.services().TryResolve<Input>(), &input);
}

}  // namespace
}  // namespace zb
