#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vec3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "src/gameplay/GameLayers.h"

namespace zb {

class Animator;
class Collider;
class GameSaveManager;
class Material;
class MeshRenderer;
class ParticleSystem;
class UIFacade;

/// The big golden humanoid at the end of some levels. When the hero walks into it the finale
/// starts once: the hero stops obeying the joystick, the cut-scene object wakes and the tap
/// mini-game opens. When the mini-game is over it bursts into the coins the player earned.
class EnemyGold : public Component {
public:
    /// Its idle animation state.
    static constexpr const char* JOKING = "EnemyGoldJoking";
    /// The pool the shower's coins come from.
    static constexpr const char* CoinPool = "CoinPrefabs";
    /// Coins start this far (m) above the gold enemy's position.
    static constexpr float CoinDropHeight = 2.0f;

    void Construct(GameSaveManager* gameSaveManager, UIFacade* uIFacade);
    void Inject(const Container& container) override;
    /// The first activation plays the idle state and the creature effect.
    void OnEnable() override;
    /// A hero collider starts the finale; anything else is ignored.
    void OnTriggerEnter(Collider& other) override;

    /// Plays `newState` unless it is already the current one.
    void ChangeAnimationState(const std::string& newState);
    /// Starts the coin shower: the death look, then `count` coins thrown out over SpawnTime
    /// seconds of game time, one every SpawnTime / count seconds.
    void DropCoins(int count);
    /// back·U(0, MaxBackForce) + forward·U(0, MaxForwardForce) + left·U(0, MaxLeftForce) +
    /// right·U(0, MaxRightForce) + up·U(MinUpForce, MaxUpForce), in world axes.
    Vec3 GetRandomVector3(float MaxBackForce, float MaxForwardForce, float MaxLeftForce, float MaxRightForce,
                          float MinUpForce, float MaxUpForce);
    /// Every model in _allModels takes _deathMaterial.
    void SwapMaterials();

    bool finaleStarted() const { return _finaleStarted; }
    /// Coins the running (or last) shower has thrown so far.
    int coinsReleased() const { return _coinsReleased; }

    // --- Set by the builder ---
    Ref<Animator> _animator;
    std::string _currentState;
    uint32_t _playerMask = GameLayers::Mask(GameLayers::Hero);
    Ref<ParticleSystem> _creatureFX;     ///< optional
    Ref<GameObject> _timelineEnemyGold;  ///< the finale cut-scene, inactive until the hero arrives
    Ref<GameObject> _aimFX;              ///< the marker above it
    Ref<Collider> _trigger;              ///< the volume the hero walks into
    std::shared_ptr<Material> _deathMaterial;
    std::vector<Ref<MeshRenderer>> _allModels;
    float SpawnTime = 1.0f;  ///< scaled seconds over which the coins leave

private:
    Routine CoinShower(int count);
    void ReleaseCoin();

    UIFacade* _uIFacade = nullptr;
    bool _wokenOnce = false;
    bool _finaleStarted = false;
    int _coinsReleased = 0;
    bool _missingPoolReported = false;
};

}  // namespace zb
