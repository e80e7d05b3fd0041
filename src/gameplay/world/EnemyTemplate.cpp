/*
 * Builds one enemy of a fixed kind through the given function or SpawnEnemy, and hands back its
 * Enemy component.
 */
#include "src/gameplay/world/EnemyTemplate.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "src/gameplay/enemies/Enemy.h"
#include "src/gameplay/enemies/EnemySpawner.h"

namespace zb {

// Only this constructor sets _set. The type cannot tell an empty template apart, as it defaults to
// Red.
EnemyTemplate::EnemyTemplate(EnemyType type, SpawnFunction spawn)
    : _type(type), _spawn(std::move(spawn)), _set(true) {}

Enemy* EnemyTemplate::Instantiate(Scene& scene, Transform* parent) const {
    if (!_set) return nullptr;
    GameObject& go = _spawn ? _spawn(scene, _type, Vec3{}, parent) : SpawnEnemy(scene, _type, Vec3{}, parent);
    Enemy* enemy = go.GetComponent<Enemy>();
    // The built object stays in the scene in this case; just the returned handle is null.
    if (!enemy)
        Log::Error(std::string("EnemyTemplate: the ") + ToString(_type) + " enemy '" + go.name +
                   "' has no Enemy handle");
    return enemy;
}

}  // namespace zb
