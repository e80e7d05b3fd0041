/*
 * Eases an object toward a goal derived from the hero's hip on each physics step. Awake subscribes
 * Init, which records both starting positions on LevelLoaded, and FixedUpdate does nothing until
 * Init has found a hip.
 */
#include "src/gameplay/player/camera/FollowPlayer.h"

#include <algorithm>

#include "engine/inject/Container.h"
#include "engine/scene/World.h"
#include "src/core/EventManager.h"
#include "src/core/GameStateManager.h"
#include "src/gameplay/player/controller/PlayerController.h"

namespace zb {

void FollowPlayer::Construct(GameStateManager* gameStateManager) {
    _gameStateManager = gameStateManager;
}

void FollowPlayer::Inject(const Container& container) {
    Construct(container.TryResolve<GameStateManager>());
}

void FollowPlayer::Awake() {
    EventManager::Subscribe(EventName::LevelLoaded, this, &FollowPlayer::Init);
}

void FollowPlayer::Init() {
    PlayerController* player = world().FindObjectOfType<PlayerController>();
    Transform* hip = player ? player->HipTransform() : nullptr;
    _target = hip ? &hip->gameObject() : nullptr;
    _startPos = transform().position();
    if (hip) _startTargetPos = hip->position();
}

void FollowPlayer::FixedUpdate() {
    if (!_target) return;
    if (_gameStateManager && _gameStateManager->CurrentGameState() == GameState::LevelFailed) return;
    // Own start plus the hip's travel: with a start x of 5 and a hip gone from 1 to 4, the goal is
    // 8.
    const Vec3 goal = _target->transform().position() + _startPos - _startTargetPos;
    // The clamp makes a long step land on the goal, not past it. At a 0.02 s step the default
    // speed gives 20 * 0.02 = 0.4.
    const float t = std::clamp(_followSpeed * time().fixedDeltaTime, 0.0f, 1.0f);
    transform().SetPosition(Vec3::LerpUnclamped(transform().position(), goal, t));
}

}  // namespace zb
