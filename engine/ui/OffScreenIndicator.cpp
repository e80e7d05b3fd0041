#include "engine/ui/OffScreenIndicator.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IScreenProjector.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace zb {

void OffScreenIndicator::Awake() {
    if (!arrow) arrow = Ref<RectTransform>(gameObject().GetComponent<RectTransform>());
    if (auto* ui = world().services().TryResolve<UiSystem>()) ui->RegisterCameraFollower(*this, *this);
}

void OffScreenIndicator::Show(RectTransform& a, bool shown) {
    // Hiding our own object would stop our updates; then only its graphics are switched.
    if (&a.gameObject() != &gameObject()) {
        a.gameObject().SetActive(shown);
        return;
    }
    for (auto& c : gameObject().components())  // no list: it runs every frame
        if (c->kindBits() & UiKind::Graphic) c->SetEnabled(shown);
}

void OffScreenIndicator::FollowCamera() {
    Vec2 screen{1080, 1920};
    if (auto* ui = world().services().TryResolve<UiSystem>()) screen = ui->screenSize();
    Refresh(screen);
}

void OffScreenIndicator::Refresh(Vec2 screen) {
    const IScreenProjector* proj = projector ? projector : world().services().TryResolve<IScreenProjector>();
    GameObject* t = target.get();
    RectTransform* a = arrow.get();
    if (!proj || !t || !a) return;
    Vec3 s = proj->WorldToScreenPoint(t->transform().position());
    Vec2 centre = screen * 0.5f;
    Vec2 p{s.x, s.y};
    bool behind = s.z < 0;
    _onScreen = !behind && p.x >= 0 && p.y >= 0 && p.x <= screen.x && p.y <= screen.y;
    if (_onScreen) {
        Show(*a, showOnScreen);
        if (showOnScreen) {
            _position = p;
            _angle = 0;
            a->SetScreenPosition(p);
            a->SetRotation(0);
        }
        return;
    }
    Vec2 dir = p - centre;
    if (behind) dir = -dir;  // the projection of a point behind the camera is mirrored
    if (dir.SqrLength() < 1e-6f) dir = {0, -1};
    // Scale the direction until it meets the inset screen border.
    float hx = std::max(1.0f, centre.x - margin), hy = std::max(1.0f, centre.y - margin);
    float k = std::min(std::fabs(dir.x) > 1e-6f ? hx / std::fabs(dir.x) : 1e30f,
                       std::fabs(dir.y) > 1e-6f ? hy / std::fabs(dir.y) : 1e30f);
    _position = centre + dir * k;
    _angle = std::atan2(dir.y, dir.x) * 57.29577951308232f - 90.0f;  // the arrow's up side leads
    Show(*a, true);
    a->SetScreenPosition(_position);
    a->SetRotation(_angle);
}

}  // namespace zb
