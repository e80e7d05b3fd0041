/*
 * Projects world points through a cached main camera, found again when it is gone or disabled;
 * without one, z is -1.
 */
#include "app/MainCameraProjector.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UiSystem.h"

namespace zb {

Vec3 MainCameraProjector::WorldToScreenPoint(const Vec3& world) const {
    if (!_camera || !_camera->isActiveAndEnabled()) _camera = Camera::Main(_world);
    const Camera* camera = _camera.get();
    return camera ? camera->WorldToScreenPoint(world, _ui.screenSize()) : Vec3{0, 0, -1};
}

}  // namespace zb
