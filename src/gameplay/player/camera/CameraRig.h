#pragma once
#include "engine/camera/LensSettings.h"
#include "engine/math/Vec3.h"

namespace zb {

class CameraController;
class Scene;
class Transform;

/// Placement of the game scene's five camera views. The hero-bound views (gameplay, shop, level
/// complete) sit at an offset from the hero's look-at point; the main menu and town views are
/// fixed in the world.
struct CameraRigSettings {
    struct View {
        Vec3 position{};      ///< fixed views: where the view stands
        Vec3 lookAt{};        ///< fixed views: the point it faces
        Vec3 followOffset{};  ///< hero-bound views: from the hero's look-at point
        Vec3 lookAtOffset{};  ///< hero-bound views: the point faced, from the hero's look-at point
        float fieldOfView = 55.0f;
        float damping = 0.3f;  ///< seconds to close the gap to the follow goal
    };
    View mainMenu{.position = {0.0f, 7.5f, -13.0f}, .lookAt = {0.0f, 1.5f, 3.0f}, .fieldOfView = 55.0f};
    View gameplay{.followOffset = {0.0f, 8.5f, -8.0f}, .fieldOfView = 55.0f, .damping = 0.35f};
    /// Aimed below the hero, so the hero stands whole in the upper part of the screen that the
    /// shop's lower panel leaves free, on every phone from 9:16 to 19.5:9 and on 3:4 tablets.
    View shop{.followOffset = {1.2f, 0.9f, 9.2f},
              .lookAtOffset = {0.0f, -1.45f, 0.0f},
              .fieldOfView = 38.0f,
              .damping = 0.0f};
    View levelComplete{.followOffset = {1.2f, 2.4f, 6.0f}, .fieldOfView = 45.0f, .damping = 0.6f};
    /// The town is drawn with an orthographic lens.
    View meta{.position = {0.0f, 40.0f, -40.0f}, .lookAt = {0.0f, 0.0f, 0.0f}};
    float metaOrthographicSize = 14.0f;
    /// Noise amplitude of the gameplay view at gain 1 (a shake raises the gain to 2).
    float shakeAmplitude = 0.35f;
};

/// Builds the five views (the main menu one live) and the CameraController that switches them,
/// under `parent`. The real camera and the brain are the scene's own.
CameraController& BuildCameraRig(Scene& scene, Transform* parent, const CameraRigSettings& settings = {});

}  // namespace zb
