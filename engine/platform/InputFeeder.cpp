/*
 * Translates each platform event into the matching call on Input, keeping no state of its own; a
 * batch is fed in order, so a press and release within one batch both arrive.
 */
#include "engine/platform/InputFeeder.h"

#include "engine/input/Input.h"

namespace zb {

void InputFeeder::Feed(Input& input, const PlatformEvent& e) {
    using T = PlatformEvent::Type;
    switch (e.type) {
        case T::PointerDown:
            input.FeedTouchDown(e.position);
            break;
        case T::PointerMove:
            input.FeedTouchMove(e.position);
            break;
        case T::PointerUp:
            input.FeedTouchUp(e.position);
            break;
        case T::KeyDown:
            input.FeedKeyDown(e.key);
            break;
        case T::KeyUp:
            input.FeedKeyUp(e.key);
            break;
        case T::Resized:
            input.SetScreenSize(e.size);
            input.SetSafeArea(e.safeArea);
            break;
        // Quit, focus and background events end here; Platform::Handle acts on those.
        default:
            break;
    }
}

void InputFeeder::Feed(Input& input, std::span<const PlatformEvent> events) {
    for (const PlatformEvent& e : events) Feed(input, e);
}

}  // namespace zb
