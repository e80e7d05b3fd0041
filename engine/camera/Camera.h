#pragma once
#include "engine/camera/LensSettings.h"
#include "engine/camera/Projection.h"
#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"

namespace zb {

class World;

/// What the renderer fills before drawing the scene.
enum class CameraClear {
    Sky,         ///< the renderer's sky material, or the background colour when there is none
    SolidColor,  ///< the background colour
};

/// A ray from the camera into the world (direction normalised).
struct CameraRay {
    Vec3 origin{};
    Vec3 direction{0, 0, 1};
};

/// The real camera the renderer draws through. It looks down its object's +Z with +Y up; the
/// camera brain moves it and sets its lens from the live virtual camera.
class Camera : public Component {
public:
    Projection projection = Projection::Perspective;
    LensSettings lens{};
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    CameraClear clear = CameraClear::Sky;

    bool orthographic() const { return projection == Projection::Orthographic; }
    void SetOrthographic(bool value) {
        projection = value ? Projection::Orthographic : Projection::Perspective;
    }

    /// World → view (camera at origin looking down +Z).
    Mat4 ViewMatrix() const;
    /// View → GL clip space for a viewport of width/height `aspect`.
    Mat4 ProjectionMatrix(float aspect) const;

    /// World point → screen pixels (origin bottom-left) for a screen of `screen` pixels; z is the
    /// distance in front of the camera along its forward axis (negative: behind it).
    Vec3 WorldToScreenPoint(const Vec3& world, Vec2 screen) const;
    /// Ray through a screen pixel (origin bottom-left).
    CameraRay ScreenPointToRay(Vec2 pixel, Vec2 screen) const;

    /// The camera the renderer uses: the first active one tagged "MainCamera", else the first
    /// active one in scene order; nullptr when there is none.
    static Camera* Main(const World& world);
};

}  // namespace zb
