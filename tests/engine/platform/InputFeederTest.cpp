/*
 * Hand-built platform events go through InputFeeder into an Input, first as a whole frame and then
 * as a single event after EndFrame, and the test reads back what state they left.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/InputFeeder.h"

namespace zb {
namespace {

PlatformEvent Pointer(PlatformEvent::Type t, float x, float y) {
    PlatformEvent e;
    e.type = t;
    e.position = {x, y};
    return e;
}

PlatformEvent Key(PlatformEvent::Type t, const char* name) {
    PlatformEvent e;
    e.type = t;
    e.key = name;
    return e;
}

TEST(InputFeeder, PointerKeysAndSizeReachTheInputState) {
    using T = PlatformEvent::Type;
    Input input;
    PlatformEvent resize;
    resize.type = T::Resized;
    resize.size = {1080, 1920};
    std::vector<PlatformEvent> frame = {resize, Pointer(T::PointerDown, 100, 200),
                                        Pointer(T::PointerMove, 120, 260), Key(T::KeyDown, "Escape")};
    // The press stays visible for the whole frame, although the move after it has already carried
    // the position on to 120, 260.
    InputFeeder::Feed(input, frame);
    EXPECT_EQ(input.screenSize(), (Vec2{1080, 1920}));
    EXPECT_TRUE(input.touchDown());
    EXPECT_TRUE(input.touchHeld());
    EXPECT_EQ(input.touchPosition(), (Vec2{120, 260}));
    EXPECT_TRUE(input.backPressed());
    // Ends the first frame, so the release below falls in a new one.
    input.EndFrame();
    InputFeeder::Feed(input, Pointer(T::PointerUp, 130, 270));
    EXPECT_TRUE(input.touchUp());
    EXPECT_FALSE(input.touchHeld());
}

}  // namespace
}  // namespace zb
