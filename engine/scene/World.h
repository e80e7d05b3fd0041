#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/inject/Container.h"
#include "engine/random/Random.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/time/Time.h"

namespace zb {

/// The running world: loaded scenes, the clock, the routine scheduler and the seeded random
/// source. One per game (tests make their own).
class World {
public:
    explicit World(uint64_t seed = 1);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Time& time() { return _time; }
    const Time& time() const { return _time; }
    Random& random() { return _random; }
    RoutineScheduler& routines() { return _routines; }
    /// Engine facilities of this world (prefs, input, tweens, physics, renderer, audio ...), bound
    /// by the app at start-up. Game scopes use it as their root parent.
    Container& services() { return _services; }
    const Container& services() const { return _services; }

    Scene& CreateScene(const std::string& name);
    /// Destroys a scene and everything in it now.
    void UnloadScene(Scene& scene);
    Scene* FindScene(const std::string& name) const;
    /// The scene that survives scene loads.
    Scene& persistentScene();
    /// Moves a root object (with its subtree) into the persistent scene.
    void DontDestroyOnLoad(GameObject& root);
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return _scenes; }

    // The world-wide searches by type come from the registry, in the order a walk of every
    // scene's trees would give.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        _types.ForEach<T>(includeInactive, [&found](T& t) {
            found = &t;
            return false;
        });
        return found;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        FindObjectsOfType(out, includeInactive);
        return out;
    }
    /// Appends to `out` (a caller's list keeps its capacity from one call to the next).
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        _types.ForEach<T>(includeInactive, [&out](T& t) {
            out.push_back(&t);
            return true;
        });
    }
    GameObject* FindWithTag(const std::string& tag) const;
    GameObject* Find(const std::string& name) const;

    // Frame phases over every scene (the frame loop calls these).
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void FlushDestroyed();

    /// Kept by the scenes as components come and go and the trees change.
    TypeRegistry& typeRegistry() const { return _types; }

private:
    Time _time;
    Container _services;
    Random _random;
    RoutineScheduler _routines;
    std::vector<std::unique_ptr<Scene>> _scenes;
    Scene* _persistent = nullptr;
    mutable TypeRegistry _types{_scenes};
};

}  // namespace zb
