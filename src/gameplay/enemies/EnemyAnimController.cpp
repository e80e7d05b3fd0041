/*
 * Plays an enemy's animation states by name and remembers the last one requested in _currentState.
 * Bus events choose the idle, walk and victory states, while attacks and death come in through
 * direct calls. During gameplay Update first probes downward from the hip for ground, starts the
 * landing once, and then hands over to walking when that clip has run its length. Awake has to
 * find the animator before any state can be seen playing.
 */
#include "src/gameplay/enemies/EnemyAnimController.h"

#include "engine/anim/Animator.h"
#include "engine/inject/Container.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/random/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/core/EventManager.h"
#include "src/core/GameStateManager.h"
#include "src/gameplay/player/CopyLimb.h"
#include "src/gameplay/player/SetupPhysicalBody.h"

namespace zb {

void EnemyAnimController::Construct(GameStateManager* gameStateManager) {
    _gameStateManager = gameStateManager;
}

void EnemyAnimController::Inject(const Container& container) {
    Construct(container.TryResolve<GameStateManager>());
}

void EnemyAnimController::Awake() {
    _animator = gameObject().GetComponent<Animator>();
}

void EnemyAnimController::OnEnable() {
    // Skips the name check because _currentState may still hold this state from an earlier waking,
    // and the fall must restart.
    ChangeAnimationStateWithoutCheck(FALLING_IDLE);
    // A second subscription would run each handler twice per event.
    if (_subscribed) return;
    _subscribed = true;
    EventManager::Subscribe(EventName::LevelLoaded, this, &EnemyAnimController::StartIdleAnim);
    EventManager::Subscribe(EventName::LevelStart, this, &EnemyAnimController::RandomWalkAnim);
    EventManager::Subscribe(EventName::LevelFail, this, &EnemyAnimController::RandomVictoryAnim);
}

void EnemyAnimController::ChangeAnimationState(std::string_view newState) {
    if (newState == _currentState) return;
    ChangeAnimationStateWithoutCheck(newState);
}

void EnemyAnimController::ChangeAnimationStateWithoutCheck(std::string_view newState) {
    if (_animator) _animator->Play(newState);
    // Recorded even without an animator, so the name comparison keeps working while nothing plays.
    _currentState = newState;
}

void EnemyAnimController::DeadAnim() {
    ChangeAnimationState(TPOSE);
}

void EnemyAnimController::StartIdleAnim() {
    ChangeAnimationState(IDLE_2);
}

void EnemyAnimController::RandomVictoryAnim() {
    ChangeAnimationState(VictoryDance::Pick(random()));
}

void EnemyAnimController::RandomWalkAnim() {
    ChangeAnimationState(random().Range(1, 3) == 1 ? WALKING_1 : WALKING_2);
}

void EnemyAnimController::StartAttackAnim(EnemyType type) {
    switch (type) {
        case EnemyType::Red:
            // Passing through Fight1 first makes a draw of 2 restart Fight2 even while it plays.
            ChangeAnimationState(FIGHT_1);
            // With Fight1 already current, a draw of 1 leaves it running, as both calls find the
            // name unchanged. With Fight2 current, a draw of 1 starts Fight1 afresh.
            ChangeAnimationState(random().Range(1, 3) == 2 ? FIGHT_2 : FIGHT_1);
            break;
        case EnemyType::Purple:
            ChangeAnimationState(BIG_ENEMY_ATTACK);
            break;
        case EnemyType::Pink:
            ChangeAnimationState(SHOOTING);
            break;
        case EnemyType::Green:
            // Each throw replays from its start; the Purple and Pink attacks above keep running if
            // already current.
            ChangeAnimationStateWithoutCheck(THROW_BOMB);
            break;
    }
}

void EnemyAnimController::Update() {
    const bool gameplay = _gameStateManager && _gameStateManager->CurrentGameState() == GameState::Gameplay;
    if (!gameplay) return;
    if (!_isStartAnimRun) {
        Transform* hip = HipTransform ? &HipTransform->transform() : nullptr;
        PhysicsWorld* physics = PhysicsWorld::Of(world());
        if (!hip || !physics) return;
        // Looks through all hits because the enemy's own limbs can lie between the hip and the
        // ground. Ground 2.5 m below gives no hit, so the probe repeats next frame.
        for (const RaycastHit& hit :
             physics->RaycastAllView(hip->position(), Vec3::Down(), LandingProbeDistance)) {
            // The enemy's own limbs and the hero's do not count as ground. A ragdoll's root limb
            // and its weapon carry no CopyLimb, so anything inside a physical body is skipped too.
            const GameObject& hitObject = hit.collider->gameObject();
            if (hitObject.GetComponent<CopyLimb>() || hitObject.GetComponentInParent<SetupPhysicalBody>())
                continue;
            ChangeAnimationState(LANDING);
            _isStartAnimRun = true;
            break;
        }
        return;
    }
    // The landing clip holds its last pose; walking picks up once it has played out.
    if (_currentState == LANDING && _animator && _animator->currentState() == LANDING) {
        const AnimationClip* clip = _animator->clips() ? _animator->clips()->Find(LANDING) : nullptr;
        // A missing clip counts as finished, so the enemy does not stay stuck in its landing pose.
        if (!clip || _animator->stateTime() >= clip->length()) RandomWalkAnim();
    }
}

}  // namespace zb
