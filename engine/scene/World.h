#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/inject/Container.h"
#include "engine/random/Random.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Scene.h"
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

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& s : _scenes)
            if (T* t = s->FindObjectOfType<T>(includeInactive)) return t;
        return nullptr;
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
        for (auto& s : _scenes) s->FindObjectsOfType<T>(out, includeInactive);
    }
    GameObject* FindWithTag(const std::string& tag) const;
    GameObject* Find(const std::string& name) const;

    // Frame phases over every scene (the frame loop calls these).
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void FlushDestroyed();

private:
    Time _time;
    Container _services;
    Random _random;
    RoutineScheduler _routines;
    std::vector<std::unique_ptr<Scene>> _scenes;
    Scene* _persistent = nullptr;
};

}  // namespace zb
