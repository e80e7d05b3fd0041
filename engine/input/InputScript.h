#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vec2.h"

namespace zb {

class FrameLoop;
class Input;
class World;

/// Timed touches and keys replayed into an Input, for reproducible runs (`--input-script`).
/// The file is a JSON array of events; `t` is seconds of unscaled time since start:
///     [{"t":0.5,"type":"down","x":270,"y":300}, {"t":0.6,"type":"move","x":300,"y":320},
///      {"t":1.0,"type":"up"}, {"t":2,"type":"key","key":"Escape"}]
/// Types: "down" and "move" need "x" and "y" (pixels, origin bottom-left); "up" takes them
/// optionally; "key" presses and releases "key" in one frame; "keydown"/"keyup" hold a key.
/// Events play in time order (equal times keep file order).
class InputScript {
public:
    struct Event {
        enum class Type : uint8_t { Down, Move, Up, Key, KeyDown, KeyUp };
        double t = 0;
        Type type = Type::Down;
        Vec2 position{};
        bool hasPosition = false;
        std::string key;
    };

    /// Scripts are a few kilobytes; a larger file is refused.
    static constexpr size_t kMaxScriptBytes = 4u << 20;
    /// Reads and parses `file`. On failure returns nothing and sets `error` to a message that
    /// names the file and, for a bad event, its index and field.
    [[nodiscard]] static std::optional<InputScript> Load(const std::filesystem::path& file,
                                                         std::string& error);
    /// Parses script text; `source` names it in errors.
    [[nodiscard]] static std::optional<InputScript> Parse(std::string_view text, const std::string& source,
                                                          std::string& error);

    /// Feeds every event due by `unscaledTime` that was not fed yet.
    void Apply(Input& input, double unscaledTime);
    /// Feeds `input` from `world`'s unscaled clock in FrameLoop::Phase::Input. The script must
    /// outlive the loop's frames.
    void Install(World& world, FrameLoop& loop, Input& input);
    /// Plays from the first event again.
    void Rewind() { _next = 0; }

    bool finished() const { return _next >= _events.size(); }
    const std::vector<Event>& events() const { return _events; }

private:
    std::vector<Event> _events;
    size_t _next = 0;
};

}  // namespace zb
