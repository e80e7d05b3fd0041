/*
 * Turns the argument list into AppOptions, or into an error message with no options.
 * ParseCommandLine goes through the arguments once, left to right; a flag that needs a value takes
 * the next argument, and the number helpers check its form and range. The first mistake ends the
 * parse, so a caller never gets half-filled options. When a flag is repeated, the last value
 * stands.
 */
#include "app/CommandLine.h"

#include <charconv>

namespace zb {
namespace {

// The whole string must be the number: "12px" stops at the p and fails, as do an empty string and
// a value too large for T. Note that out is written before the minimum is checked, so it may have
// changed even when this returns false.
template <class T>
bool ParseNumber(const std::string& s, T& out, T min) {
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && out >= min;
}

// "WxH" with both sides in a range any screen we target (and a desktop window) fits.
bool ParseWindowSize(const std::string& s, int& w, int& h) {
    auto x = s.find('x');
    if (x == std::string::npos) return false;
    // Splitting at the first x is enough: "1080x2340" gives 1080 and 2340, while "100x200x300"
    // leaves "200x300", which ParseNumber refuses. A missing side is an empty string and fails
    // too.
    std::string ws = s.substr(0, x), hs = s.substr(x + 1);
    constexpr int kMin = 64;
    if (!ParseNumber(ws, w, kMin) || !ParseNumber(hs, h, kMin)) return false;
    constexpr int kMax = 8192;
    // Both limits are inclusive, so 64x8192 is accepted.
    return w <= kMax && h <= kMax;
}

}  // namespace

// The defaults in this text are typed by hand, so a change to those in AppOptions must be repeated
// here.
std::string UsageText() {
    return "usage: zipbrawl [--headless] [--frames N] [--seed S] [--data-dir DIR] [--assets DIR]\n"
           "                [--trace FILE] [--screenshot FILE] [--input-script FILE]\n"
           "                [--autoplay] [--levels N] [--utc-now 2026-12-25T10:00:00Z] [--window WxH]\n"
           "                [--instant-videos] [--debug] [--help]\n"
           "  --headless         run the frame loop without a window (1/60 s fixed frames)\n"
           "  --frames N         stop after N frames\n"
           "  --seed S           seed of the random source (default 1)\n"
           "  --data-dir DIR     persistent data directory (saves, preferences, channel.json)\n"
           "  --assets DIR       game data directory (default: data/ beside the binary)\n"
           "  --trace FILE       write one JSON line per bus event, state change, screen, sound, save\n"
           "  --screenshot FILE  render the frames, then write the last one as a PNG\n"
           "  --input-script F   feed timed touches and keys from a JSON file\n"
           "  --autoplay         let the bot play\n"
           "  --levels N         levels the bot plays (default 10)\n"
           "  --utc-now TIME     start the game's clock at this UTC instant (yyyy-MM-ddTHH:mm:ssZ)\n"
           "  --window WxH       window (or headless screen) size in pixels (default 540x960)\n"
           "  --instant-videos   rewarded videos end at once instead of after their seconds\n"
           "  --debug            the developer keys (Shift+R wipes progress, S/A step levels) in a release "
           "build\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    AppOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Fetches the value after the current flag and moves i past it, so the loop does not read
        // it as a flag. A following argument that starts with two dashes is refused: "--trace
        // --debug" is an error, not a trace file named "--debug". A single dash passes, so
        // "--frames -5" gets as far as ParseNumber and fails on its minimum.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].rfind("--", 0) == 0) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--instant-videos") {
            o.instantVideos = true;
        } else if (a == "--debug") {
            o.debug = true;
        } else if (a == "--help" || a == "-h") {
            // Help does not stop the parse, so an unknown flag after it is still an error.
            o.help = true;
        } else if (a == "--frames") {
            if (!value(v) || !ParseNumber(v, o.frames, 0)) return {{}, "--frames needs a whole number >= 0"};
        } else if (a == "--levels") {
            if (!value(v) || !ParseNumber(v, o.levels, 1)) return {{}, "--levels needs a whole number >= 1"};
        } else if (a == "--seed") {
            // The type is spelled out because the literal 0 is an int and would clash with the
            // uint64_t seed in deduction. Being unsigned, the parse refuses "-1" rather than
            // wrapping it.
            if (!value(v) || !ParseNumber<uint64_t>(v, o.seed, 0)) return {{}, "--seed needs a whole number"};
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return {{}, "--data-dir needs a directory"};
        } else if (a == "--assets") {
            if (!value(o.assetsDir)) return {{}, "--assets needs a directory"};
        } else if (a == "--trace") {
            if (!value(o.traceFile)) return {{}, "--trace needs a file name"};
        } else if (a == "--screenshot") {
            if (!value(o.screenshotFile)) return {{}, "--screenshot needs a file name"};
        } else if (a == "--input-script") {
            if (!value(o.inputScript)) return {{}, "--input-script needs a file name"};
        } else if (a == "--utc-now") {
            // The assignment is meant: it stores the parsed time and tests in the same step
            // whether there is one.
            if (!value(v) || !(o.utcNow = DateTime::ParseIsoUtc(v)))
                return {{}, "--utc-now needs a UTC time such as 2026-12-25T10:00:00Z"};
        } else if (a == "--window") {
            if (!value(v) || !ParseWindowSize(v, o.windowWidth, o.windowHeight))
                return {{}, "--window needs a size such as 1080x2340 (64 to 8192 pixels a side)"};
        } else {
            return {{}, "unknown flag: " + a};
        }
    }
    return {o, {}};
}

}  // namespace zb
