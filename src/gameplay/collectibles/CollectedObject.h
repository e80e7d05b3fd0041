#pragma once
#include <cstdint>
#include <string>

#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "src/gameplay/GameLayers.h"
#include "src/save/CurrencyType.h"

namespace zb {

class AudioSourceManager;
class CurrencyAnimator;
class GameSaveManager;
class LevelFacade;
class Rigidbody;
class UIFacade;

/// A coin, gem or chest key lying on a stage or thrown out of a box or the gold enemy. It becomes
/// collectable once it has touched the ground; the hero then collects it by running into its
/// trigger: the amount is credited at once and an icon flies to the currency bar. Items live in
/// named pools and go back to them when collected or when a level loads.
class CollectedObject : public Component {
public:
    /// Currency value that marks a chest key (beside Soft and Hard).
    static constexpr int KeyCurrency = 2;

    void Construct(GameSaveManager* gameSaveManager, UIFacade* uiFacade,
                   AudioSourceManager* audioSourceManager, CurrencyAnimator* currencyAnimator);
    void Inject(const Container& container) override;
    /// SetPoolName, then the creation step (subscribes to LevelLoaded).
    void Awake() override;
    /// Taken out of its pool: remembers the level it went into play in.
    void OnEnable() override;
    /// Landing: a first contact with a layer of _activeOnCollisionMask makes it collectable.
    void OnCollisionEnter(const Collision& collision) override;
    /// Collecting: a collider of _playerMask entering the trigger once it has landed.
    void OnTriggerEnter(Collider& other) override;

    /// In play (thrown or lying): goes back to its pool on Reset.
    bool IsActive() const { return _isActive; }
    void IsActive(bool active) { _isActive = active; }
    bool isAvailableToCollect() const { return _isAvailableToCollect; }
    /// Back to the pool named poolName, when active.
    void Reset();

    uint32_t _playerMask = GameLayers::Mask(GameLayers::Hero);
    uint32_t _activeOnCollisionMask = GameLayers::Mask(GameLayers::Ground);
    int _currencyType = 0;  ///< CurrencyType value, or KeyCurrency
    int32_t _amount = 1;
    Ref<Rigidbody> _rigidbody;
    std::string poolName;

protected:
    virtual void SetPoolName() = 0;
    virtual void OnCreate();

private:
    void Collect();
    /// Items of an earlier level go back; those the level now loaded laid out (its stage keys)
    /// stay, even if they landed while the curtains were still opening.
    void OnLevelLoaded();
    /// Where the item shows on screen, in pixels (the screen centre without a camera).
    Vec3 ScreenPosition() const;

    GameSaveManager* _gameSaveManager = nullptr;
    UIFacade* _uiFacade = nullptr;
    AudioSourceManager* _audioSourceManager = nullptr;
    CurrencyAnimator* _currencyAnimator = nullptr;
    bool _isActive = false;
    bool _isAvailableToCollect = false;
    bool _isCollected = false;
    Ref<LevelFacade> _level;
};

}  // namespace zb
