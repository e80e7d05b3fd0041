#pragma once
// What the look-by-eye tools (not tests) share: a GL window or offscreen context over a world,
// and a plain stage to look at: sky, sun, a ground slab and the main camera.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/platform/RenderApp.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkyMaterial.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace zb::test {

/// A window when there is a display, an offscreen context otherwise; nullptr (reported) when
/// there is no GL at all.
inline std::unique_ptr<RenderApp> OpenLookApp(World& world, FrameLoop& loop) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    auto app = RenderApp::Create(world, loop, {}, &error);
    if (!app) std::fprintf(stderr, "no GL context: %s\n", error.c_str());
    return app;
}

/// A clear-day sky and ambient light.
inline void LookSky(Renderer& renderer) {
    auto sky = std::make_shared<SkyMaterial>();
    sky->top = {0.25f, 0.5f, 0.9f};
    sky->horizon = {0.92f, 0.88f, 0.8f};
    renderer.renderSettings().sky = sky;
    renderer.renderSettings().ambientLight = {0.5f, 0.5f, 0.58f};
}

inline Light& LookSun(Scene& scene, float intensity = 1.0f) {
    GameObject& sun = scene.CreateGameObject("Sun");
    sun.transform().SetLocalEulerAngles({50, 30, 0});
    Light& light = sun.AddComponent<Light>();
    light.intensity = intensity;
    return light;
}

/// A slab whose top face is at y = 0 (its look only; add colliders where the tool needs them).
inline GameObject& LookGround(Scene& scene, const Vec3& size, Color color, Transform* parent = nullptr) {
    GameObject& ground = scene.CreateGameObject("GroundLook", parent);
    ground.transform().localPosition = {0, -0.5f, 0};
    ground.transform().localScale = size;
    ground.AddComponent<MeshRenderer>(PrimitiveType::Box, Material::Lit(color, "Ground"));
    return ground;
}

/// The main camera at `position`, looking at `lookAt`.
inline Camera& LookCamera(Scene& scene, float fieldOfView, const Vec3& position, const Vec3& lookAt) {
    GameObject& cam = scene.CreateGameObject("Main Camera");
    cam.tag = "MainCamera";
    Camera& camera = cam.AddComponent<Camera>();
    camera.lens.fieldOfView = fieldOfView;
    cam.transform().localPosition = position;
    cam.transform().LookAt(lookAt);
    return camera;
}

}  // namespace zb::test
