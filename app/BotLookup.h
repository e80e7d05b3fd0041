#pragma once
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/World.h"

namespace zb {

/// The bot reads the world every step; a scene-wide search each time would cost more than the
/// game itself, so what it finds is kept until it is destroyed.
template <class T>
T* FindKept(World& world, Ref<T>& kept, bool includeInactive = false) {
    if (!kept) kept = world.FindObjectOfType<T>(includeInactive);
    return kept.get();
}

/// Every live object of a kind, searched again every `Period` calls (things spawn and vanish).
template <class T, int Period = 15>
class KeptList {
public:
    const std::vector<T*>& Get(World& world) {
        if (_age++ % Period == 0) {
            _found.clear();
            for (T* t : world.FindObjectsOfType<T>()) _found.emplace_back(t);
        }
        _live.clear();
        for (const Ref<T>& r : _found)
            if (r && r->gameObject().activeInHierarchy()) _live.push_back(r.get());
        return _live;
    }

private:
    int _age = 0;
    std::vector<Ref<T>> _found;
    std::vector<T*> _live;
};

}  // namespace zb
