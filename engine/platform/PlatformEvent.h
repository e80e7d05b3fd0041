#pragma once
#include <string>

#include "engine/math/Insets.h"
#include "engine/math/Vec2.h"

namespace zb {

/// A window or system event, already in the game's terms: pointer positions in drawable pixels
/// with the origin bottom-left, keys by SDL key name ("Escape" also for a phone's back key).
struct PlatformEvent {
    enum class Type {
        PointerDown,
        PointerMove,
        PointerUp,
        KeyDown,
        KeyUp,
        Resized,  ///< `size` is the new drawable size in pixels, `safeArea` its insets
        FocusLost,
        FocusGained,
        EnterBackground,
        EnterForeground,
        Quit,
    };
    Type type = Type::Quit;
    Vec2 position{};
    Vec2 size{};
    Insets safeArea{};
    std::string key;
};

}  // namespace zb
