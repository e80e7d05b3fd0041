#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "src/gameplay/enemies/IAttack.h"

namespace zb {

class AudioSourceManager;
class ParticleSystem;

/// The red enemy's punch: once the hero has stayed within attack distance for a full cooldown it
/// strikes (effect, attack animation, damage, sound), and again every cooldown while the hero
/// stays. Leaving range starts the wind-up over.
class BaseMeeleAttack : public Component, public IAttack {
public:
    void Construct(zb::AudioSourceManager* audioSourceManager);
    void Inject(const Container& container) override;
    /// Character data: the effect played at each strike (may be empty).
    void Setup(ParticleSystem* attackFX);

    void Init(EnemyFacade& facade, EnemyController& controller) override;
    void Attack() override;

    /// Scaled seconds the hero has been in range since the last strike.
    float timer() const { return _timer; }

private:
    zb::AudioSourceManager* _audioSourceManager = nullptr;
    Ref<EnemyFacade> _facade;
    Ref<EnemyController> _controller;
    float _timer = 0;
    Ref<ParticleSystem> _attackFX;
};

}  // namespace zb
