/*
 * Runs the gold enemy from its first activation to its shower of coins. A hero collider entering
 * the trigger stops the hero, wakes the cut-scene and opens the mini-game; DropCoins is a separate
 * entry point, called from outside, that runs CoinShower as a routine and takes coins from the
 * world's pool. The flags _wokenOnce and _finaleStarted are set once and not cleared here, so
 * enabling the object again neither replays the opening nor restarts the finale.
 */
#include "src/gameplay/enemies/gold/EnemyGold.h"

#include "engine/anim/Animator.h"
#include "engine/inject/Container.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/pool/ObjectPool.h"
#include "engine/random/Random.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "src/core/EventManager.h"
#include "src/gameplay/collectibles/CollectedObject.h"
#include "src/gameplay/collectibles/RandomVector3.h"
#include "src/gameplay/player/controller/PlayerController.h"
#include "src/save/GameSaveManager.h"
#include "src/ui/UIFacade.h"

namespace zb {

void EnemyGold::Construct(GameSaveManager* /*gameSaveManager*/, UIFacade* uIFacade) {
    _uIFacade = uIFacade;
}

void EnemyGold::Inject(const Container& container) {
    Construct(container.TryResolve<GameSaveManager>(), container.TryResolve<UIFacade>());
}

void EnemyGold::OnEnable() {
    if (_wokenOnce) return;
    _wokenOnce = true;
    ChangeAnimationState(JOKING);
    if (_creatureFX) _creatureFX->Play();
}

// The name is recorded even without an animator, and a repeat of it returns early, so _animator
// must be set before the first activation.
void EnemyGold::ChangeAnimationState(const std::string& newState) {
    if (_currentState == newState) return;
    if (_animator) _animator->Play(newState);
    _currentState = newState;
}

void EnemyGold::OnTriggerEnter(Collider& other) {
    // Several hero limbs can enter in the same physics step: only the first one counts.
    if (_finaleStarted || !GameLayers::InMask(_playerMask, other.gameObject().layer)) return;
    _finaleStarted = true;
    if (_aimFX) _aimFX->SetActive(false);
    // The collider belongs to a limb, so the controller is sought among its parents, then in the
    // whole world.
    PlayerController* hero = other.gameObject().GetComponentInParent<PlayerController>();
    if (!hero) hero = world().FindObjectOfType<PlayerController>();
    if (hero) hero->SetEnabled(false);
    if (_timelineEnemyGold) _timelineEnemyGold->SetActive(true);
    if (_trigger) _trigger->SetEnabled(false);
    // Level content is injected before the switchboard may exist in a tool or a test scene.
    if (!_uIFacade) _uIFacade = world().FindObjectOfType<UIFacade>();
    if (_uIFacade) _uIFacade->OpenTapMiniGameScreen();
    // Raised last, when the hero is already disabled and the screen has been asked for.
    EventManager::Raise(EventName::StartMiniGame);
}

void EnemyGold::DropCoins(int count) {
    StartRoutine(CoinShower(count));
}

Routine EnemyGold::CoinShower(int count) {
    SwapMaterials();
    _coinsReleased = 0;
    // Zero coins still get the death look; returning here also keeps the division below from
    // dividing by zero.
    if (count <= 0) co_return;
    const double start = time().time;
    const double interval = static_cast<double>(SpawnTime) / count;
    // Coin i leaves at i × interval: a frame longer than the interval throws every coin it owes,
    // so the shower keeps its length at any frame rate.
    for (int i = 0; i < count;) {
        // With 10 coins over 1 s the interval is 0.1 s: coin 0 leaves at once, a frame at 0.25 s
        // throws coins 1 and 2, and the last is due at 0.9 s. The 1e-6 keeps rounding from
        // delaying a coin by a frame.
        const double elapsed = time().time - start;
        for (; i < count && elapsed >= i * interval - 1e-6; ++i) ReleaseCoin();
        if (i < count) co_await NextFrame();
    }
}

void EnemyGold::ReleaseCoin() {
    ++_coinsReleased;
    ObjectPool* pool = world().services().TryResolve<ObjectPool>();
    if (!pool || !pool->Has(CoinPool)) {
        if (!_missingPoolReported)
            Log::Warning(std::string("EnemyGold: no \"") + CoinPool + "\" pool; no coins fall");
        _missingPoolReported = true;
        return;
    }
    GameObject* coin = pool->Spawn(CoinPool, transform().position() + Vec3{0.0f, CoinDropHeight, 0.0f});
    if (!coin) return;
    if (auto* item = coin->GetComponent<CollectedObject>()) item->IsActive(true);
    // Opposite pushes are summed, so each horizontal axis nets between −7 and 7, while the upward
    // part is 8 to 13.
    if (auto* body = coin->GetComponent<Rigidbody>())
        body->AddForce(GetRandomVector3(7, 7, 7, 7, 8, 13), ForceMode::Impulse);
}

Vec3 EnemyGold::GetRandomVector3(float MaxBackForce, float MaxForwardForce, float MaxLeftForce,
                                 float MaxRightForce, float MinUpForce, float MaxUpForce) {
    return RandomVector3(random(), MaxBackForce, MaxForwardForce, MaxLeftForce, MaxRightForce, MinUpForce,
                         MaxUpForce);
}

void EnemyGold::SwapMaterials() {
    if (!_deathMaterial) return;
    for (const Ref<MeshRenderer>& model : _allModels)
        if (model) model->SetSharedMaterial(_deathMaterial);
}

}  // namespace zb
