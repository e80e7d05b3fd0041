/*
 * Reuses game objects through named pools. _members records every built object under its handle,
 * with its pool and whether it rests, while each pool keeps a list of resting handles. Spawn pops
 * from that list or calls Build, and Despawn pushes back onto it. Objects can be destroyed at any
 * time, so a listed handle may be stale and is checked against _members before use. Factories and
 * enable or disable callbacks may call back into the pool, which is why references and iterators
 * are looked up again after them.
 */
#include "engine/pool/ObjectPool.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/scene/World.h"

namespace zb {

void ObjectPool::Install() {
    _world.services().Bind<ObjectPool>(*this);
}

bool ObjectPool::Register(PoolSettings settings) {
    if (settings.name.empty()) {
        Log::Error("pool: a pool needs a name");
        return false;
    }
    if (_byName.count(settings.name)) {
        Log::Error("pool: \"" + settings.name + "\" is already registered");
        return false;
    }
    if (!settings.factory) {
        Log::Error("pool: \"" + settings.name + "\" has no factory");
        return false;
    }
    // A parent alone is enough, because Build takes the scene from it.
    if (!settings.scene && !settings.parent) {
        Log::Error("pool: \"" + settings.name + "\" needs a scene or a parent");
        return false;
    }
    Pool pool;
    // This tracked reference lets Build notice a destroyed parent without touching the raw pointer
    // in the settings.
    if (settings.parent) pool.parentObject = Ref<GameObject>(&settings.parent->gameObject());
    // Read before the settings are moved away; a negative count is treated as 0.
    const int prewarm = std::max(0, settings.prewarm);
    pool.settings = std::move(settings);
    const uint32_t index = static_cast<uint32_t>(_pools.size());
    _byName.emplace(pool.settings.name, index);
    _pools.push_back(std::move(pool));
    for (int i = 0; i < prewarm; ++i) {
        GameObject* go = Build(index);
        // Whatever stopped this build would stop the next one too. The pool stays registered and
        // Register still returns true.
        if (!go) break;
        // The pool is looked up again by index because the factory may have grown _pools and moved
        // its elements.
        if (!go->IsDestroyed()) _pools[index].resting.push_back(go->handle());
    }
    return true;
}

// Creates one inactive member and records it as resting, but does not put it on the resting list:
// Register does that for prewarmed objects, while Spawn hands the object straight out.
GameObject* ObjectPool::Build(uint32_t index) {
    Pool& pool = _pools[index];
    Scene* scene = nullptr;
    Transform* parent = nullptr;
    if (pool.settings.parent) {
        GameObject* p = pool.parentObject.get();
        if (!p) {
            Log::Error("pool: \"" + pool.settings.name + "\" cannot build more: its parent was destroyed");
            return nullptr;
        }
        scene = &p->scene();
        parent = &p->transform();
    } else {
        // A raw scene pointer may outlive its scene; only build into one the world still has.
        const auto& scenes = _world.scenes();
        // Only addresses are compared, so a dangling scene pointer is never dereferenced.
        bool loaded = std::any_of(scenes.begin(), scenes.end(),
                                  [&](const auto& s) { return s.get() == pool.settings.scene; });
        if (!loaded) {
            Log::Error("pool: \"" + pool.settings.name + "\" cannot build more: its scene was unloaded");
            return nullptr;
        }
        scene = pool.settings.scene;
    }
    // Sweeps dead entries of all pools, so _members does not keep growing as objects are
    // destroyed. Their handles may remain in resting lists, where Spawn skips them.
    DropDestroyed();
    // Copy: the factory may register pools and move `_pools`.
    auto factory = pool.settings.factory;
    // From here on the reference to the pool may dangle, so only index is used.
    GameObject& go = factory(*scene, parent);
    Member& m = _members[Key(go.handle())];
    m.pool = index;
    m.resting = true;
    m.object = Ref<GameObject>(&go);
    go.SetActive(false);
    return &go;
}

void ObjectPool::DropDestroyed() {
    for (auto it = _members.begin(); it != _members.end();)
        it = it->second.object ? std::next(it) : _members.erase(it);
}

GameObject* ObjectPool::Spawn(const std::string& name, const Vec3& position, const Quat& rotation) {
    auto found = _byName.find(name);
    if (found == _byName.end()) {
        Log::Error("pool: no pool named \"" + name + "\"");
        return nullptr;
    }
    const uint32_t index = found->second;
    GameObject* go = nullptr;
    auto& resting = _pools[index].resting;
    // Takes the most recently returned member first. If A, B and C rest and C was destroyed, C is
    // popped and dropped, B is used and A stays listed.
    while (!resting.empty() && !go) {
        ObjectHandle h = resting.back();
        resting.pop_back();
        auto it = _members.find(Key(h));
        if (it == _members.end()) continue;
        if (!it->second.object) {
            _members.erase(it);  // destroyed while resting
            continue;
        }
        go = it->second.object.get();
    }
    if (!go) go = Build(index);
    if (!go) return nullptr;
    // Counts successful spawns only; prewarming does not add to it.
    ++_spawns;
    // Mark it out before OnEnable runs, so a Despawn from there returns it properly.
    _members[Key(go->handle())].resting = false;
    // The pose is set before activation so that OnEnable already sees it.
    go->transform().SetPosition(position);
    go->transform().SetRotation(rotation);
    go->SetActive(true);
    return go;
}

void ObjectPool::Despawn(GameObject& object) {
    if (object.IsDestroyed()) return;  // dropped at the next build
    const uint64_t key = Key(object.handle());
    auto it = _members.find(key);
    if (it == _members.end()) {
        Log::Warning("pool: \"" + object.name + "\" was not built by a pool; deactivated instead");
        object.SetActive(false);
        return;
    }
    // A second Despawn stops here; otherwise the handle would be listed twice and one object could
    // be spawned for two users.
    if (it->second.resting) return;
    it->second.resting = true;
    // Copied now, because the callback below may erase entries and invalidate the iterator.
    const uint32_t index = it->second.pool;
    object.SetActive(false);
    // OnDisable may have destroyed or respawned it.
    it = _members.find(key);
    if (it == _members.end() || !it->second.object || !it->second.resting) return;
    // Listing the object only after it is deactivated keeps a Spawn made from OnDisable from
    // picking it up midway.
    _pools[index].resting.push_back(object.handle());
}

size_t ObjectPool::AvailableCount(const std::string& name) const {
    auto found = _byName.find(name);
    if (found == _byName.end()) return 0;
    size_t n = 0;
    // The list can still hold handles of destroyed objects, so its size alone would count too
    // many.
    for (ObjectHandle h : _pools[found->second].resting) {
        auto it = _members.find(Key(h));
        if (it != _members.end() && it->second.object && it->second.resting) ++n;
    }
    return n;
}

size_t ObjectPool::MemberCount(const std::string& name) const {
    auto found = _byName.find(name);
    if (found == _byName.end()) return 0;
    size_t n = 0;
    // Walks the members of all pools, so the cost grows with their total and not with this pool's
    // size.
    for (const auto& [key, m] : _members)
        if (m.pool == found->second && m.object) ++n;
    return n;
}

bool ObjectPool::Owns(const GameObject& object) const {
    auto it = _members.find(Key(object.handle()));
    return it != _members.end() && it->second.object;
}

}  // namespace zb
