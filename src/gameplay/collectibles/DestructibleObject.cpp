/*
 * Swaps an intact prop for its broken model, throws the pieces and later hides them one by one.
 * Destroy does the immediate work in a single call, then hands the delayed part to a routine on
 * the shared runner. That routine can outlive the prop, so it holds a Ref to it and tests that
 * after each wait before touching a member.
 */
#include "src/gameplay/collectibles/DestructibleObject.h"

#include "engine/inject/Container.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/random/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "src/core/RoutineRunner.h"
#include "src/feedback/AudioSourceManager.h"
#include "src/feedback/VibrationService.h"
#include "src/gameplay/collectibles/RandomVector3.h"

namespace zb {

void DestructibleObject::Construct(AudioSourceManager* audioSourceManager) {
    _audioSourceManager = audioSourceManager;
}

void DestructibleObject::Inject(const Container& container) {
    // TryResolve may yield null, so `_audioSourceManager` has to be tested before use.
    Construct(container.TryResolve<AudioSourceManager>());
}

void DestructibleObject::Awake() {
    if (_solid) _solid->SetActive(true);
    if (_destroyed) _destroyed->SetActive(false);
}

void DestructibleObject::Destroy() {
    isDestroy = true;
    VibrationService::BoxDestroy();
    if (Collider* trigger = _destructionTrigger.get()) trigger->SetEnabled(false);
    if (ParticleSystem* effect = _destructionEffect.get()) effect->Play();
    if (_solid) _solid->SetActive(false);
    // Comes before the impulses, so the pieces are active when the force reaches them.
    if (_destroyed) _destroyed->SetActive(true);
    // Each piece gets its own draw: x and z between -10 and 10, y between 1 and 10, so all of them
    // are pushed upwards. Pieces that no longer exist are skipped.
    for (const Ref<Rigidbody>& part : _destroyedPartsRB)
        if (Rigidbody* body = part.get())
            body->AddForce(GetRandomVector3(10, 10, 10, 10, 1, 10), ForceMode::Impulse);
    StartShared(DisableDestroyedParts());
}

Vec3 DestructibleObject::GetRandomVector3(float maxBackForce, float maxForwardForce, float maxLeftForce,
                                          float maxRightForce, float minUpForce, float maxUpForce) {
    return RandomVector3(random(), maxBackForce, maxForwardForce, maxLeftForce, maxRightForce, minUpForce,
                         maxUpForce);
}

Routine DestructibleObject::DisableDestroyedParts() {
    // Runs on the shared runner: a level load may take this prop away between waits.
    Ref<DestructibleObject> self = this;
    co_await Wait(_timeToDeactivateDestroyedPart);
    // `self` is tested before the size is read, since the vector belongs to the prop. With eight
    // pieces and the default 1.5 s delay, the first vanishes at 1.5 s and the last between 2.2 and
    // 2.9 s.
    for (size_t i = 0; self && i < _destroyedParts.size(); ++i) {
        if (GameObject* part = _destroyedParts[i].get()) part->SetActive(false);
        co_await Wait(random().Range(0.1f, 0.2f));
    }
}

void DestructibleObject::StartShared(Routine routine) {
    // Without a shared runner the routine runs on this component instead. Only one branch
    // executes, so the routine is moved just once.
    if (RoutineRunner* runner = RoutineRunner::instance.get())
        runner->StartRoutine(std::move(routine));
    else
        StartRoutine(std::move(routine));
}

}  // namespace zb
