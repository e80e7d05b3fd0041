#pragma once
#include <functional>
#include <string>

namespace zb {

class GameObject;
class Scene;
class Transform;

/// One named pool of an ObjectPool.
struct PoolSettings {
    /// Name used by Spawn ("Coins", "Bullets", "CoinIcons" ...).
    std::string name{};
    /// Builds one member in `scene` under `parent` (null: a scene root) and returns it.
    std::function<GameObject&(Scene& scene, Transform* parent)> factory{};
    /// Members built at registration, so play does not pay for the first spawns.
    int prewarm = 0;
    /// Scene the members are built in; ignored when `parent` is set (its scene is used).
    Scene* scene = nullptr;
    /// Optional parent of new members (a canvas for UI icons). Once it is destroyed the pool
    /// cannot build more.
    Transform* parent = nullptr;
};

}  // namespace zb
