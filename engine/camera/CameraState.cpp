/*
 * Interpolates camera states field by field and supplies the easing curve for blends. Lerp applies
 * no easing, so callers pass it a weight that is already eased.
 */
#include "engine/camera/CameraState.h"

#include "engine/math/Mathf.h"

namespace zb {

CameraState CameraState::Lerp(const CameraState& a, const CameraState& b, float t) {
    t = Mathf::Clamp01(t);
    CameraState s;
    s.position = Vec3::Lerp(a.position, b.position, t);
    s.rotation = Quat::Slerp(a.rotation, b.rotation, t);
    s.lens.fieldOfView = Mathf::Lerp(a.lens.fieldOfView, b.lens.fieldOfView, t);
    s.lens.orthographicSize = Mathf::Lerp(a.lens.orthographicSize, b.lens.orthographicSize, t);
    s.lens.nearClip = Mathf::Lerp(a.lens.nearClip, b.lens.nearClip, t);
    s.lens.farClip = Mathf::Lerp(a.lens.farClip, b.lens.farClip, t);
    return s;
}

float EaseInOut(float t) {
    t = Mathf::Clamp01(t);
    // The slope is 6t(1 - t), which is zero at 0 and 1; halfway through, the result is exactly
    // 0.5.
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace zb
