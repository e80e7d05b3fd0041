/*
 * Routes calls between one enemy's parts. SetParts stores the wiring, Inject adds the audio
 * manager, and from then on behaviours ask this component for the hip, the joint or the hero
 * instead of searching the hierarchy. The animation and movement calls are passed on to the
 * controllers, and turn into no-ops when the controller they need is empty.
 */
#include "src/gameplay/enemies/EnemyFacade.h"

#include "engine/inject/Container.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "src/feedback/AudioSourceManager.h"
#include "src/gameplay/enemies/BodyPartController.h"
#include "src/gameplay/enemies/EnemyAnimController.h"
#include "src/gameplay/enemies/EnemyController.h"
#include "src/gameplay/enemies/IMovable.h"

namespace zb {

void EnemyFacade::Construct(zb::AudioSourceManager* audioSourceManager) {
    _audioSourceManager = audioSourceManager;
}

void EnemyFacade::Inject(const Container& container) {
    // An unbound audio manager resolves to null here, so readers of AudioSourceManager() must test
    // it.
    Construct(container.TryResolve<zb::AudioSourceManager>());
}

void EnemyFacade::SetParts(const Parts& parts) {
    _enemyController = parts.enemyController;
    _bodyPartController = parts.bodyPartController;
    _enemyAnimController = parts.enemyAnimController;
    _baseColor = parts.baseColor;
    _attackFX = parts.attackFX;
    // The hip is held through its GameObject, and HipTransform() takes the transform from it again
    // on each call, giving null when that reference is empty.
    _hipTransform = parts.hipTransform ? &parts.hipTransform->gameObject() : nullptr;
    _hipRigidbody = parts.hipRigidbody;
    _hipJoint = parts.hipJoint;
    _targetArrow = parts.targetArrow;
    _hipForce = parts.hipForce;
}

Transform* EnemyFacade::HipTransform() const {
    return _hipTransform ? &_hipTransform->transform() : nullptr;
}

bool EnemyFacade::IsAlive() const {
    // With no damage owner wired the enemy counts as dead, so EnemyPointer skips it.
    return _bodyPartController && _bodyPartController->IsAlive();
}

void EnemyFacade::StartWalkAnim() {
    if (_enemyAnimController) _enemyAnimController->RandomWalkAnim();
}

void EnemyFacade::StartAttackAnim(EnemyType type) {
    if (_enemyAnimController) _enemyAnimController->StartAttackAnim(type);
}

void EnemyFacade::StartDeadAnim() {
    if (_enemyAnimController) _enemyAnimController->DeadAnim();
}

void EnemyFacade::ChangeMovingBehaviors(std::unique_ptr<IMovable> movable) {
    if (_enemyController) _enemyController->ChangeMovingBehaviors(std::move(movable));
}

}  // namespace zb
