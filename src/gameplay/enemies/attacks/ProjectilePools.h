#pragma once

namespace zb {

class GameObject;
class ObjectPool;
class Scene;

/// The named pools enemy projectiles come from, and how a spent one goes back.
struct ProjectilePools {
    static constexpr const char* Bullets = "Bullets";
    static constexpr const char* Bombs = "Bombs";
    /// Pumpkins keep a pool of their own, so a spent pumpkin is never handed out as a bomb.
    static constexpr const char* Pumpkins = "Pumpkins";

    /// Members built up front: enough for a stage of shooters and throwers.
    static constexpr int BulletPrewarm = 12;
    static constexpr int BombPrewarm = 6;
    static constexpr int PumpkinPrewarm = 3;

    /// Back to the pool that built it; an object no pool built is just deactivated.
    static void Release(GameObject& projectile);
};

/// Registers "Bullets", "Bombs" and "Pumpkins" on `pool`, built in `scene` (the game scene, so
/// projectiles outlive level content): a small glowing bullet, a black bomb with a burning fuse
/// and an orange pumpkin, each a rigid body on the projectile layer with its controller.
/// Registering twice fails (logged) for the names already taken.
void InstallProjectilePools(ObjectPool& pool, Scene& scene);

}  // namespace zb
