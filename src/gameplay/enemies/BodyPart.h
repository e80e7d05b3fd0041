#pragma once
#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "src/gameplay/enemies/BodyPartType.h"
#include "src/gameplay/enemies/CameraEffectsSeam.h"
#include "src/gameplay/enemies/TrackedSeam.h"

namespace zb {

class AudioSourceManager;
class BodyPartController;
class Highlight;
class RagdollCollider;

/// One breakable limb of an enemy (head, torso, an arm or a leg, each possibly of several
/// segments): takes impact damage, flashes on every hit, and when its health goes below zero
/// shakes the camera (a head also starts the slow motion) and counts toward the enemy's death.
class BodyPart : public Component {
public:
    static constexpr float FlashDuration = 0.5f;  ///< scaled s

    /// Builds the separated-limb effect on `root` (a SeparatedPart and its particles; anything else
    /// the character data likes, such as a loose copy of the limb).
    using SeparatedPartTemplate = std::function<void(GameObject& root, BodyPart& limb)>;

    zb::BodyPartType BodyPartType = zb::BodyPartType::Body;
    float MaxHealth = 0;
    float CurrentHealth = 0;

    void Construct(CameraEffectsSeam* cameraController, zb::AudioSourceManager* audioSourceManager);
    void Inject(const Container& container) override;
    /// Character data: the visible model (with the models of the limb's further segments, which
    /// flash and come off with it), the limb's colliders and the separation effect.
    void Setup(zb::BodyPartType type, GameObject& model, std::vector<GameObject*> segmentModels,
               std::vector<RagdollCollider*> ragdollColliders, SeparatedPartTemplate separatedPart);

    zb::BodyPartController* BodyPartController() const { return _bodyPartController.get(); }
    void BodyPartController(zb::BodyPartController* controller);
    Transform* BPTransform() const;
    void BPTransform(Transform* reference);
    GameObject* model() const { return _model.get(); }
    const std::vector<Ref<GameObject>>& segmentModels() const { return _segmentModels; }
    const std::vector<Ref<RagdollCollider>>& ragdollColliders() const { return _ragdollColliders; }
    Highlight* highlightEffect() const { return _highlightEffect.get(); }
    bool highlighted() const;
    /// Whether DestroyBodyPart has run.
    bool separated() const { return _separated; }

    /// An impact of `value` health (ignored while the enemy is dead or the damage window shut).
    void ApplyDamage(float value);
    /// The visible separation: the effect plays, the model hides, the colliders switch off.
    void DestroyBodyPart();

    /// Fetches the highlight and points the limb's colliders at itself, the first time.
    void OnEnable() override;

private:
    Routine FlashRoutine();
    void SetHighlighted(bool on);

    TrackedSeam<CameraEffectsSeam> _cameraController;
    zb::AudioSourceManager* _audioSourceManager = nullptr;
    Ref<zb::BodyPartController> _bodyPartController;
    Ref<GameObject> _BPTransform;
    SeparatedPartTemplate _separatedPart;
    Ref<GameObject> _model;
    std::vector<Ref<GameObject>> _segmentModels;
    std::vector<Ref<RagdollCollider>> _ragdollColliders;
    Ref<Highlight> _highlightEffect;
    std::vector<Ref<Highlight>> _segmentHighlights;
    bool _activated = false;
    bool _separated = false;
};

}  // namespace zb
