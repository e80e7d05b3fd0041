/*
 * Handles two separate contacts with the pole: a trigger entry by an object carrying CopyLimb ends
 * the ride, and a collision with an object on the hero's layer breaks the pole. Awake looks up the
 * zipline, the highlight and the layer that the two handlers rely on. The landing trigger's
 * enabled state and isDestroy act as latches, so neither outcome repeats while they stay set.
 */
#include "src/gameplay/world/PoleEnd.h"

#include "engine/inject/Container.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/render/Highlight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "src/feedback/AudioSourceManager.h"
#include "src/gameplay/enemies/PointsText.h"
// CopyLimb.h uses the joint type inline.
#include "engine/physics/ConfigurableJoint.h"
#include "src/gameplay/player/CopyLimb.h"
#include "src/gameplay/world/StagesController.h"
#include "src/gameplay/world/Zipline.h"
#include "src/gameplay/world/ZiplineRiderSeam.h"
#include "src/save/GameSaveManager.h"

namespace zb {

void PoleEnd::Construct(GameSaveManager* gameSaveManager, AudioSourceManager* audioSourceManager) {
    _gameSaveManager = gameSaveManager;
    _audioSourceManager = audioSourceManager;
}

// OnCollisionEnter tests both pointers before use, so the pole still breaks without coins or sound
// when one is null.
void PoleEnd::Inject(const Container& container) {
    Construct(container.TryResolve<GameSaveManager>(), container.TryResolve<AudioSourceManager>());
}

void PoleEnd::Awake() {
    _zipline = gameObject().GetComponentInParent<zb::Zipline>();
    _highlight = gameObject().GetComponent<Highlight>();
    // The hero is the level's player controller; the stage sequencer holds it as level data.
    Component* player = nullptr;
    if (auto* controller = gameObject().GetComponentInParent<StagesController>())
        player = controller->PlayerController();
    // Fallback for a pole with no stage sequencer above it, or one that holds no hero. The cast
    // gives null when nothing suitable is found, which leaves the layer at -1.
    if (!player) player = dynamic_cast<Component*>(scene().FindObjectOfType<ZiplineRiderSeam>());
    _playerLayer = player ? player->gameObject().layer : -1;
}

void PoleEnd::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().GetComponent<CopyLimb>()) return;
    BoxCollider* trigger = _landingTrigger.get();
    // As at the start pole: one landing however many limbs arrive in the same step.
    if (!trigger || !trigger->enabled()) return;
    trigger->SetEnabled(false);
    if (_zipline) _zipline->EndSliding();
}

void PoleEnd::OnCollisionEnter(const Collision& collision) {
    if (!collision.gameObject || collision.gameObject->layer != _playerLayer || isDestroy) return;
    if (_gameSaveManager) _gameSaveManager->AddCurrency(CurrencyType::Soft, CoinsForDestruction);
    if (PointsText* text = _pointsText.get()) {
        GameObject& label = text->gameObject();
        // Switching the label off first makes the later SetActive(true) a real change even if it
        // was already showing, with its number and position set by then.
        label.SetActive(false);
        text->points = pointsForDestruction;
        label.transform().SetPosition(transform().position() + Vec3{0, 3, 0});
        label.SetActive(true);
    }
    if (_audioSourceManager) _audioSourceManager->PoleDestroy();
    if (_poleFull) _poleFull->SetActive(false);
    if (_poleDestroy) _poleDestroy->SetActive(true);
    isDestroy = true;
    StartRoutine(DamageEffect());
}

Routine PoleEnd::DamageEffect() {
    if (_highlight) _highlight->SetHighlighted(true);
    co_await Wait(DamageEffectSeconds);
    // Tested again because the highlight may have gone during the wait.
    if (_highlight) _highlight->SetHighlighted(false);
    for (const Ref<MeshRenderer>& r : _meshRenderer)
        if (r) r->SetSharedMaterial(_destroyMaterial);
}

}  // namespace zb
