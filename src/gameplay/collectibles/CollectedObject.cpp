/*
 * Runs a pooled pickup from spawn to return. OnEnable clears its state, a ground contact makes it
 * collectable, and a player collider in its trigger then leads to Collect, which credits the save,
 * plays the feedback and ends in Reset. Reset hands the object back to the pool, and OnLevelLoaded
 * forces the same return for items left over from another level. The _isActive flag gates Reset,
 * so code that wants an item returned sets it first.
 */
#include "src/gameplay/collectibles/CollectedObject.h"

#include "engine/camera/Camera.h"
#include "engine/inject/Container.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"
#include "src/core/EventManager.h"
#include "src/core/RoutineRunner.h"
#include "src/core/level/LevelFacade.h"
#include "src/feedback/AudioSourceManager.h"
#include "src/feedback/VibrationService.h"
#include "src/save/GameSaveManager.h"
#include "src/ui/UIFacade.h"
#include "src/ui/hud/ConstantScreen.h"
#include "src/ui/hud/CurrencyAnimator.h"

namespace zb {

void CollectedObject::Construct(GameSaveManager* gameSaveManager, UIFacade* uiFacade,
                                AudioSourceManager* audioSourceManager, CurrencyAnimator* currencyAnimator) {
    _gameSaveManager = gameSaveManager;
    _uiFacade = uiFacade;
    _audioSourceManager = audioSourceManager;
    _currencyAnimator = currencyAnimator;
}

// TryResolve lets a service be absent; the pointers may stay null and are checked before use.
void CollectedObject::Inject(const Container& container) {
    Construct(container.TryResolve<GameSaveManager>(), container.TryResolve<UIFacade>(),
              container.TryResolve<AudioSourceManager>(), container.TryResolve<CurrencyAnimator>());
}

// A rigidbody assigned beforehand is kept; otherwise the object's own is looked up.
void CollectedObject::Awake() {
    if (!_rigidbody) _rigidbody = gameObject().GetComponent<Rigidbody>();
    SetPoolName();
    OnCreate();
}

void CollectedObject::OnCreate() {
    EventManager::Subscribe(EventName::LevelLoaded, this, &CollectedObject::OnLevelLoaded);
}

void CollectedObject::OnEnable() {
    // Fresh out of the pool: not in play until its thrower says so, not collectable until it lands.
    _isActive = false;
    _isAvailableToCollect = false;
    _isCollected = false;
    // Compared in OnLevelLoaded to tell this level's items from older ones.
    _level = LevelFacade::Instance;
}

void CollectedObject::OnCollisionEnter(const Collision& collision) {
    // Reports of the step that put it back in its pool still arrive; a resting item ignores them.
    if (!gameObject().activeInHierarchy() || !collision.gameObject) return;
    if (!GameLayers::InMask(_activeOnCollisionMask, collision.gameObject->layer) || _isAvailableToCollect)
        return;
    // An item that no thrower marked active becomes so on landing; otherwise Reset would leave it
    // in the scene.
    IsActive(true);
    _isAvailableToCollect = true;
}

void CollectedObject::OnTriggerEnter(Collider& other) {
    if (!gameObject().activeInHierarchy() || !GameLayers::InMask(_playerMask, other.gameObject().layer))
        return;
    if (!_isAvailableToCollect || _isCollected) return;
    Collect();
}

// Reset has to stay last: it takes the item out of the scene, and the icon's start point is read
// from the item's position before that.
void CollectedObject::Collect() {
    // Several limbs can enter in one step; only the first one collects.
    _isCollected = true;
    // Reset returns early for an inactive item, which would leave a collected one lying there.
    IsActive(true);
    if (!_gameSaveManager)
        Log::Error("CollectedObject '" + gameObject().name + "': no save manager; nothing is credited");
    if (_currencyType == KeyCurrency) {
        ConstantScreen* bar = _uiFacade ? _uiFacade->ConstantScreen() : nullptr;
        if (RoutineRunner* runner = RoutineRunner::instance.get(); runner && bar)
            runner->StartRoutine(bar->PlayCollectKeyAnim());
        // Crediting the key does not depend on the bar or the runner; without them only the
        // animation is skipped.
        if (_gameSaveManager) _gameSaveManager->AddKeyForChest();
    } else if (_gameSaveManager) {
        _gameSaveManager->AddCurrency(static_cast<CurrencyType>(_currencyType), _amount);
    }
    VibrationService::CollectSomething();
    if (_audioSourceManager) {
        if (_currencyType == static_cast<int>(CurrencyType::Soft))
            _audioSourceManager->CoinCollectedSound();
        else if (_currencyType == static_cast<int>(CurrencyType::Hard))
            _audioSourceManager->GemCollectedSound();
        else
            _audioSourceManager->KeyCollectedSound();
    }
    if (_currencyAnimator)
        _currencyAnimator->AnimateCollected(ScreenPosition(), 1, static_cast<CurrencyType>(_currencyType));
    Reset();
}

// Clearing _isActive first makes a repeated call do nothing, so an item is not despawned twice.
// With no pool service the object is merely switched off.
void CollectedObject::Reset() {
    if (!_isActive) return;
    _isActive = false;
    _isAvailableToCollect = false;
    _isCollected = false;
    if (ObjectPool* pool = world().services().TryResolve<ObjectPool>())
        pool->Despawn(gameObject());
    else
        gameObject().SetActive(false);
}

void CollectedObject::OnLevelLoaded() {
    if (!gameObject().activeInHierarchy()) return;  // resting in its pool
    // With no current level the check below fails and the item goes back too.
    const LevelFacade* current = LevelFacade::Instance.get();
    if (current && _level.get() == current) return;
    // Out of its pool in a level that is gone: back it goes, landed or not.
    _isActive = true;
    Reset();
}

// The 1080 by 1920 size applies only without a UI system; with no camera either, the result is the
// centre, (540, 960).
Vec3 CollectedObject::ScreenPosition() const {
    Vec2 screen{1080, 1920};
    if (const auto* ui = world().services().TryResolve<UiSystem>()) screen = ui->screenSize();
    if (const Camera* camera = Camera::Main(world()))
        return camera->WorldToScreenPoint(transform().position(), screen);
    return {screen.x * 0.5f, screen.y * 0.5f, 0};
}

}  // namespace zb
