// Renders the items and the crate to a PNG for a look by eye (not a test):
//   SDL_VIDEODRIVER=offscreen zb_collectibles_screenshot OUT.png [lineup|burst]
// lineup: a crate, a coin, a gem and a key lying on a platform; burst: a crate a moment after
// the hero's hit, its pieces flying and its coins and gems coming out.
#include <cstdio>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/RenderApp.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "engine/time/FrameLoop.h"
#include "src/core/EventManager.h"
#include "src/core/RoutineRunner.h"
#include "src/gameplay/GameLayers.h"
#include "src/gameplay/collectibles/CollectedObject.h"
#include "src/gameplay/collectibles/CollectiblePools.h"
#include "src/gameplay/collectibles/PropBuilder.h"

using namespace zb;

// Sets up the world, physics, pools and window, builds the scene for the mode and captures it.
// Exits with 2 when the output path is not given, 1 when there is no GL context or the capture
// fails, and 0 on success.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: zb_collectibles_screenshot OUT.png [lineup|burst]\n");
        return 2;
    }
    // Any word other than burst builds the lineup scene.
    const std::string mode = argc > 2 ? argv[2] : "lineup";
    EventManager::Reset();
    World world;
    FrameLoop loop(world);
    PhysicsWorld::Install(world, loop);
    ObjectPool pool(world);
    pool.Install();
    std::string error;
    RenderAppSettings settings;
    // The window size has to be set before RenderApp::Create, which takes the settings; the lineup
    // is a wide row, so it gets a 2:1 picture.
    if (mode == "lineup") {
        settings.window.width = 1280;
        settings.window.height = 640;
    }
    auto app = RenderApp::Create(world, loop, settings, &error);
    if (!app) {
        std::fprintf(stderr, "no GL context: %s\n", error.c_str());
        return 1;
    }
    // The renderer is looked up as optional, so without one the ambient light is simply not set.
    if (Renderer* renderer = world.services().TryResolve<Renderer>())
        renderer->renderSettings().ambientLight = Color{0.42f, 0.45f, 0.55f};

    Scene& scene = world.CreateScene("Game");
    world.persistentScene().CreateGameObject("RoutineRunner").AddComponent<RoutineRunner>();
    // The pools must be filled before the crate is built and before the lineup spawns from them by
    // name.
    InstallCollectiblePools(pool, scene);
    GameObject& ground = scene.CreateGameObject("Platform");
    // A box one unit thick centred at -0.5 puts the walkable top at y = 0, the height the crate
    // stands on.
    ground.AddComponent<BoxCollider>(Vec3{22, 1, 22}, ColliderSettings{.center = {0, -0.5f, 0}});
    GameObject& top = scene.CreateGameObject("PlatformLook", &ground.transform());
    // The visible box is a child with its own offset and scale that match the collider, so the
    // collider's object stays unscaled.
    top.transform().localPosition = {0, -0.5f, 0};
    top.transform().localScale = {22, 1, 22};
    top.AddComponent<MeshRenderer>(PrimitiveType::Box, Material::Lit({0.55f, 0.62f, 0.7f}, "Ground"));
    GameObject& sun = scene.CreateGameObject("Sun");
    sun.transform().SetLocalEulerAngles({50, 30, 0});
    sun.AddComponent<Light>();
    GameObject& cam = scene.CreateGameObject("Camera");
    cam.tag = "MainCamera";
    cam.AddComponent<Camera>().lens.fieldOfView = 40;
    GameObject& view = scene.CreateGameObject("View");
    auto& vcam = view.AddComponent<VirtualCamera>();
    vcam.lens.fieldOfView = 40;
    GameObject& focus = scene.CreateGameObject("Focus");
    // The camera turns towards this object, so each mode frames its picture just by placing the
    // view and the focus.
    vcam.SetLookAt(&focus.transform());

    LevelTemplate::Prop crate;
    crate.kind = "Box";
    // A ratio between 0 and 1 lets both coins and gems come out in the burst picture.
    crate.coinsAndGemsRatio = 0.7f;
    if (mode == "burst") {
        scene.Instantiate("Stage", [&](GameObject& stage) { BuildProp(stage, crate); });
        // One of the hero's limbs comes down on it.
        GameObject& limb = scene.CreateGameObject("HeroLimb");
        limb.layer = GameLayers::Hero;
        // Starts above the crate and is moved by nothing but physics, so it has to fall onto it
        // before the burst begins; the capture must run long enough for that.
        limb.transform().SetPosition({0, 2.0f, 0});
        limb.AddComponent<Rigidbody>();
        limb.AddComponent<SphereCollider>(0.3f);
        view.transform().localPosition = {0, 3.2f, -7.5f};
        focus.transform().localPosition = {0, 1.2f, 0};
        return app->RunAndCapture(40, argv[1]) ? 0 : 1;
    }
    // The crate stands left of the items, which the loop below puts at x = -0.6, 0.7 and 2.0.
    crate.position = {-2.4f, 0, 0};
    scene.Instantiate("Stage", [&](GameObject& stage) { BuildProp(stage, crate); });
    const char* pools[] = {"CoinPrefabs", "GemPrefabs", "KeyPrefabs"};
    // Items start half a unit above the platform and are put in play, so they drop and come to
    // rest before the picture is taken.
    for (int i = 0; i < 3; ++i)
        pool.Spawn(pools[i], {-0.6f + 1.3f * static_cast<float>(i), 0.5f, 0})
            ->GetComponent<CollectedObject>()
            ->IsActive(true);
    view.transform().localPosition = {0, 2.0f, -6.0f};
    focus.transform().localPosition = {0, 0.4f, 0};
    return app->RunAndCapture(50, argv[1]) ? 0 : 1;
}
