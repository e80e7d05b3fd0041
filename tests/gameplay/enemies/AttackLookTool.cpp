// Renders the enemy attacks mid-fight and writes a PNG: zb_attack_look_tool OUT.png [FRAMES].
// A shooter's bullet in flight, a thrower's bomb going off by the hero, the big enemy's slam ring.
// For a look by eye (not a test).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/RenderApp.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkyMaterial.h"
#include "src/core/EventManager.h"
#include "tests/gameplay/enemies/AttackArena.h"
#include "tests/support/LookScene.h"

int main(int argc, char** argv) {
    using namespace zb;
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT.png [FRAMES after the first blast]\n", argv[0]);
        return 2;
    }
    test::AttackArena arena;
    auto app = test::OpenLookApp(arena.world(), arena.stage.loop());
    if (!app) return 1;
    test::LookSky(app->renderer());
    Scene& scene = arena.scene();
    test::LookCamera(scene, 50, {4.5f, 3.5f, -6.5f}, {0, 0.9f, 3.5f});
    test::LookSun(scene, 0.95f);
    test::LookGround(scene, {40, 1, 40}, {0.55f, 0.62f, 0.7f});

    // The hero: a plain pillar where its body would be.
    arena.CreateTarget({0, 1, 6});
    GameObject& pillar = scene.CreateGameObject("HeroModel", &arena.targetBody->transform());
    pillar.transform().localScale = {0.5f, 0.85f, 0.5f};
    pillar.AddComponent<MeshRenderer>(PrimitiveType::Capsule, Material::Lit({0.3f, 0.55f, 0.95f}, "Hero"));

    arena.Spawn(EnemyType::Pink, {-1.5f, 0, -2.0f});
    arena.Spawn(EnemyType::Green, {1.2f, 0, -1.0f});
    arena.Spawn(EnemyType::Purple, {0.4f, 0, 7.9f});
    EventManager::Raise(EventName::LevelLoaded);
    arena.Simulate(0.3f);
    arena.Play();
    for (int f = 0; f < 600 && arena.blasts.empty(); ++f) arena.SimulateWatchingBombs(1.0f / 60.0f);
    arena.MoveTarget({0, 1, 6});  // the enemies pushed it about; keep the picture framed
    const int frames = argc > 2 ? std::atoi(argv[2]) : 6;
    bool ok = app->RunAndCapture(frames, argv[1]);
    std::printf("%s: %zu blasts, %d hits on the hero, %d draw calls\n", argv[1], arena.blasts.size(),
                arena.Hits(), app->renderer().lastDrawCallCount());
    return ok ? 0 : 1;
}
