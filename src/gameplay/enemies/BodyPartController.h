#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "src/gameplay/enemies/KillComboSeam.h"
#include "src/gameplay/enemies/TrackedSeam.h"

namespace zb {

class BodyPart;
class EnemyFacade;
class GameSaveManager;
class Input;
class Material;
class MeshRenderer;
class PointsText;

/// The damage owner of one enemy: sets its limbs' health when it first wakes, opens the damage
/// window while the hero is steering, and runs the death sequence once (limp body, death
/// material, points, combo, and three seconds later the enemy's removal and EnemyDeath).
class BodyPartController : public Component {
public:
    static constexpr float DamageWindowAfterRelease = 1.0f;  ///< scaled s after the touch ends
    static constexpr float DestroyDelay = 3.0f;              ///< scaled s from death to EnemyDeath
    static constexpr float PointsTextHeight = 2.0f;          ///< m above the hip

    /// The character's wiring, set once when the enemy is built.
    struct Parts {
        EnemyFacade* facade = nullptr;
        std::vector<BodyPart*> bodyParts;
        std::vector<MeshRenderer*> allModels;
        std::shared_ptr<Material> deathMaterial;
        PointsText* pointsText = nullptr;  ///< on an object of its own, left inactive until death
        Transform* bpInstance = nullptr;   ///< the reference point every limb's separation uses
        GameObject* weapon = nullptr;      ///< may be empty
    };

    /// The combo counter comes through its own seam (KillComboSeam), not the switchboard.
    void Construct(GameSaveManager* gameSaveManager);
    void Inject(const Container& container) override;
    void SetParts(const Parts& parts);

    // Per-kind tuning (defaults as below; the enemy data sets its own).
    float _headMaxHealth = 75;
    float _legMaxHealth = 75;
    float _armMaxHealth = 75;
    int32_t _bodyPartCountForDead = 1;  ///< limb breaks left before death; counts down
    int32_t _pointsForDestroyBodyPart = 100;
    float _bodyMaxHealth = std::numeric_limits<float>::infinity();
    /// Every limb's health on the very first level, the torso's too.
    float _firstLevelHealth = 100;
    /// A broken limb comes off (its separation plays) the moment it breaks.
    bool separateLimbOnBreak = false;

    bool IsAlive() const { return _isAlive; }
    void IsAlive(bool alive) { _isAlive = alive; }
    bool IsEnableApplyDamage() const { return _isEnableApplyDamage; }
    void IsEnableApplyDamage(bool enable) { _isEnableApplyDamage = enable; }
    EnemyFacade* Facade() const { return _facade.get(); }
    GameObject* Weapon() const { return _weapon.get(); }
    const std::vector<Ref<BodyPart>>& bodyParts() const { return _bodyParts; }
    PointsText* pointsText() const { return _pointsText.get(); }

    /// The death sequence; runs once.
    void EnemyDead();
    /// One more broken limb; the last one needed kills.
    void CheckForDead();

    void Awake() override;
    /// The first time: gives every limb this controller, its reference point and its health.
    void OnEnable() override;
    /// The damage window.
    void Update() override;

private:
    Routine DisableDamageAfter(float seconds);
    Routine DestroyAfterDeath();

    GameSaveManager* _gameSaveManager = nullptr;
    TrackedSeam<KillComboSeam> _killCombo;
    const Input* _input = nullptr;
    Ref<EnemyFacade> _facade;
    std::vector<Ref<BodyPart>> _bodyParts;
    std::vector<Ref<MeshRenderer>> _allModels;
    std::shared_ptr<Material> _deathMaterial;
    Ref<PointsText> _pointsText;
    Ref<GameObject> _BPInstance;
    Ref<GameObject> _weapon;
    bool _isAlive = true;  // from creation, also while the enemy waits hidden
    bool _isEnableApplyDamage = false;
    bool _limbsInitialized = false;
};

}  // namespace zb
