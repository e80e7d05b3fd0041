/*
 * Runs one zipline from hidden, through shown and ridden, to hidden again, passing each step on to
 * the stage controller and the hero. Awake finds those two, and Start then hides the pole and rope
 * until ActivateForSliding shows them and grows the rope. StartSliding hands the hero the ride's
 * two end points; EndSliding hides the rope, releases the hero and then has the controller
 * activate the enemy stage.
 */
#include "src/gameplay/world/Zipline.h"

#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/OffScreenIndicator.h"
#include "src/gameplay/world/PoleStart.h"
#include "src/gameplay/world/StagesController.h"

namespace zb {

void Zipline::Awake() {
    if (_poleStart)
        _poleStartTarget = _poleStart->gameObject().GetComponentInChildren<OffScreenIndicator>(true);
    zb::StagesController* controller = gameObject().GetComponentInParent<zb::StagesController>();
    if (!controller) controller = scene().FindObjectOfType<zb::StagesController>();
    _stagesController = controller;
    // The cast gives null when the controller's player does not implement the seam; the scene
    // search below then covers that case as well as a missing controller.
    ZiplineRiderSeam* rider =
        controller ? dynamic_cast<ZiplineRiderSeam*>(controller->PlayerController()) : nullptr;
    if (!rider) rider = scene().FindObjectOfType<ZiplineRiderSeam>();
    _playerController = rider;
}

void Zipline::Start() {
    if (_poleStartTarget) _poleStartTarget->SetEnabled(false);
    if (_poleStart) _poleStart->gameObject().SetActive(false);
    SetStartPoleCollider(false);
    if (_rope) _rope->SetActive(false);
}

void Zipline::SetStartPoleCollider(bool enabled) {
    if (!_poleStart) return;
    if (Collider* c = _poleStart->gameObject().GetComponent<Collider>()) c->SetEnabled(enabled);
}

void Zipline::ActivateForSliding() {
    if (_poleStartTarget) _poleStartTarget->SetEnabled(true);
    if (_poleStart) _poleStart->gameObject().SetActive(true);
    SetStartPoleCollider(true);
    // Without the rope or either anchor the start pole is still active and solid, but no rope is
    // drawn.
    if (!_rope || !_ropeStartPoint || !_ropeEndPoint) return;
    _rope->SetActive(true);
    const Vec3 from = _ropeStartPoint->transform().position();
    const Vec3 to = _ropeEndPoint->transform().position();
    Transform& rope = _rope->transform();
    rope.SetPosition(from);
    // The rope's length lies on negative local z, so the scale must be negative to point it at the
    // far anchor: a distance of 10 gives -5, which takes the model's -2 end to +10.
    rope.LookAt(to);
    // The rope model spans local z from 0 to -2, so this scale reaches the far anchor.
    if (auto* tweens = world().services().TryResolve<TweenManager>())
        tweens->ScaleZ(*_rope, -0.5f * Vec3::Distance(from, to), RopeGrowSeconds);
    else
        rope.localScale.z = -0.5f * Vec3::Distance(from, to);
}

void Zipline::DisableZipline() {
    if (_poleStartTarget) _poleStartTarget->SetEnabled(false);
    SetStartPoleCollider(false);
}

void Zipline::StartSliding() {
    // Told before the hero check, so the controller hears of the ride even when there is no hero
    // to carry.
    if (_stagesController) _stagesController->ActivatedCurrentZipline();
    if (!_playerController) {
        Log::Warning("Zipline '" + gameObject().name + "': no hero to carry");
        return;
    }
    const Vec3 start = _ropeStartPoint ? _ropeStartPoint->transform().position() : transform().position();
    // With no end point set, the ride starts and ends at the same position.
    const Vec3 end = _endSlidingPoint ? _endSlidingPoint->transform().position() : start;
    _playerController->StartSlidingOnZipLine(start, end);
}

void Zipline::EndSliding() {
    if (_rope) _rope->SetActive(false);
    if (_playerController) _playerController->EndSlidingOnZipLine();
    if (_stagesController) _stagesController->ActiveCurrentEnemyStage();
}

}  // namespace zb
