/*
 * Owns the scenes and passes each frame phase and lookup through them in list order. The
 * persistent scene is made on first use and put at the front, so lookups reach it first and the
 * destructor, working from the back, unloads it last. Each change to the list also marks the type
 * registry's order stale.
 */
#include "engine/scene/World.h"

#include <algorithm>

namespace zb {

World::World(uint64_t seed) : _random(seed), _routines(_time) {}

World::~World() {
    _routines.Clear();
    // Unload in reverse so the persistent scene (services) outlives the level content.
    while (!_scenes.empty()) {
        _scenes.back()->Clear();
        _scenes.pop_back();
    }
}

Scene& World::CreateScene(const std::string& name) {
    _scenes.push_back(std::make_unique<Scene>(*this, name));
    _types.HierarchyChanged();
    return *_scenes.back();
}

void World::UnloadScene(Scene& scene) {
    // Forgetting the pointer lets persistentScene() make a new one on the next request.
    if (&scene == _persistent) _persistent = nullptr;
    // Cleared while still listed, so OnDestroy code can still look the scene up. The erase then
    // frees it, and the caller's reference dangles.
    scene.Clear();
    _scenes.erase(std::remove_if(_scenes.begin(), _scenes.end(), [&](auto& s) { return s.get() == &scene; }),
                  _scenes.end());
    _types.HierarchyChanged();
}

Scene* World::FindScene(const std::string& name) const {
    for (auto& s : _scenes)
        if (s->name() == name) return s.get();
    return nullptr;
}

Scene& World::persistentScene() {
    if (!_persistent) {
        _scenes.insert(_scenes.begin(), std::make_unique<Scene>(*this, "DontDestroyOnLoad"));
        _persistent = _scenes.front().get();
        _types.HierarchyChanged();
    }
    return *_persistent;
}

void World::DontDestroyOnLoad(GameObject& root) {
    Scene& target = persistentScene();
    if (&root.scene() == &target) return;
    root.scene().MoveRootTo(root, target);
}

GameObject* World::FindWithTag(const std::string& tag) const {
    for (auto& s : _scenes)
        if (GameObject* g = s->FindWithTag(tag)) return g;
    return nullptr;
}

GameObject* World::Find(const std::string& name) const {
    for (auto& s : _scenes)
        if (GameObject* g = s->Find(name)) return g;
    return nullptr;
}

void World::RunFixedUpdate() {
    // Indexed because a callback may create a scene and reallocate the vector; a scene appended
    // meanwhile is reached in the same pass.
    for (size_t i = 0; i < _scenes.size(); ++i) _scenes[i]->RunFixedUpdate();
}
void World::RunUpdate() {
    for (size_t i = 0; i < _scenes.size(); ++i) _scenes[i]->RunUpdate();
}
void World::RunLateUpdate() {
    for (size_t i = 0; i < _scenes.size(); ++i) _scenes[i]->RunLateUpdate();
}
void World::FlushDestroyed() {
    for (size_t i = 0; i < _scenes.size(); ++i) _scenes[i]->FlushDestroyed();
}

}  // namespace zb
