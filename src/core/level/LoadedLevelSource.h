#pragma once

namespace zb {

class GameObject;

/// What level selection needs from the content loader: the level instance now loaded, if any.
/// Placeholder seam until the content loader exists; it will implement this.
class LoadedLevelSource {
public:
    virtual ~LoadedLevelSource() = default;
    virtual GameObject* loadedLevel() const = 0;
};

}  // namespace zb
