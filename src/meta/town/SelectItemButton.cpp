/*
 * Keeps an invisible button over a lot in the 3D town and turns a tap on it into a selection in
 * the town controller. LateUpdate projects the lot's centre and outline to the screen each frame
 * and moves and resizes the rectangle to match, while SetActiveButton decides whether taps count.
 */
#include "src/meta/town/SelectItemButton.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IScreenProjector.h"
#include "engine/ui/RectTransform.h"
#include "src/meta/town/MetaManager.h"

namespace zb {

void SelectItemButton::Awake() {
    if (!_button) _button = gameObject().GetComponent<Button>();
    if (_button) _button->onClick.AddListener([this] { OnClick(); });
}

void SelectItemButton::OnClick() {
    if (MetaManager) MetaManager->SelectMetaBuilding(_buildingId);
}

void SelectItemButton::SetActiveButton(bool isActive) {
    // Both switches are needed: a button that is merely not interactable would still catch the tap
    // and keep it from whatever lies beneath.
    if (_button) _button->interactable = isActive;
    for (const Ref<Graphic>& g : _nonDrawingGraphics)
        if (g) g->raycastTarget = isActive;
}

void SelectItemButton::LateUpdate() {
    auto* rect = gameObject().GetComponent<RectTransform>();
    const auto* projector = world().services().TryResolve<IScreenProjector>();
    if (!rect || !projector || !lot) return;
    const Vec3 centre = lot->transform().position();
    const Vec3 c = projector->WorldToScreenPoint(centre);
    // The centre is behind the camera, where a projected point is meaningless, so the target keeps
    // its last place and size.
    if (c.z <= 0) return;
    rect->SetScreenPosition({c.x, c.y});
    // Size from the lot's corners as the camera sees them.
    const auto* parent = rect->transform().parent()
                             ? rect->transform().parent()->gameObject().GetComponent<RectTransform>()
                             : nullptr;
    if (!parent) return;
    float w = 0, h = 0;
    // Sizes are measured in the parent's local units, since sizeDelta is not in screen pixels.
    const Vec2 mid = parent->ScreenToLocal({c.x, c.y});
    // The footprint's corners and the top of a building, as the camera sees them.
    for (float dx : {-lotHalfSize, lotHalfSize})
        for (float dz : {-lotHalfSize, lotHalfSize})
            for (float dy : {0.0f, lotHeight}) {
                const Vec3 p = projector->WorldToScreenPoint(centre + Vec3{dx, dy, dz});
                const Vec2 local = parent->ScreenToLocal({p.x, p.y});
                // The rectangle is centred on the lot, so the farthest point on either side sets
                // the half width. With the farthest point 100 units away, w is 200 and the final
                // width 180.
                w = std::max(w, std::fabs(local.x - mid.x) * 2);
                h = std::max(h, std::fabs(local.y - mid.y) * 2);
            }
    rect->sizeDelta = {w * 0.9f, h * 0.9f};
}

}  // namespace zb
