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
#include "tests/support/LookScene.h"

int main(int argc, char** argv) {
    using namespace zb;
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT.png\n", argv[0]);
        return 2;
    }
    test::EnemyArena arena;
    auto app = test::OpenLookApp(arena.world(), arena.stage.loop());
    if (!app) return 1;
    test::LookSky(app->renderer());
    Scene& scene = arena.scene();
    test::LookCamera(scene, 45, {0, 2.8f, 9.0f}, {0, 1.0f, 0});
    test::LookSun(scene, 0.95f);
    test::LookGround(scene, {40, 1, 40}, {0.55f, 0.62f, 0.7f});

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
