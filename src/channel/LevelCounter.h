#pragma once

namespace zb {

/// Read access to the saved level counter, for the hooks that only report it.
class LevelCounter {
public:
    virtual ~LevelCounter() = default;
    /// Levels completed overall (0 before the first win); the player sees this + 1.
    virtual int OverallLevel() const = 0;
};

}  // namespace zb
