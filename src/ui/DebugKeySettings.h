#pragma once

namespace zb {

/// Whether the developer keyboard shortcuts work. They wipe progress and skip levels, so a
/// player's (release) build has them only when started with --debug.
struct DebugKeySettings {
#ifdef NDEBUG
    static constexpr bool kBuildDefault = false;
#else
    static constexpr bool kBuildDefault = true;
#endif
    bool enabled = kBuildDefault;
};

}  // namespace zb
