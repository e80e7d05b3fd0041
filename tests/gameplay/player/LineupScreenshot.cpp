// Renders the ragdoll lineup (every limb drawn as its collider) to a PNG, to look at the poses:
//   SDL_VIDEODRIVER=offscreen zb_lineup_screenshot out.png [assetsDir]
#include <cstdio>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/RenderApp.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "engine/time/FrameLoop.h"
#include "src/gameplay/player/RagdollLineup.h"

using namespace zb;

namespace {

// Gives a limb a visible body by adding one mesh child per capsule, sphere and box collider. The
// children hang under the limb's transform, so they follow it as physics moves it, and centre,
// scale and rotation are all in the limb's local space.
void Dress(Scene& scene, GameObject& limb, const std::shared_ptr<Material>& mat) {
    auto add = [&](PrimitiveType type, Vec3 center, Vec3 scale, Vec3 euler) {
        GameObject& g = scene.CreateGameObject("Look", &limb.transform());
        g.transform().localPosition = center;
        g.transform().localScale = scale;
        g.transform().SetLocalEulerAngles(euler);
        g.AddComponent<MeshRenderer>(type, mat);
    };
    for (auto* c : limb.GetComponents<CapsuleCollider>()) {
        float d = c->radius() * 2;
        // The capsule mesh stands along its local Y axis, so a collider along X is turned 90
        // degrees about Z and one along Z is turned 90 degrees about X.
        Vec3 euler = c->direction() == CapsuleCollider::X   ? Vec3{0, 0, 90}
                     : c->direction() == CapsuleCollider::Z ? Vec3{90, 0, 0}
                                                            : Vec3{};
        // Width scales by the diameter and length by half the height, which suits a mesh one unit
        // wide and two units tall. Radius 0.05 and height 0.4 give the scale (0.1, 0.2, 0.1).
        add(PrimitiveType::Capsule, c->center(), {d, c->height() * 0.5f, d}, euler);
    }
    for (auto* c : limb.GetComponents<SphereCollider>())
        add(PrimitiveType::Sphere, c->center(), Vec3::One() * (c->radius() * 2), {});
    for (auto* c : limb.GetComponents<BoxCollider>()) add(PrimitiveType::Box, c->center(), c->size(), {});
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: zb_lineup_screenshot OUT.png [assetsDir]\n");
        return 2;
    }
    std::string assets = argc > 2 ? argv[2] : "data";
    World world;
    FrameLoop loop(world);
    PhysicsWorld::Install(world, loop);
    std::string error;
    auto app = RenderApp::Create(world, loop, {}, &error);
    if (!app) {
        std::fprintf(stderr, "no GL context: %s\n", error.c_str());
        return 1;
    }
    Scene& scene = world.CreateScene("Lineup");
    std::vector<CharacterParts> parts;
    // The builder reports failure through a non-empty message; an empty string means that the
    // parts list is filled and usable.
    if (std::string e = BuildRagdollLineup(scene, assets, &parts); !e.empty()) {
        std::fprintf(stderr, "%s\n", e.c_str());
        return 1;
    }
    auto body = Material::Lit({0.25f, 0.5f, 0.95f}, "Body");
    auto ground = Material::Lit({0.5f, 0.75f, 0.4f}, "Ground");
    for (auto& p : parts)
        for (Rigidbody* limb : p.limbs) Dress(scene, limb->gameObject(), body);
    GameObject& floor = scene.CreateGameObject("Floor");
    // The slab is 0.1 thick and centred 0.05 below the origin, so its top lies exactly at height
    // 0. It gets a mesh here and no collider.
    floor.transform().localPosition = {0, -0.05f, 0};
    floor.transform().localScale = {24, 0.1f, 6};
    floor.AddComponent<MeshRenderer>(PrimitiveType::Box, ground);
    GameObject& sun = scene.CreateGameObject("Sun");
    sun.transform().SetLocalEulerAngles({45, 20, 0});
    sun.AddComponent<Light>();
    GameObject& cam = scene.CreateGameObject("Camera");
    cam.AddComponent<Camera>().lens.fieldOfView = 40;
    GameObject& view = scene.CreateGameObject("View");
    view.transform().localPosition = {0, 2.2f, 15.0f};
    auto& vcam = view.AddComponent<VirtualCamera>();
    vcam.lens.fieldOfView = 40;
    GameObject& focus = scene.CreateGameObject("Focus");
    focus.transform().localPosition = {0, 1.0f, 0};
    // Aims from height 2.2 at a point 1.0 high and 15 units away, which tilts the view down by
    // about 4.6 degrees.
    vcam.SetLookAt(&focus.transform());
    // The exit code tells a script what happened: 0 for a written picture, 1 for a failed setup or
    // capture, 2 for wrong usage.
    return app->RunAndCapture(90, argv[1]) ? 0 : 1;
}
