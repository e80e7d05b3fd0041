#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/pool/PoolSettings.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace zb {

class GameObject;
class World;

/// Named pools of reusable objects (one ObjectPool per world, bound in its services). A member
/// rests inactive in its pool; Spawn places and activates it (OnEnable sees the new pose) and
/// Despawn deactivates it and returns it to the pool that built it. Members that get destroyed,
/// spawned or resting, are dropped; the pool builds new ones as needed.
class ObjectPool {
public:
    explicit ObjectPool(World& world) : _world(world) {}
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    /// Binds this pool in its world's services.
    void Install();

    /// Adds a pool and builds its prewarm members. False (logged) for an empty or taken name,
    /// a missing factory, or neither scene nor parent.
    bool Register(PoolSettings settings);

    /// An active member of pool `name` at the given world pose: a resting one, or a new one.
    /// nullptr (logged) for an unknown name or when the pool's scene or parent is gone.
    GameObject* Spawn(const std::string& name, const Vec3& position, const Quat& rotation = Quat::Identity());
    /// Deactivates `object` and returns it to its own pool. Despawning a resting member does
    /// nothing; an object that no pool built is deactivated with a warning.
    void Despawn(GameObject& object);

    bool Has(const std::string& name) const { return _byName.count(name) > 0; }
    /// Live members of pool `name` resting, ready to spawn.
    size_t AvailableCount(const std::string& name) const;
    /// Live members of pool `name`, resting or spawned.
    size_t MemberCount(const std::string& name) const;
    /// Spawns so far, of every pool (frame counters tell spawning frames apart).
    uint64_t spawnCount() const { return _spawns; }
    /// True if `object` is a live member of some pool.
    bool Owns(const GameObject& object) const;

private:
    struct Member {
        uint32_t pool = 0;
        bool resting = true;
        Ref<GameObject> object;
    };
    struct Pool {
        PoolSettings settings;
        Ref<GameObject> parentObject;
        std::vector<ObjectHandle> resting;  // most recently returned last
    };

    static uint64_t Key(ObjectHandle h) { return (static_cast<uint64_t>(h.index) << 32) | h.generation; }
    GameObject* Build(uint32_t pool);
    void DropDestroyed();

    World& _world;
    std::vector<Pool> _pools;
    std::unordered_map<std::string, uint32_t> _byName;
    uint64_t _spawns = 0;
    std::unordered_map<uint64_t, Member> _members;
};

}  // namespace zb
