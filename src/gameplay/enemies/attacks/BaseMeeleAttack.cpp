/*
 * Turns time spent near the hero into strikes. Init must supply the facade and controller before
 * Attack does anything, and Attack has to run once per frame, because each call adds a whole
 * frame's time to the wind-up.
 */
#include "src/gameplay/enemies/attacks/BaseMeeleAttack.h"

#include "engine/inject/Container.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"
#include "src/feedback/AudioSourceManager.h"
#include "src/gameplay/enemies/EnemyController.h"
#include "src/gameplay/enemies/EnemyFacade.h"
#include "src/gameplay/enemies/attacks/PlayerReach.h"
#include "src/gameplay/player/controller/PlayerHealthSeam.h"

namespace zb {

void BaseMeeleAttack::Construct(zb::AudioSourceManager* audioSourceManager) {
    _audioSourceManager = audioSourceManager;
}

void BaseMeeleAttack::Inject(const Container& container) {
    Construct(container.TryResolve<zb::AudioSourceManager>());
}

void BaseMeeleAttack::Setup(ParticleSystem* attackFX) {
    _attackFX = attackFX;
}

void BaseMeeleAttack::Init(EnemyFacade& facade, EnemyController& controller) {
    _facade = facade;
    _controller = controller;
}

void BaseMeeleAttack::Attack() {
    EnemyFacade* facade = _facade.get();
    EnemyController* controller = _controller.get();
    if (!facade || !controller) return;
    float distance = 0;
    // Failing to get a distance counts as out of range, and so does standing exactly at the attack
    // distance.
    if (!PlayerReach::Distance(*facade, &distance) || !(distance < controller->AttackDistance())) {
        _timer = 0;  // leaving range starts the wind-up over
        return;
    }
    _timer += time().deltaTime;
    if (_timer < controller->AttackCooldown()) return;

    if (ParticleSystem* fx = _attackFX.get()) fx->Play();
    facade->StartAttackAnim(controller->Type());
    // Health is looked up anew for each strike; without it the blow does no damage but still costs
    // the cooldown.
    if (PlayerHealthSeam* health = PlayerReach::Health(*facade)) health->ApplyDamage(controller->Damage());
    _timer = 0;
    if (_audioSourceManager) _audioSourceManager->EnemyRedAttackSound();
}

}  // namespace zb
