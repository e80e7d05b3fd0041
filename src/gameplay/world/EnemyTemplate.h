#pragma once
#include <functional>

#include "engine/math/Vec3.h"
#include "src/gameplay/enemies/EnemyType.h"

namespace zb {

class Enemy;
class GameObject;
class Scene;
class Transform;

/// A stage's template for one kind of enemy: the kind and the function that builds one, inactive,
/// at a position local to its parent (the enemy spawner unless the level's hooks say otherwise).
/// A default-made template is empty: the stage has none of that kind.
class EnemyTemplate {
public:
    using SpawnFunction = std::function<GameObject&(Scene& scene, EnemyType type, const Vec3& localPosition,
                                                    Transform* parent)>;

    EnemyTemplate() = default;
    /// An empty `spawn` uses SpawnEnemy.
    explicit EnemyTemplate(EnemyType type, SpawnFunction spawn = {});

    EnemyType type() const { return _type; }
    bool empty() const { return !_set; }

    /// One enemy at the parent's origin; nullptr (logged) when the template is empty or what it
    /// built carries no Enemy handle.
    Enemy* Instantiate(Scene& scene, Transform* parent) const;

private:
    EnemyType _type = EnemyType::Red;
    SpawnFunction _spawn;
    bool _set = false;
};

}  // namespace zb
