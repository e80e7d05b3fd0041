/*
 * Runs a slam as a routine that Attack starts once the hero is in range. The routine swaps the
 * enemy's movement to standing, waits, tests the hit, waits again and gives the walking movement
 * back. While it runs, _isAttack makes the per-frame Attack calls return early. Init must supply
 * the facade and controller before any slam can begin.
 */
#include "src/gameplay/enemies/attacks/AreaMeeleAttack.h"

#include <memory>

#include "engine/inject/Container.h"
#include "engine/scene/GameObject.h"
#include "src/feedback/AudioSourceManager.h"
#include "src/gameplay/enemies/EnemyController.h"
#include "src/gameplay/enemies/EnemyFacade.h"
#include "src/gameplay/enemies/FollowMove.h"
#include "src/gameplay/enemies/IdleMove.h"
#include "src/gameplay/enemies/attacks/PlayerReach.h"
#include "src/gameplay/player/controller/PlayerHealthSeam.h"

namespace zb {

void AreaMeeleAttack::Construct(CameraEffectsSeam* cameraController,
                                zb::AudioSourceManager* audioSourceManager) {
    _cameraController = cameraController;
    _audioSourceManager = audioSourceManager;
}

void AreaMeeleAttack::Inject(const Container& container) {
    // Both services are optional: a slam without camera effects or audio still does damage.
    Construct(container.TryResolve<CameraEffectsSeam>(), container.TryResolve<zb::AudioSourceManager>());
}

void AreaMeeleAttack::Init(EnemyFacade& facade, EnemyController& controller) {
    _facade = facade;
    _controller = controller;
}

void AreaMeeleAttack::Attack() {
    EnemyFacade* facade = _facade.get();
    EnemyController* controller = _controller.get();
    if (!facade || !controller || _isAttack) return;
    float distance = 0;
    // PlayerReach::Distance reports failure through its return value, so a failed measurement
    // starts no slam.
    if (!PlayerReach::Distance(*facade, &distance) || !(distance < controller->AttackDistance())) return;
    if (_slamRoutine.valid()) StopRoutine(_slamRoutine);
    _slamRoutine = StartRoutine(Slam());
}

Routine AreaMeeleAttack::Slam() {
    EnemyFacade* facade = _facade.get();
    EnemyController* controller = _controller.get();
    if (!facade || !controller) co_return;
    _isAttack = true;
    if (GameObject* fx = facade->AttackFX()) fx->SetActive(true);
    facade->ChangeMovingBehaviors(std::make_unique<IdleMove>(*facade, *controller));
    facade->StartAttackAnim(controller->Type());
    co_await Wait(WindUp);

    // The enemy may have been destroyed during the wait, so the pointers taken before it are
    // fetched again.
    facade = _facade.get();
    controller = _controller.get();
    if (!facade || !controller) co_return;
    if (CameraEffectsSeam* camera = _cameraController.get()) camera->CameraShake();
    if (_audioSourceManager) _audioSourceManager->EnemyPurpleAttackSound();
    float distance = 0;
    // Range is measured anew at the moment of impact. With an attack distance of 3, a hero at 3.4
    // is hurt and one at 3.5 is not; shake and sound happen either way.
    if (facade->IsAlive() && PlayerReach::Distance(*facade, &distance) &&
        distance < controller->AttackDistance() + ExtraReach)
        if (PlayerHealthSeam* health = PlayerReach::Health(*facade))
            health->ApplyDamage(controller->Damage());
    co_await Wait(Recovery);

    facade = _facade.get();
    controller = _controller.get();
    if (!facade || !controller) co_return;
    facade->ChangeMovingBehaviors(std::make_unique<FollowMove>(*facade, *controller));
    // A body that died mid-slam keeps its death pose.
    if (facade->IsAlive()) facade->StartWalkAnim();
    // Cleared last, so no new slam can start before movement and animation are restored.
    _isAttack = false;
}

}  // namespace zb
