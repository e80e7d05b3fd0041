/*
 * Switches the animated body between idle, fight, hanging and victory states, and shows or hides
 * its skin parts, mostly in answer to level events. Awake finds the animator and hides the parts,
 * and Start subscribes to the events. State changes all go through ChangeAnimationState, which
 * remembers the last name asked for.
 */
#include "src/gameplay/player/PlayerAnimController.h"

#include "engine/anim/Animator.h"
#include "engine/random/Random.h"
#include "engine/scene/GameObject.h"
#include "src/core/EventManager.h"

namespace zb {

void PlayerAnimController::SetSkinParts(std::vector<Ref<GameObject>> bodyForms,
                                        std::vector<Ref<GameObject>> hats, Ref<GameObject> weaponL,
                                        Ref<GameObject> weaponR) {
    _bodyForms = std::move(bodyForms);
    _hats = std::move(hats);
    _weaponL = weaponL;
    _weaponR = weaponR;
}

void PlayerAnimController::Awake() {
    _animator = gameObject().GetComponent<Animator>();
    // Only parts handed over through SetSkinParts before this point get hidden here; later ones
    // keep their own state until an event switches them.
    DisableAnimBodyParts();
}

void PlayerAnimController::Start() {
    EventManager::Subscribe(EventName::LevelLoaded, this, &PlayerAnimController::StartIdleAnim);
    EventManager::Subscribe(EventName::LevelStart, this, &PlayerAnimController::DisableAnimBodyParts);
    EventManager::Subscribe(EventName::LevelStart, this, &PlayerAnimController::SetFightPose);
    EventManager::Subscribe(EventName::LevelComplete, this, &PlayerAnimController::RandomVictoryAnim);
    EventManager::Subscribe(EventName::LevelComplete, this, &PlayerAnimController::EnableAnimBodyParts);
}

void PlayerAnimController::SetPartsActive(bool active) {
    for (auto& part : _bodyForms)
        if (part) part->SetActive(active);
    for (auto& part : _hats)
        if (part) part->SetActive(active);
    if (_weaponL) _weaponL->SetActive(active);
    if (_weaponR) _weaponR->SetActive(active);
}

void PlayerAnimController::EnableAnimBodyParts() {
    SetPartsActive(true);
}
void PlayerAnimController::DisableAnimBodyParts() {
    SetPartsActive(false);
}

void PlayerAnimController::StartDescent() {
    if (_animator) _animator->SetEnabled(true);
    ChangeAnimationState(HANGING);
}

void PlayerAnimController::SetFightPose() {
    ChangeAnimationState(TPOSE);
}

void PlayerAnimController::StartIdleAnim() {
    ChangeAnimationState(IDLE);
}

void PlayerAnimController::RandomVictoryAnim() {
    // Enabled before the state change, because that call returns early when the picked dance is
    // already current and would not wake the animator.
    if (_animator) _animator->SetEnabled(true);
    ChangeAnimationState(VictoryDance::Pick(random()));
}

void PlayerAnimController::ChangeAnimationState(const std::string& newState) {
    // The name starts empty, so the first request for a named state goes through; repeating it
    // does not restart the clip.
    if (newState == _currentState) return;
    if (_animator) _animator->Play(newState);
    _currentState = newState;
}

}  // namespace zb
