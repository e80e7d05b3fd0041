#pragma once
#include <span>

#include "engine/platform/PlatformEvent.h"

namespace zb {

class Input;

/// Hands platform events to the game's input state: pointer events become the primary touch,
/// keys keep their names, resizes set the screen size.
class InputFeeder {
public:
    static void Feed(Input& input, const PlatformEvent& event);
    static void Feed(Input& input, std::span<const PlatformEvent> events);
};

}  // namespace zb
