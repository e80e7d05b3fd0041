#pragma once
#include <memory>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "src/gameplay/enemies/EnemyType.h"
#include "src/gameplay/enemies/PlayerTargetSeam.h"
#include "src/gameplay/enemies/TrackedSeam.h"

namespace zb {

class AudioSourceManager;
class BodyPartController;
class ConfigurableJoint;
class ConstantForce;
class EnemyAnimController;
class EnemyController;
class IMovable;
class Rigidbody;

/// The hub of one enemy: its other components, its hip and the references a stage hands it right
/// after spawning (the hero, the hero's skins, the level's content parent).
class EnemyFacade : public Component {
public:
    /// The character's wiring, set once when the enemy is built.
    struct Parts {
        zb::EnemyController* enemyController = nullptr;
        zb::BodyPartController* bodyPartController = nullptr;
        zb::EnemyAnimController* enemyAnimController = nullptr;
        Color baseColor = Color::White();
        GameObject* attackFX = nullptr;  ///< shown by the big enemy's slam, hidden at death; may be empty
        Transform* hipTransform = nullptr;
        Rigidbody* hipRigidbody = nullptr;
        ConfigurableJoint* hipJoint = nullptr;  ///< its target rotation turns the body
        GameObject* targetArrow = nullptr;      ///< followed by the off-screen indicator
        zb::ConstantForce* hipForce = nullptr;  ///< holds the ragdoll upright
    };

    void Construct(zb::AudioSourceManager* audioSourceManager);
    void Inject(const Container& container) override;
    void SetParts(const Parts& parts);

    zb::AudioSourceManager* AudioSourceManager() const { return _audioSourceManager; }
    const Color& BaseColor() const { return _baseColor; }
    GameObject* AttackFX() const { return _attackFX.get(); }
    Transform* HipTransform() const;
    Rigidbody* HipRigidbody() const { return _hipRigidbody.get(); }
    /// Empty once death has removed it.
    ConfigurableJoint* HipJoint() const { return _hipJoint.get(); }
    GameObject* TargetArrow() const { return _targetArrow.get(); }
    zb::ConstantForce* HipForce() const { return _hipForce.get(); }

    GameObject* ContentParent() const { return _contentParent.get(); }
    void ContentParent(GameObject* parent) { _contentParent = parent; }
    /// The hero; empty until the stage sets it (or once the hero is destroyed).
    PlayerTargetSeam* PlayerController() const { return _playerController.get(); }
    void PlayerController(PlayerTargetSeam* player) { _playerController = player; }
    /// The hero's skin controller (read by the attacks of the later kinds).
    Component* PlayerSkinController() const { return _playerSkinController.get(); }
    void PlayerSkinController(Component* skins) { _playerSkinController = skins; }

    /// Whether the enemy still lives (its damage owner's flag).
    bool IsAlive() const;
    void StartWalkAnim();
    void StartAttackAnim(EnemyType type);
    void StartDeadAnim();
    void ChangeMovingBehaviors(std::unique_ptr<IMovable> movable);

private:
    zb::AudioSourceManager* _audioSourceManager = nullptr;
    Ref<zb::EnemyController> _enemyController;
    Ref<zb::BodyPartController> _bodyPartController;
    Ref<zb::EnemyAnimController> _enemyAnimController;
    Ref<GameObject> _contentParent;
    TrackedSeam<PlayerTargetSeam> _playerController;
    Ref<Component> _playerSkinController;
    Color _baseColor = Color::White();
    Ref<GameObject> _attackFX;
    Ref<GameObject> _hipTransform;
    Ref<Rigidbody> _hipRigidbody;
    Ref<ConfigurableJoint> _hipJoint;
    Ref<GameObject> _targetArrow;
    Ref<zb::ConstantForce> _hipForce;
};

}  // namespace zb
