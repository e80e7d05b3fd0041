/*
 * Turns a camera's transform and lens into view and projection matrices, and maps between world
 * points and screen pixels. WorldToScreenPoint and ScreenPointToRay work out the projection
 * themselves instead of going through ProjectionMatrix, so a change to the lens formulas in one
 * has to be carried over to the others. Nothing is cached; each call reads the transform and lens
 * as they are then.
 */
#include "engine/camera/Camera.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/scene/World.h"

namespace zb {

Mat4 Camera::ViewMatrix() const {
    return Mat4::View(transform().position(), transform().rotation());
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
    if (orthographic()) return Mat4::Orthographic(lens.orthographicSize, aspect, lens.nearClip, lens.farClip);
    return Mat4::Perspective(lens.fieldOfView, aspect, lens.nearClip, lens.farClip);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world, Vec2 screen) const {
    float aspect = screen.y > 0 ? screen.x / screen.y : 1.0f;
    Vec3 v = ViewMatrix().MultiplyPoint(world);
    float nx, ny;
    if (orthographic()) {
        nx = v.x / (lens.orthographicSize * aspect);
        ny = v.y / lens.orthographicSize;
    } else {
        // Scale that puts the edge of the view at 1. With a 60 degree field of view t is 1.732, so
        // a point 10 m ahead and 5.77 m up gets ny = 1, the top edge.
        float t = 1.0f / std::tan(lens.fieldOfView * 0.5f * Mathf::Deg2Rad);
        // Points behind the camera mirror through the centre, as perspective division does.
        float z = std::fabs(v.z) > 1e-6f ? v.z : 1e-6f;
        nx = v.x * t / aspect / z;
        ny = v.y * t / z;
    }
    return {(nx * 0.5f + 0.5f) * screen.x, (ny * 0.5f + 0.5f) * screen.y, v.z};
}

CameraRay Camera::ScreenPointToRay(Vec2 pixel, Vec2 screen) const {
    float aspect = screen.y > 0 ? screen.x / screen.y : 1.0f;
    float nx = screen.x > 0 ? pixel.x / screen.x * 2.0f - 1.0f : 0.0f;
    float ny = screen.y > 0 ? pixel.y / screen.y * 2.0f - 1.0f : 0.0f;
    Quat rot = transform().rotation();
    Vec3 eye = transform().position();
    CameraRay ray;
    if (orthographic()) {
        // Orthographic rays are parallel, so the pixel moves the origin and leaves the direction
        // alone. With size 5 the top edge starts 5 m above the eye.
        Vec3 local{nx * lens.orthographicSize * aspect, ny * lens.orthographicSize, 0};
        ray.origin = eye + rot * local;
        ray.direction = rot * Vec3::Forward();
    } else {
        float t = std::tan(lens.fieldOfView * 0.5f * Mathf::Deg2Rad);
        ray.origin = eye;
        // Aims at the pixel's point on the plane one metre ahead, where the half height is tan(fov
        // / 2); this inverts the scaling in WorldToScreenPoint.
        ray.direction = (rot * Vec3{nx * t * aspect, ny * t, 1.0f}).Normalized();
    }
    return ray;
}

Camera* Camera::Main(const World& world) {
    Camera* first = nullptr;
    for (auto& scene : world.scenes()) {
        for (Camera* c : scene->FindObjectsOfType<Camera>()) {
            if (!c->isActiveAndEnabled()) continue;
            // A tagged camera wins even when it sits in a later scene than the untagged fallback.
            if (c->gameObject().CompareTag("MainCamera")) return c;
            if (!first) first = c;
        }
    }
    return first;
}

}  // namespace zb
