#pragma once

namespace zb {

class GameObject;

/// What level selection needs from the content loader (which implements it): the level instance
/// now loaded, if any.
class LoadedLevelSource {
public:
    virtual ~LoadedLevelSource() = default;
    virtual GameObject* loadedLevel() const = 0;
};

}  // namespace zb
