#pragma once
#include <vector>

#include "engine/math/Vec3.h"
#include "engine/physics/RaycastHit.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "src/gameplay/enemies/PlayerTargetSeam.h"
#include "src/gameplay/world/ZiplineRiderSeam.h"
#include "src/save/UpgradeData.h"

namespace zb {

class AudioSourceManager;
class ConfigurableJoint;
class ConstantForce;
class GameStateManager;
class Input;
class Joystick;
class ParticleSystem;
class PhysicsWorld;
class PlayerAnimController;
class PlayerHealthSeam;
class Prefs;
class Rigidbody;
class UIFacade;

/// The one component that moves the hero. While a finger is down the hip is lifted above the
/// walkable surface and pushed toward the joystick; the hip joint turns the body to face that
/// way so limbs and weapon swing into enemies. Between stages it carries the hero along a
/// zipline (physical body hidden and kinematic, the animated body hanging). It also applies the
/// upgrade levels at level start, reacts to the level's end and walks the hero up to the gold
/// enemy. A fresh controller comes with every level.
class PlayerController : public Component, public ZiplineRiderSeam, public PlayerTargetSeam {
public:
    static constexpr const char* SurfaceTag = "SurfaceToMove";
    static constexpr const char* DeathTriggerTag = "DeathTrigger";
    static constexpr float SurfaceRayLength = 5.0f;  ///< m, straight down from the hip
    static constexpr float HipRaiseHeight = 1.5f;    ///< m above the surface hit
    static constexpr float HipRaiseSeconds = 0.2f;
    static constexpr float RopeDrop = 1.0f;  ///< m the hip hangs below the rope's start
    static constexpr float RopeCatchSeconds = 0.2f;
    static constexpr float TurnToRopeEndSeconds = 1.0f;
    static constexpr int FallDamage = 100;
    /// m above the kill zone under the stages. A hero this close to it has left the platforms
    /// (past walls or not) and fails, whatever the remote switch says; with the switch on, being
    /// over the kill zone at any height is enough.
    static constexpr float FallenHeight = 4.0f;
    static constexpr float GoldApproachSeconds = 3.0f;  ///< scaled
    /// The gold enemy the finishing approach walks up to (the single object of that name).
    static constexpr const char* EnemyGoldName = "EnemyGold";
    /// Where the camera looks while a shop shows the hero.
    static constexpr Vec3 ShopLookAtPoint{0.0f, 0.8f, 0.0f};

    void Construct(GameStateManager* gameStateManager, UIFacade* uIFacade,
                   AudioSourceManager* audioSourceManager);
    void Inject(const Container& container) override;

    // --- Level data, set by the builder before the object wakes ---
    Ref<Rigidbody> _hipRigidbody;
    Ref<zb::ConfigurableJoint> _hipJoint;
    Ref<zb::ConstantForce> _constantForce;
    Ref<PlayerAnimController> _playerAnimController;
    float _moveSpeed = 15.0f;
    float _moveAcceleration = 15.0f;
    /// Shown with the physical body: visible while fighting, hidden while riding and after winning.
    std::vector<Ref<GameObject>> _activatedObjects;
    float _slidingTime = 5.0f;
    Ref<ParticleSystem> _spark;
    /// The scripted finish against the gold enemy; activated by MoveToEnemyGold.
    Ref<GameObject> _timelinePlayer;
    UpgradeData upgradeHpData, upgradeSpeedData, upgradeAttackData;
    /// Damage multiplier of the hero's hits (the enemies' limbs read it); set at level start.
    float attackRate = 0.0f;

    /// The hip's transform and the point that follows it (the camera looks at it).
    void SetHipTransform(Transform& hip) { _hipTransform = &hip.gameObject(); }
    void SetLookAtPoint(Transform& point) { _lookAtPoint = &point.gameObject(); }
    /// The animated body's hip bone: the animated body is kept with it under the physical hip.
    void SetAnimatedHip(Transform& bone) { _animatedHip = &bone.gameObject(); }
    Transform* HipTransform() const { return _hipTransform ? &_hipTransform->transform() : nullptr; }
    Transform* LookAtPoint() const { return _lookAtPoint ? &_lookAtPoint->transform() : nullptr; }
    /// The health component on this object; nullptr when there is none.
    PlayerHealthSeam* PlayerHealthController() const;

    // --- Upgrade levels, kept in the preferences ---
    int hpLevel() const;
    void SetHpLevel(int value);
    int attackLevel() const;
    void SetAttackLevel(int value);
    int speedLevel() const;
    void SetSpeedLevel(int value);
    /// Speed percentage chosen by the player, 10 to 100.
    int speedRate() const;
    void SetSpeedRate(int value);

    // --- Zipline (called by the poles) ---
    void StartSlidingOnZipLine(const Vec3& startPoint, const Vec3& endPoint) override;
    void EndSlidingOnZipLine() override;

    /// Show / hide the physical body; hiding makes the hip kinematic and stands it on the surface.
    void EnablePhysicBodyParts();
    void DisablePhysicBodyParts();
    /// StartMiniGame: starts MoveToEnemyGold.
    void StartMove();
    /// Lifts the hip above the surface below it, then freezes its height.
    Routine RaiseHip();
    /// One physics step of movement toward the joystick direction.
    void HandleMove();
    Routine MoveToEnemyGold();

    // --- What enemies ask of the hero ---
    Transform* TargetHip() const override { return HipTransform(); }
    float TargetAttackRate() const override { return attackRate; }
    PlayerHealthSeam* TargetHealth() const override { return PlayerHealthController(); }

    // --- State, for the HUD, tools and tests ---
    bool isEnableFight() const { return _isEnableFight; }
    const Vec3& moveDirection() const { return _moveDirection; }
    float moveSpeed() const { return _moveSpeed; }
    float baseHipHigh() const { return _baseHipHigh; }
    Joystick* joystick() const;

    /// Measures the hip's height above the surface, stops the spark, places LookAtPoint and
    /// takes the joystick and the health component.
    void Awake() override;
    /// Subscribes to the level events.
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    void StopBody();
    void GoLimp();
    void ApplyUpgrades();
    bool CanFight() const;
    /// The primary touch's `edge` this frame, unless the touch belongs to the interface.
    bool GameTouch(bool (Input::*edge)() const) const;
    /// The nearest and the farthest "SurfaceToMove" hit below the hip within SurfaceRayLength.
    struct SurfaceHits {
        bool found = false;
        RaycastHit nearest, farthest;
    };
    SurfaceHits SurfaceHitsBelowHip();
    void SetHipKinematic(bool kinematic);
    void ClearHipConstraints();
    void ZeroHipVelocity();
    Prefs* prefs() const;
    PhysicsWorld* physics() const;

    GameStateManager* _gameStateManager = nullptr;
    UIFacade* _uIFacade = nullptr;
    AudioSourceManager* _audioSourceManager = nullptr;
    Ref<GameObject> _hipTransform;
    Ref<GameObject> _lookAtPoint;
    Ref<GameObject> _animatedHip;
    float _configuredMoveSpeed = 15.0f;  // _moveSpeed as the level data set it
    bool _isEnableFight = true;
    Vec3 _moveDirection{};
    Ref<Component> _joystick;  // the switchboard's stick; only its engine Joystick part is read
    float _baseHipHigh = 0.0f;
};

}  // namespace zb
