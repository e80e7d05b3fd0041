// Renders the playable hero to a PNG for a look by eye (not a test):
//   SDL_VIDEODRIVER=offscreen zb_hero_screenshot OUT.png [lineup|ride|closeup|gameplay] [assetsDir]
// lineup: six heroes in different skins, hips lifted as while fighting; ride: one hero hanging
// from a rope mid-ride; closeup: the default hero from the shop view's angle; gameplay: the
// hero lifted, from the gameplay view's offset.
#include <cstdio>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/RenderApp.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "engine/time/FrameLoop.h"
#include "engine/tween/TweenManager.h"
#include "src/core/EventManager.h"
#include "src/core/level/LevelManager.h"
#include "src/gameplay/player/camera/CameraRig.h"
#include "src/gameplay/player/controller/PlayerBuilder.h"
#include "src/gameplay/player/controller/PlayerController.h"
#include "src/gameplay/player/skins/PlayerSkinController.h"
#include "src/save/CatalogueLoader.h"
#include "src/save/GameSaveManager.h"
#include "src/save/ShopService.h"

using namespace zb;

namespace {

// Catalogue numbers for one outfit; a negative hat means bare-headed.
struct Look {
    int weapon, bodyForm, hat, material;
};

// Dresses a hero by writing the outfit into the save and then asking the skin controller to
// refresh. The refresh calls take no arguments, so the save must be complete before the first of
// them. Heroes in a lineup share this one save, which ends up holding the outfit of the last hero
// dressed.
void Wear(GameSaveManager& save, PlayerSkinController& skins, const Look& look) {
    GameSaveData& d = save.GameSaveData;
    d.CurrentWeaponID = look.weapon;
    d.CurrentBodyFormID = look.bodyForm;
    d.CurrentMaterialID = look.material;
    // The stored number cannot say "no hat", so it becomes 0 and the states below carry the
    // difference: with a negative hat none is marked as in use.
    d.CurrentHatID = look.hat < 0 ? 0 : look.hat;
    // Puts all hats back to merely unlocked first, so the hat of the previous hero does not stay
    // in use beside the new one.
    for (SkinDataSave& h : d.HatDataSaves) h.SetState(SkinState::Unlock);
    // The sign is tested before the cast, because a negative number would turn into a huge index.
    // A hat beyond the list is ignored.
    if (look.hat >= 0 && static_cast<size_t>(look.hat) < d.HatDataSaves.size())
        d.HatDataSaves[static_cast<size_t>(look.hat)].SetState(SkinState::Use);
    skins.UpdateWeaponSkin();
    skins.UpdateBodyForm();
    skins.UpdateHat();
    skins.UpdatePlayerMaterial();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: zb_hero_screenshot OUT.png [lineup|ride|closeup|gameplay] [assetsDir]\n");
        return 2;
    }
    const std::string mode = argc > 2 ? argv[2] : "lineup";
    const std::string assets = argc > 3 ? argv[3] : "data";
    EventManager::Reset();
    World world;
    FrameLoop loop(world);
    PhysicsWorld::Install(world, loop);
    Prefs prefs;
    world.services().Bind(prefs);
    TweenManager tweens(world.time());
    tweens.Install(world, loop);
    std::string error;
    RenderAppSettings settings;
    // Six heroes side by side need a wide picture, here 2:1; other modes keep the default window.
    if (mode == "lineup") {
        settings.window.width = 1280;
        settings.window.height = 640;
    }
    auto app = RenderApp::Create(world, loop, settings, &error);
    if (!app) {
        std::fprintf(stderr, "no GL context: %s\n", error.c_str());
        return 1;
    }
    auto loaded = PlayerBuilder::Load(assets);
    if (!loaded.ok()) {
        std::fprintf(stderr, "%s\n", loaded.error.c_str());
        return 1;
    }
    PlayerBuilder& builder = **loaded.value;
    auto catalogue = CatalogueLoader::LoadSkins(assets + "/catalogues/skins.json", error);
    if (!catalogue) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }

    Scene& scene = world.CreateScene("Hero");
    // A scope on top of the world's services, so components can find both the shared ones, such as
    // the preferences, and those bound below.
    Container scope(&world.services());
    scene.SetInjector(&scope);
    GameSaveManager* save = nullptr;
    // The services are created in dependency order inside one call: shop and levels are bound to
    // the scope before the save manager is added. The save pointer is filled in by the callback
    // and used by the modes below.
    scene.Instantiate(
        "Services",
        [&](GameObject& root) {
            auto& shop =
                scene.CreateGameObject("Shop", &root.transform()).AddComponent<ShopService>(*catalogue);
            scope.Bind(shop);
            scope.Bind(scene.CreateGameObject("Levels", &root.transform()).AddComponent<LevelManager>());
            save = &scene.CreateGameObject("Save", &root.transform())
                        .AddComponent<GameSaveManager>(SaveSettings{});
            scope.Bind(*save);
        },
        nullptr, &scope);

    // The renderer is optional here; without one the ambient colour is simply not set.
    if (Renderer* renderer = world.services().TryResolve<Renderer>())
        renderer->renderSettings().ambientLight = Color{0.42f, 0.45f, 0.55f};
    GameObject& ground = scene.CreateGameObject("Platform");
    ground.tag = PlayerController::SurfaceTag;
    // The box is 1 unit thick, so centring it at -0.5 puts the surface heroes stand on at height
    // 0.
    ground.transform().localPosition = {0, -0.5f, 0};
    ground.AddComponent<BoxCollider>(Vec3{30, 1, 14});
    GameObject& top = scene.CreateGameObject("PlatformLook", &ground.transform());
    // The scale sits on a child and repeats the collider's size, so the platform object keeps a
    // scale of 1 and its collider is not stretched. Change both sizes together.
    top.transform().localScale = {30, 1, 14};
    top.AddComponent<MeshRenderer>(PrimitiveType::Box, Material::Lit({0.55f, 0.78f, 0.45f}, "Ground"));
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
    vcam.SetLookAt(&focus.transform());

    if (mode == "ride") {
        PlayerController& hero = *builder.Build(scene, {0, 0, -6}).GetComponent<PlayerController>();
        const Vec3 start{0, 4.2f, -5}, end{0, 1.5f, 14};
        GameObject& rope = scene.CreateGameObject("Rope");
        // The rope object sits at the midpoint, (0, 2.85, 4.5), and its forward axis points at the
        // lower end.
        rope.transform().SetPosition((start + end) * 0.5f);
        rope.transform().LookAt(end);
        GameObject& ropeLook = scene.CreateGameObject("RopeLook", &rope.transform());
        // The cylinder stands along Y, so it is tipped by 90 degrees to lie along the rope's
        // forward axis. Its length scale is half the distance, about 9.6 for a rope of 19.2, as
        // the mesh is two units tall.
        ropeLook.transform().SetLocalEulerAngles({90, 0, 0});
        ropeLook.transform().localScale = {0.04f, Vec3::Distance(start, end) * 0.5f, 0.04f};
        ropeLook.AddComponent<MeshRenderer>(PrimitiveType::Cylinder,
                                            Material::Lit({0.25f, 0.2f, 0.18f}, "Rope"));
        // Lets the hero run for a third of a second before it is dressed and sent down the rope.
        loop.Run(20, 1.0f / 60);
        Wear(*save, *hero.gameObject().GetComponent<PlayerSkinController>(), {5, 3, 2, 15});
        hero.StartSlidingOnZipLine(start, end);
        // Beside the rider, riding along.
        vcam.followOffset = {4.5f, 0.6f, -1.5f};
        // With no damping the camera keeps its offset exactly, so the moving rider stays in the
        // same place in the picture.
        vcam.positionDamping = {0, 0, 0};
        vcam.SetFollow(hero.HipTransform());
        vcam.SetLookAt(hero.HipTransform());
        return app->RunAndCapture(90, argv[1]) ? 0 : 1;
    }

    if (mode == "gameplay") {
        // The fight view: the hero lifted and turned, seen from the gameplay view's offset.
        PlayerController& hero = *builder.Build(scene, {0, 0, 0}).GetComponent<PlayerController>();
        loop.Run(1, 1.0f / 60);
        Wear(*save, *hero.gameObject().GetComponent<PlayerSkinController>(), {4, 0, 0, 2});
        // Made kinematic first, so gravity and joint forces do not pull the hip away from the pose
        // set next.
        hero._hipRigidbody->SetKinematic(true);
        hero._hipRigidbody->SetPosition({0, PlayerController::HipRaiseHeight, 0});
        hero._hipRigidbody->SetRotation(Quat::Euler(0, 60, 0));
        // Takes the default rig settings instead of copied numbers, so this picture follows
        // changes to the gameplay view.
        const CameraRigSettings rig;
        vcam.followOffset = rig.gameplay.followOffset;
        vcam.lens.fieldOfView = rig.gameplay.fieldOfView;
        vcam.SetFollow(hero.HipTransform());
        vcam.SetLookAt(hero.HipTransform());
        return app->RunAndCapture(60, argv[1]) ? 0 : 1;
    }

    // Each entry lists weapon, body form, hat and material in that order. The first one, with no
    // hat, is also the outfit of the close-up.
    const Look looks[] = {{0, 0, -1, 0}, {4, 1, 3, 1},   {10, 2, 4, 19},
                          {9, 3, 2, 15}, {12, 4, 5, 20}, {14, 5, 1, 5}};
    // An unknown mode also arrives here and gets six heroes, but in the default window size.
    const int count = mode == "closeup" ? 1 : 6;
    for (int i = 0; i < count; ++i) {
        // Centres the row on x = 0 with 2.2 units between heroes: six stand from -5.5 to 5.5, and
        // a single one stands at 0.
        const float x = (i - (count - 1) * 0.5f) * 2.2f;
        // Turned by 180 degrees to face negative Z, where both views below place the camera.
        PlayerController& hero =
            *builder.Build(scene, {x, 0, 0}, nullptr, 180.0f).GetComponent<PlayerController>();
        // One frame runs after each build and before dressing, so heroes built earlier have
        // simulated a few frames more than later ones.
        loop.Run(1, 1.0f / 60);
        Wear(*save, *hero.gameObject().GetComponent<PlayerSkinController>(), looks[i]);
        // Held up by the hip, as while the finger is down.
        hero._hipRigidbody->SetKinematic(true);
        hero._hipRigidbody->SetPosition({x, PlayerController::HipRaiseHeight - 0.3f, 0});
    }
    if (mode == "closeup") {
        view.transform().localPosition = {1.4f, 1.9f, -4.2f};
        focus.transform().localPosition = {0, 1.1f, 0};
    } else {
        // Stands further back and higher than the close-up, to fit the whole row, but aims at the
        // same chest-high point.
        view.transform().localPosition = {0, 3.2f, -11.0f};
        focus.transform().localPosition = {0, 1.1f, 0};
    }
    return app->RunAndCapture(60, argv[1]) ? 0 : 1;
}
