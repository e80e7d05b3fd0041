/*
 * Feeds scripted input from JSON text and files and checks what Input then reports. The frame test
 * runs the whole chain: the installed script feeds Input inside the frame loop, and a component
 * logs what it reads in Update. The other tests leave the loop out. They compare the messages from
 * Parse and Load, or call Apply with chosen times and end the frames themselves.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/scene/World.h"
#include "engine/time/FrameLoop.h"

namespace zb {
namespace {

// One logged observation. The defaulted comparison is exact, positions included, so a whole log
// can be checked with a single EXPECT_EQ.
struct Edge {
    int64_t frame;
    std::string what;
    Vec2 pos;
    bool operator==(const Edge&) const = default;
};

// Logs every edge the game would see, with the frame it appeared in.
struct EdgeLog : Component {
    std::vector<Edge> edges;
    void Update() override {
        const Input& in = world().services().Resolve<Input>();
        int64_t f = time().frameCount;
        if (in.touchDown()) edges.push_back({f, "down", in.touchPosition()});
        if (in.touchUp()) edges.push_back({f, "up", in.touchPosition()});
        if (in.GetKeyDown("Escape")) edges.push_back({f, "escape", {}});
        // Unlike the edges above, a held key is logged again on every frame it stays down, which
        // lets the test measure how long the hold lasts.
        if (in.GetKey("Space")) edges.push_back({f, "space held", {}});
    }
};

// Returns the optional even when parsing fails, because a gtest ASSERT cannot be used in a
// function that returns a value. Callers must assert on the result before they dereference it.
std::optional<InputScript> ParseOrFail(const std::string& text) {
    std::string error;
    auto script = InputScript::Parse(text, "replay.json", error);
    EXPECT_TRUE(script) << error;
    return script;
}

TEST(InputScriptTest, FeedsEventsOnTheFrameTheirTimeIsReachedEvenWhenTimeIsFrozen) {
    World world;
    Scene& scene = world.CreateScene("Game");
    FrameLoop loop(world);
    Input input;
    input.Install(world, loop);
    // The "up" at 1.0 is listed before the "down" at 0.5 on purpose: events must be fed by time,
    // not by their place in the array.
    auto script = ParseOrFail(R"([
        {"t": 1.0, "type": "up"},
        {"t": 0.5, "type": "down", "x": 270, "y": 300},
        {"t": 0.6, "type": "move", "x": 280, "y": 310},
        {"t": 1.5, "type": "keydown", "key": "Space"},
        {"t": 1.52, "type": "keyup", "key": "Space"},
        {"t": 2, "type": "key", "key": "Escape"}
    ])");
    ASSERT_TRUE(script);
    script->Install(world, loop, input);
    EdgeLog& log = scene.CreateGameObject("Log").AddComponent<EdgeLog>();
    world.time().timeScale = 0;  // the script follows unscaled time
    // 180 frames of 1/60 s cover 3 s, well past the last event at 2 s.
    loop.Run(180, 1.0f / 60);
    // An event lands on frame t * 60: 0.5 gives 30 and 1.5 gives 90. The keyup at 1.52 falls at
    // 91.2, so it waits for frame 92 and Space is held on 90 and 91. The move logs nothing itself,
    // but the "up" has no coordinates and so reports the moved position {280, 310}.
    const std::vector<Edge> expected = {
        {30, "down", {270, 300}}, {60, "up", {280, 310}}, {90, "space held", {}},
        {91, "space held", {}},   {120, "escape", {}},
    };
    EXPECT_EQ(log.edges, expected);
    EXPECT_TRUE(script->finished());
}

TEST(InputScriptTest, ErrorsNameTheFileTheEventAndTheField) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Coordinates come in pairs. A "down" needs both, while an "up" may have none, but once it
    // gives x it must give y as well.
    const Case cases[] = {
        {"[{\"t\": 0.5, \"type\": \"down\"", "replay.json: not valid JSON"},
        {"{\"t\": 0}", "replay.json: expected an array of events"},
        {"[{\"type\": \"up\"}]", "replay.json: event 0: field \"t\" is missing"},
        {"[{\"t\": \"soon\", \"type\": \"up\"}]", "replay.json: event 0: field \"t\" must be a number"},
        {"[{\"t\": -1, \"type\": \"up\"}]", "replay.json: event 0: field \"t\" must not be negative"},
        {"[{\"t\": 0, \"type\": \"up\"}, {\"t\": 1}]", "replay.json: event 1: field \"type\" is missing"},
        {"[{\"t\": 0, \"type\": \"tap\"}]", "replay.json: event 0: field \"type\" has unknown value \"tap\""},
        {"[{\"t\": 0, \"type\": \"down\", \"y\": 3}]", "replay.json: event 0: field \"x\" is missing"},
        {"[{\"t\": 0, \"type\": \"up\", \"x\": 3}]", "replay.json: event 0: field \"y\" is missing"},
        {"[{\"t\": 0, \"type\": \"move\", \"x\": 3, \"y\": null}]",
         "replay.json: event 0: field \"y\" must be a number"},
        {"[{\"t\": 0, \"type\": \"key\"}]", "replay.json: event 0: field \"key\" is missing"},
        {"[{\"t\": 0, \"type\": \"keydown\", \"key\": \"\"}]",
         "replay.json: event 0: field \"key\" must be a non-empty"},
        {"[3]", "replay.json: event 0: must be an object"},
        {"[{\"t\": 1e400, \"type\": \"up\"}]", "replay.json: not valid JSON"},  // out of a double's range
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.text, "replay.json", error));
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. The message may go on after the expected text, as it does after "must be a
        // non-empty".
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

TEST(InputScriptTest, LoadReadsAFileAndNamesAMissingOne) {
    // The process id keeps test processes that run at the same time out of each other's directory.
    auto dir = std::filesystem::temp_directory_path() / ("zb_input_script_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto file = dir / "taps.json";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // Load opens the file.
    std::ofstream(file) << R"([{"t": 0, "type": "down", "x": 1, "y": 2}, {"t": 0.1, "type": "up"}])";
    std::string error;
    auto script = InputScript::Load(file, error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->events().size(), 2u);

    EXPECT_FALSE(InputScript::Load(dir / "missing.json", error));
    EXPECT_EQ(error, (dir / "missing.json").string() + ": missing");
    // Neither a device that never ends nor a FIFO with no writer is read (or waited on).
    EXPECT_FALSE(InputScript::Load("/dev/zero", error));
    EXPECT_EQ(error, "/dev/zero: not a regular file");
    // Opening a FIFO for reading normally blocks until a writer appears, so Load has to look at
    // the file type first or this test would hang.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    EXPECT_FALSE(InputScript::Load(dir / "fifo", error));
    EXPECT_EQ(error, (dir / "fifo").string() + ": not a regular file");
    // One byte over the limit is the smallest size that must be refused. The added bytes are
    // zeros, not JSON, yet the expected message is about the size.
    std::filesystem::resize_file(file, InputScript::kMaxScriptBytes + 1);
    EXPECT_FALSE(InputScript::Load(file, error));
    EXPECT_EQ(error,
              file.string() + ": larger than " + std::to_string(InputScript::kMaxScriptBytes) + " bytes");

    // Opening for output truncates the file, so the oversized content is gone and the parse error
    // shows. Its prefix is the full path given to Load.
    std::ofstream(file) << R"([{"t": 0, "type": "down"}])";
    EXPECT_FALSE(InputScript::Load(file, error));
    EXPECT_EQ(error, file.string() + ": event 0: field \"x\" is missing");
    std::filesystem::remove_all(dir);
}

TEST(InputScriptTest, ApplyFeedsEachEventOnceAndRewindReplays) {
    auto script = ParseOrFail(R"([{"t": 0.2, "type": "down", "x": 1, "y": 1}, {"t": 0.4, "type": "up"}])");
    ASSERT_TRUE(script);
    Input input;
    // The second argument is a point in script time, not a step: 0.1 is still before the first
    // event at 0.2.
    script->Apply(input, 0.1);
    EXPECT_FALSE(input.touchHeld());
    script->Apply(input, 0.3);
    EXPECT_TRUE(input.touchDown());
    // Ends the frame so that the touchDown edge is cleared. Without this the next check could not
    // tell an old edge from an event fed twice.
    input.EndFrame();
    script->Apply(input, 0.3);  // nothing new
    EXPECT_FALSE(input.touchDown());
    script->Apply(input, 5.0);
    EXPECT_TRUE(input.touchUp());
    EXPECT_TRUE(script->finished());
    input.EndFrame();
    // Starts the script over. The frame was ended first, so the edges seen below can come only
    // from the replay.
    script->Rewind();
    script->Apply(input, 5.0);  // both at once: a tap
    EXPECT_TRUE(input.touchDown());
    EXPECT_TRUE(input.touchUp());
    EXPECT_FALSE(input.touchHeld());
}

}  // namespace
}  // namespace zb
