#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "src/core/DateTime.h"

namespace zb {

/// What the player or a test asked for on the command line.
struct AppOptions {
    bool headless = false;
    int frames = -1;  ///< -1: run until quit (window) or until the autoplay levels are done
    uint64_t seed = 1;
    std::string dataDir;    ///< persistent data directory; empty: the platform default
    std::string assetsDir;  ///< game data; empty: data/ beside the binary
    std::string traceFile;
    std::string screenshotFile;
    std::string inputScript;
    bool autoplay = false;
    int levels = 10;
    bool instantVideos = false;  ///< rewarded videos end on the next frame (tests)
    bool debug = false;          ///< the developer keys in a release build (debug builds always have them)
    /// Window (or headless screen) size in pixels; 0: the default portrait window.
    int windowWidth = 0;
    int windowHeight = 0;
    bool help = false;
    std::optional<DateTime> utcNow;  ///< where the game's clock starts; empty: the system's time
};

struct ParseResult {
    std::optional<AppOptions> options;  ///< empty on error
    std::string error;                  ///< what was wrong, for the usage message
};

/// Parses argv (without argv[0]). Unknown flags and bad values are errors.
ParseResult ParseCommandLine(const std::vector<std::string>& args);

/// One line per flag, for --help and for errors.
std::string UsageText();

}  // namespace zb
