#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "src/gameplay/VictoryDance.h"

namespace zb {

class Animator;

/// Drives the hero's animated body: picks the named state for each phase of a level and shows
/// the animated body's skin parts only while that body is the one on screen (rides, victory).
class PlayerAnimController : public Component {
public:
    static constexpr const char* IDLE = "Idle2";
    static constexpr const char* TPOSE = "TPose";
    static constexpr const char* DANCE_1 = VictoryDance::kDance1;
    static constexpr const char* DANCE_2 = VictoryDance::kDance2;
    static constexpr const char* DANCE_3 = VictoryDance::kDance3;
    static constexpr const char* HANGING = "HangingIdle";

    /// Level data: the animated body's skin-part objects.
    void SetSkinParts(std::vector<Ref<GameObject>> bodyForms, std::vector<Ref<GameObject>> hats,
                      Ref<GameObject> weaponL, Ref<GameObject> weaponR);

    void EnableAnimBodyParts();
    void DisableAnimBodyParts();
    /// Zipline ride starts: the animator is switched on and hangs.
    void StartDescent();
    void SetFightPose();
    void StartIdleAnim();
    void RandomVictoryAnim();
    /// Plays `newState` from its start unless it is already the current state.
    void ChangeAnimationState(const std::string& newState);

    const std::string& currentState() const { return _currentState; }
    Animator* animator() const { return _animator; }

    void Awake() override;
    void Start() override;

private:
    void SetPartsActive(bool active);

    std::vector<Ref<GameObject>> _bodyForms;
    std::vector<Ref<GameObject>> _hats;
    Ref<GameObject> _weaponL;
    Ref<GameObject> _weaponR;
    Animator* _animator = nullptr;
    std::string _currentState;
    bool _isRump = false;  // kept for the data layout; nothing reads it
};

}  // namespace zb
