#pragma once
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace zb {

class GameStateManager;

/// Keeps its object at the offset from the hero's hip it had when the level loaded (a light, a
/// shadow catcher, scenery that travels with the hero). Stops when the level is lost.
class FollowPlayer : public Component {
public:
    void Construct(GameStateManager* gameStateManager);
    void Inject(const Container& container) override;

    float _followSpeed = 20.0f;

    /// Subscribes Init to LevelLoaded.
    void Awake() override;
    /// LevelLoaded: takes the hip of the scene's hero and records both positions.
    void Init();
    void FixedUpdate() override;

    Transform* target() const { return _target ? &_target->transform() : nullptr; }

private:
    GameStateManager* _gameStateManager = nullptr;
    Ref<GameObject> _target;
    Vec3 _startPos{};
    Vec3 _startTargetPos{};
};

}  // namespace zb
