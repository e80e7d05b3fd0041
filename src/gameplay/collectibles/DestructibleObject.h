#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Vec3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "src/gameplay/GameLayers.h"

namespace zb {

class AudioSourceManager;
class Collider;
class ParticleSystem;
class Rigidbody;

/// A prop that breaks when the hero hits it: the intact model gives way to a broken one whose
/// pieces fly apart and then vanish one after another. It never repairs within a level.
class DestructibleObject : public Component {
public:
    void Construct(AudioSourceManager* audioSourceManager);
    void Inject(const Container& container) override;
    /// Shows the intact model and hides the broken one.
    void Awake() override;

    /// Breaks it: the trigger off, the effect, the broken model in place of the intact one, every
    /// piece thrown apart; the pieces vanish later (on the shared routine runner).
    void Destroy();
    /// RandomVector3 from the world's random source.
    Vec3 GetRandomVector3(float maxBackForce, float maxForwardForce, float maxLeftForce, float maxRightForce,
                          float minUpForce, float maxUpForce);
    /// Waits _timeToDeactivateDestroyedPart, then hides the pieces in order, 0.1 to 0.2 s apart
    /// (scaled time). Safe on the shared runner: it stops once this prop is gone.
    Routine DisableDestroyedParts();

    uint32_t _whatCanDestroy = GameLayers::Mask(GameLayers::Hero);
    Ref<Collider> _destructionTrigger;  ///< switched off on breaking
    Ref<GameObject> _solid;             ///< the intact model
    Ref<GameObject> _destroyed;         ///< the broken model, holding the pieces
    Ref<ParticleSystem> _destructionEffect;
    float _timeToDeactivateDestroyedPart = 1.5f;
    std::vector<Ref<GameObject>> _destroyedParts;
    std::vector<Ref<Rigidbody>> _destroyedPartsRB;
    bool isDestroy = false;

protected:
    /// Runs `routine` on the shared runner, which outlives this prop (on this prop without one).
    void StartShared(Routine routine);

    AudioSourceManager* _audioSourceManager = nullptr;
};

}  // namespace zb
