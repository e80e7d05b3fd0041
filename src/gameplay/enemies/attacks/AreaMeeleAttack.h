#pragma once
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "src/gameplay/enemies/CameraEffectsSeam.h"
#include "src/gameplay/enemies/IAttack.h"
#include "src/gameplay/enemies/TrackedSeam.h"

namespace zb {

class AudioSourceManager;

/// The big enemy's ground slam. When the hero comes within attack distance it stops, winds up
/// for 2.1 s, slams (camera shake, sound) and hurts the hero only if the hero is still within
/// attack distance + 0.5 m and the enemy still lives; after a second it walks again. One slam
/// at a time, so a cycle takes 3.1 s. The hero dodges by leaving during the wind-up.
class AreaMeeleAttack : public Component, public IAttack {
public:
    static constexpr float WindUp = 2.1f;      ///< scaled s from the start to the slam
    static constexpr float Recovery = 1.0f;    ///< scaled s standing after the slam
    static constexpr float ExtraReach = 0.5f;  ///< m beyond attack distance the slam still hits

    void Construct(CameraEffectsSeam* cameraController, zb::AudioSourceManager* audioSourceManager);
    void Inject(const Container& container) override;

    void Init(EnemyFacade& facade, EnemyController& controller) override;
    void Attack() override;

    /// A slam is under way.
    bool isAttack() const { return _isAttack; }

private:
    Routine Slam();

    TrackedSeam<CameraEffectsSeam> _cameraController;
    zb::AudioSourceManager* _audioSourceManager = nullptr;
    Ref<EnemyFacade> _facade;
    Ref<EnemyController> _controller;
    RoutineHandle _slamRoutine;
    bool _isAttack = false;
};

}  // namespace zb
