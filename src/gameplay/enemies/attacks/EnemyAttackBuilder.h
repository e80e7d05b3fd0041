#pragma once

namespace zb {

class GameObject;
class AttackModels;
class Scene;
class Transform;
struct EnemyDefinition;

/// What an enemy's attack is built onto.
struct EnemyAttackBody {
    Transform* root = nullptr;          ///< the enemy's root
    GameObject* behavior = nullptr;     ///< the child that carries the attack component
    Transform* physicalBody = nullptr;  ///< the ragdoll's limbs, found by name
    Transform* hip = nullptr;           ///< the physical hip
    float hipHeight = 1.0f;             ///< m from the feet to the hip at rest
};

/// Adds the kind's attack to `body.behavior` with the parts it acts through: a flash at the red
/// enemy's fist, the pink enemy's gun and muzzle, the bomb (or pumpkin) in the green enemy's
/// hand, the ring the big enemy's slam covers. `def.attackPoint.limb` must be a limb of the
/// body. Returns the facade's attack effect object (the slam ring, left hidden) or nullptr.
GameObject* BuildEnemyAttack(Scene& scene, const EnemyAttackBody& body, const EnemyDefinition& def,
                             const AttackModels& models);

}  // namespace zb
