/*
 * Tracks the health of one enemy limb and carries out its break. Setup supplies the model,
 * segments and colliders, and the first OnEnable links them, so Setup has to come first.
 * ApplyDamage then asks the controller whether the hit counts, lowers the health, and on a break
 * plays the feedback, may shed the limb and lets the controller check for death. DestroyBodyPart
 * does the visible separation and can also be called directly.
 */
#include "src/gameplay/enemies/BodyPart.h"

#include "engine/inject/Container.h"
#include "engine/physics/Collider.h"
#include "engine/render/Highlight.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "src/feedback/AudioSourceManager.h"
#include "src/gameplay/enemies/BodyPartController.h"
#include "src/gameplay/enemies/EnemyFacade.h"
#include "src/gameplay/enemies/RagdollCollider.h"
#include "src/gameplay/enemies/SeparatedPart.h"

namespace zb {

void BodyPart::Construct(CameraEffectsSeam* cameraController, zb::AudioSourceManager* audioSourceManager) {
    _cameraController = cameraController;
    _audioSourceManager = audioSourceManager;
}

void BodyPart::Inject(const Container& container) {
    // Either service may be missing, so both are tested wherever they are used.
    Construct(container.TryResolve<CameraEffectsSeam>(), container.TryResolve<zb::AudioSourceManager>());
}

// Only stores references. The highlights are fetched and the colliders linked in OnEnable.
void BodyPart::Setup(zb::BodyPartType type, GameObject& model, std::vector<GameObject*> segmentModels,
                     std::vector<RagdollCollider*> ragdollColliders, SeparatedPartTemplate separatedPart) {
    BodyPartType = type;
    _model = model;
    _segmentModels.assign(segmentModels.begin(), segmentModels.end());
    _ragdollColliders.assign(ragdollColliders.begin(), ragdollColliders.end());
    _separatedPart = std::move(separatedPart);
}

void BodyPart::BodyPartController(zb::BodyPartController* controller) {
    _bodyPartController = controller;
}

// Null when no reference was set or its object is gone; DestroyBodyPart then falls back to this
// component's own position.
Transform* BodyPart::BPTransform() const {
    return _BPTransform ? &_BPTransform->transform() : nullptr;
}

void BodyPart::BPTransform(Transform* reference) {
    _BPTransform = reference ? &reference->gameObject() : nullptr;
}

void BodyPart::OnEnable() {
    // A limb can be enabled again later, and repeating the setup would add every segment highlight
    // to the list a second time.
    if (_activated) return;
    _activated = true;
    if (GameObject* model = _model.get()) _highlightEffect = model->GetComponent<Highlight>();
    for (const Ref<GameObject>& segment : _segmentModels)
        if (segment)
            if (Highlight* h = segment->GetComponent<Highlight>()) _segmentHighlights.emplace_back(h);
    // The back reference lets a collider find the limb it belongs to.
    for (const Ref<RagdollCollider>& collider : _ragdollColliders)
        if (collider) collider->BodyPart = this;
}

void BodyPart::ApplyDamage(float value) {
    zb::BodyPartController* controller = _bodyPartController.get();
    // A limb without a controller takes no damage at all.
    if (!controller || !controller->IsAlive() || !controller->IsEnableApplyDamage()) return;
    CurrentHealth -= value;
    // Started before the health test, so the breaking hit flashes too.
    if (_highlightEffect) StartRoutine(FlashRoutine());
    // Exactly zero still holds.
    if (!(CurrentHealth < 0)) {
        if (_audioSourceManager) _audioSourceManager->PlayerHit();
        return;
    }
    CameraEffectsSeam* camera = _cameraController.get();
    if (camera) camera->CameraShake();
    // The head differs from other limbs in two ways: it adds the camera zoom and plays the
    // slow-motion variant of the kill sound.
    if (BodyPartType != zb::BodyPartType::Head) {
        if (_audioSourceManager) _audioSourceManager->PlayerKillEnemy();
    } else {
        if (camera) camera->StartCameraZoom();
        if (_audioSourceManager) _audioSourceManager->PlayerKillEnemyWithSlowMo();
    }
    // Our enemies shed a broken limb so the kill reads at a glance (before the death material,
    // so the piece keeps its colour).
    if (controller->separateLimbOnBreak && !_separated) DestroyBodyPart();
    controller->CheckForDead();
}

Routine BodyPart::FlashRoutine() {
    SetHighlighted(true);
    co_await Wait(FlashDuration);
    SetHighlighted(false);
}

// The main model and the further segments have separate highlights, so both are switched to keep
// the limb flashing as one.
void BodyPart::SetHighlighted(bool on) {
    if (Highlight* h = _highlightEffect.get()) h->SetHighlighted(on);
    for (const Ref<Highlight>& h : _segmentHighlights)
        if (h) h->SetHighlighted(on);
}

bool BodyPart::highlighted() const {
    return _highlightEffect && _highlightEffect->highlighted();
}

void BodyPart::DestroyBodyPart() {
    // Set even when there is no effect template or model, because the limb is hidden and its
    // colliders disabled in any case.
    _separated = true;
    GameObject* model = _model.get();
    zb::BodyPartController* controller = _bodyPartController.get();
    if (_separatedPart && model) {
        // The reference position plus the model's local offset, added without rotation: (1, 2, 0)
        // and (0, 0.5, 0) give (1, 2.5, 0).
        const Vec3 origin = (BPTransform() ? BPTransform()->position() : transform().position()) +
                            model->transform().localPosition;
        const Vec3 scale = model->transform().localScale;
        GameObject& effect = scene().Instantiate(
            "SeparatedPart",
            [&](GameObject& root) {
                root.transform().SetPosition(origin);
                root.transform().localScale = scale;
                // Gets the limb while its model is still shown, so the template can copy from it;
                // hiding comes further down.
                _separatedPart(root, *this);
            },
            &transform());
        // A template that adds no SeparatedPart still gets its object, but no colour or particles
        // are set off here.
        if (auto* part = effect.GetComponent<SeparatedPart>()) {
            EnemyFacade* facade = controller ? controller->Facade() : nullptr;
            // Without a facade to ask for the enemy's colour, the particles are white.
            part->SetParticleColor(facade ? facade->BaseColor() : Color::White());
            part->PlayExplosionParticle();
            part->PlayFlowingParticle();
        }
    }
    // Not limited to arms: losing any limb hides the weapon.
    if (controller && controller->Weapon()) controller->Weapon()->SetActive(false);
    if (model) model->SetActive(false);
    for (const Ref<GameObject>& segment : _segmentModels)
        if (segment) segment->SetActive(false);
    // Stops the hidden limb from colliding. Colliders already gone are skipped.
    for (const Ref<RagdollCollider>& collider : _ragdollColliders)
        if (collider && collider->Collider()) collider->Collider()->SetEnabled(false);
}

}  // namespace zb
