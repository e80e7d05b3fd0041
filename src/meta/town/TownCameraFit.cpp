/*
 * Resizes the town camera's view each frame so that at least the minimum half height and half
 * width fit, whatever the screen's shape.
 */
#include "src/meta/town/TownCameraFit.h"

#include <algorithm>

#include "engine/camera/VirtualCamera.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"

namespace zb {

float TownCameraFit::HalfHeightFor(float aspect) const {
    // Half width is half height times aspect, so narrow screens need a taller view; the 0.1 floor
    // bounds the division.
    return std::max(minHalfHeight, minHalfWidth / std::max(aspect, 0.1f));
}

void TownCameraFit::LateUpdate() {
    const auto* ui = world().services().TryResolve<UiSystem>();
    if (!view || !ui) return;
    const Vec2 screen = ui->screenSize();
    if (screen.y > 0) view->lens.orthographicSize = HalfHeightFor(screen.x / screen.y);
}

}  // namespace zb
