/*
 * Hands an enemy's limbs their health, decides when damage may land, and turns a count of broken
 * limbs into one death sequence. Inject and SetParts fill in the references, the first OnEnable
 * passes them on to the limbs, and Update then opens and closes the damage flag from touch input.
 * CheckForDead counts breaks down and calls EnemyDead, which pays the reward, limps the ragdoll
 * and leaves the removal to a timed routine. Services and parts can be absent, so each step tests
 * what it needs.
 */
#include "src/gameplay/enemies/BodyPartController.h"

#include <string>

#include "engine/inject/Container.h"
#include "engine/input/Input.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/ConstantForce.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "src/core/EventManager.h"
#include "src/feedback/VibrationService.h"
#include "src/gameplay/enemies/BodyPart.h"
#include "src/gameplay/enemies/EnemyFacade.h"
#include "src/gameplay/enemies/PointsText.h"
#include "src/save/GameSaveManager.h"

namespace zb {

void BodyPartController::Construct(GameSaveManager* gameSaveManager) {
    _gameSaveManager = gameSaveManager;
}

void BodyPartController::Inject(const Container& container) {
    Construct(container.TryResolve<GameSaveManager>());
    _killCombo = container.TryResolve<KillComboSeam>();
}

// Has to run before the first OnEnable, which walks _bodyParts once; limbs wired later would get
// no controller, reference point or health from here.
void BodyPartController::SetParts(const Parts& parts) {
    _facade = parts.facade;
    _bodyParts.assign(parts.bodyParts.begin(), parts.bodyParts.end());
    _allModels.assign(parts.allModels.begin(), parts.allModels.end());
    _deathMaterial = parts.deathMaterial;
    _pointsText = parts.pointsText;
    _BPInstance = parts.bpInstance ? &parts.bpInstance->gameObject() : nullptr;
    _weapon = parts.weapon;
}

void BodyPartController::Awake() {
    _input = world().services().TryResolve<Input>();
}

void BodyPartController::OnEnable() {
    // Waking the enemy again must not refill limbs that are already damaged.
    if (_limbsInitialized) return;
    _limbsInitialized = true;
    // The very first level lets every limb break, the torso too.
    const bool firstLevel = _gameSaveManager && _gameSaveManager->GameSaveData.OverallLevel == 0;
    Transform* reference = _BPInstance ? &_BPInstance->transform() : nullptr;
    for (const Ref<BodyPart>& ref : _bodyParts) {
        BodyPart* limb = ref.get();
        if (!limb) continue;
        limb->BodyPartController(this);
        limb->BPTransform(reference);
        // Only CurrentHealth is set here, and MaxHealth keeps the limb's own value. With the
        // defaults a head starts at 100 instead of 75, and the torso at 100 instead of infinity.
        // Without a save manager the per-part values below apply.
        if (firstLevel) {
            limb->CurrentHealth = _firstLevelHealth;
            continue;
        }
        float health;
        switch (limb->BodyPartType) {
            case BodyPartType::Head:
                health = _headMaxHealth;
                break;
            case BodyPartType::Body:
                health = _bodyMaxHealth;
                break;
            case BodyPartType::LeftLeg:
            case BodyPartType::RightLeg:
                health = _legMaxHealth;
                break;
            case BodyPartType::LeftArm:
            case BodyPartType::RightArm:
                health = _armMaxHealth;
                break;
            default:
                // A limb of another type keeps its own health but has already received its
                // controller and reference point.
                continue;
        }
        limb->MaxHealth = health;
        limb->CurrentHealth = health;
    }
}

void BodyPartController::Update() {
    if (!_input) return;
    if (_input->touchDown()) _isEnableApplyDamage = true;
    // Reopens the window when an older release closes it during a new hold: release at 0 s, press
    // at 0.5 s, closed at 1 s, open again on the next frame still held.
    if (_input->touchHeld() && !_isEnableApplyDamage) _isEnableApplyDamage = true;
    // A new press does not cancel the delay: it may switch damage off for one frame mid-hold.
    if (_input->touchUp()) StartRoutine(DisableDamageAfter(DamageWindowAfterRelease));
}

Routine BodyPartController::DisableDamageAfter(float seconds) {
    co_await Wait(seconds);
    _isEnableApplyDamage = false;
}

// Compares the count before lowering it. Starting from 2, the first break leaves 1 and the second
// kills; later breaks go to 0 and below and can't match again.
void BodyPartController::CheckForDead() {
    if (_bodyPartCountForDead-- == 1) EnemyDead();
}

void BodyPartController::EnemyDead() {
    if (!_isAlive) return;
    VibrationService::EnemyDead();
    EnemyFacade* facade = _facade.get();
    if (facade) {
        facade->StartDeadAnim();
        if (GameObject* arrow = facade->TargetArrow()) arrow->SetActive(false);
        if (GameObject* fx = facade->AttackFX()) fx->SetActive(false);
    }
    // From here a repeated call stops at the guard above, so combo and currency are granted once.
    _isAlive = false;
    if (facade && facade->HipForce()) facade->HipForce()->SetEnabled(false);
    if (KillComboSeam* combo = _killCombo.get()) combo->MakeCombo();
    if (_gameSaveManager) _gameSaveManager->AddCurrency(CurrencyType::Soft, _pointsForDestroyBodyPart);

    // The object's own position stands in when there is no hip joint. The joint's position is read
    // before the joint is destroyed.
    Vec3 hip = transform().position();
    if (facade && facade->HipJoint()) {
        hip = facade->HipJoint()->transform().position();
        scene().Destroy(*facade->HipJoint());  // the ragdoll goes limp
    }
    for (const Ref<MeshRenderer>& renderer : _allModels)
        if (renderer && _deathMaterial) renderer->SetSharedMaterial(_deathMaterial);

    if (PointsText* text = _pointsText.get()) {
        // Hidden and shown again so its number appears anew.
        text->gameObject().SetActive(false);
        text->points = _pointsForDestroyBodyPart;
        // A hip at height 1 puts the text at height 3.
        text->transform().SetPosition(hip + Vec3{0, PointsTextHeight, 0});
        text->gameObject().SetActive(true);
    }
    StartRoutine(DestroyAfterDeath());
}

Routine BodyPartController::DestroyAfterDeath() {
    co_await Wait(DestroyDelay);
    scene().Destroy(gameObject());
    EventManager::Raise(EventName::EnemyDeath);
}

}  // namespace zb
