// Renders the four enemy kinds on a platform, one of them losing its head, and writes a PNG:
// zb_enemy_lineup_tool OUT.png. For a look by eye (not a test).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/platform/RenderApp.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkyMaterial.h"
#include "src/core/EventManager.h"
#include "src/gameplay/enemies/BodyPart.h"
#include "src/gameplay/enemies/EnemyAnimController.h"
#include "src/gameplay/enemies/EnemyFacade.h"
#include "tests/gameplay/enemies/EnemyArena.h"

int main(int argc, char** argv) {
    using namespace zb;
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT.png\n", argv[0]);
        return 2;
    }
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    test::EnemyArena arena;
    std::string error;
    auto app = RenderApp::Create(arena.world(), arena.stage.loop(), {}, &error);
    if (!app) {
        std::fprintf(stderr, "no GL context: %s\n", error.c_str());
        return 1;
    }
    auto sky = std::make_shared<SkyMaterial>();
    sky->top = {0.25f, 0.5f, 0.9f};
    sky->horizon = {0.92f, 0.88f, 0.8f};
    app->renderer().renderSettings().sky = sky;
    app->renderer().renderSettings().ambientLight = {0.5f, 0.5f, 0.58f};
    Scene& scene = arena.scene();
    GameObject& cam = scene.CreateGameObject("Main Camera");
    cam.tag = "MainCamera";
    cam.AddComponent<Camera>().lens.fieldOfView = 45;
    cam.transform().localPosition = {0, 2.8f, 9.0f};
    cam.transform().LookAt({0, 1.0f, 0});
    GameObject& sun = scene.CreateGameObject("Sun");
    sun.transform().SetLocalEulerAngles({50, 30, 0});
    sun.AddComponent<Light>().intensity = 0.95f;
    GameObject& ground = scene.CreateGameObject("Ground");
    ground.transform().localPosition = {0, -0.5f, 0};
    ground.transform().localScale = {40, 1, 40};
    ground.AddComponent<MeshRenderer>(PrimitiveType::Box, Material::Lit({0.55f, 0.62f, 0.7f}, "Platform"));

    arena.CreateHero({0, 0, 14});  // behind the camera: the enemies turn to face it
    const EnemyType kinds[] = {EnemyType::Red, EnemyType::Purple, EnemyType::Pink, EnemyType::Green};
    for (int i = 0; i < 4; ++i) arena.Spawn(kinds[i], {-2.4f + 1.6f * i, 0, 0});
    EnemyFacade& victim = arena.Spawn(EnemyType::Red, {0.4f, 0, 2.5f});
    EventName loaded = EventName::LevelLoaded;
    zb::EventManager::Raise(loaded);
    arena.Simulate(1.0f);
    arena.TouchDown();
    arena.Frame();
    arena.Limb(victim, static_cast<int>(BodyPartType::Head))->ApplyDamage(1000.0f);
    const int frames = argc > 2 ? std::atoi(argv[2]) : 20;
    bool ok = app->RunAndCapture(frames, argv[1]);
    std::printf("%s: %d draw calls\n", argv[1], app->renderer().lastDrawCallCount());
    return ok ? 0 : 1;
}
