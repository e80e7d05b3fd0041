#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/World.h"

namespace zb {

/// Base of a scene component of which the game uses the first live one. The instance is found
/// lazily among the world's loaded scenes and looked up again once it reads empty (never found,
/// or destroyed since).
template <class T>
class Singleton : public Component {
public:
    /// The first live, active T of `world`'s scenes, or nullptr when there is none.
    static T* instance(const World& world) {
        if (!_instance) _instance = world.FindObjectOfType<T>();
        return _instance.get();
    }
    /// Forgets the stored instance (between tests).
    static void ResetInstance() { _instance.reset(); }

private:
    static inline Ref<T> _instance;
};

}  // namespace zb
