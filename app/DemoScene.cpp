/*
 * Fills a scene with a small still life that puts the renderer's features side by side: lit,
 * unlit, transparent and emissive materials, a textured floor, an outline, blob shadows,
 * particles, world text and a virtual camera. BuildDemoScene sets the sky, camera and light, makes
 * the materials, then places the objects. Prop makes each single shape, and Figure combines props
 * under one root. Materials are shared between props, so altering one changes everything that uses
 * it.
 */
#include "app/DemoScene.h"

#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/log/Log.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Highlight.h"
#include "engine/render/IWorldTextSource.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldText.h"
#include "engine/scene/World.h"

namespace zb {
namespace {

// Position, scale and rotation are local to the parent when one is given. Because the parent comes
// before the rotation in the list, a turned prop without a parent has to pass nullptr explicitly.
GameObject& Prop(Scene& scene, const char* name, PrimitiveType type, std::shared_ptr<Material> mat, Vec3 pos,
                 Vec3 scale = Vec3::One(), Transform* parent = nullptr, Vec3 euler = {}) {
    GameObject& go = scene.CreateGameObject(name, parent);
    go.transform().localPosition = pos;
    go.transform().localScale = scale;
    go.transform().SetLocalEulerAngles(euler);
    go.AddComponent<MeshRenderer>(type, std::move(mat));
    return go;
}

// A stand-in fighter of about a dozen primitives, as the stage's ragdolls are built.
GameObject& Figure(Scene& scene, Vec3 at, const std::shared_ptr<Material>& body,
                   const std::shared_ptr<Material>& skin) {
    // The root sits at ground level and the parts are placed above it, so moving or turning the
    // root carries the whole body along.
    GameObject& root = scene.CreateGameObject("Figure");
    root.transform().localPosition = at;
    Transform* r = &root.transform();
    Prop(scene, "Hip", PrimitiveType::Capsule, body, {0, 1.0f, 0}, {0.5f, 0.35f, 0.35f}, r);
    Prop(scene, "Chest", PrimitiveType::Capsule, body, {0, 1.45f, 0}, {0.6f, 0.35f, 0.4f}, r);
    Prop(scene, "Head", PrimitiveType::Sphere, skin, {0, 2.0f, 0}, {0.45f, 0.45f, 0.45f}, r);
    // One pass per side: the sign mirrors both offset and tilt, so the upper arms land at x -0.45
    // and 0.45, tilted -60 and 60 degrees. The legs have no tilt to mirror.
    for (float side : {-1.0f, 1.0f}) {
        Prop(scene, "UpperArm", PrimitiveType::Capsule, body, {side * 0.45f, 1.5f, 0}, {0.16f, 0.22f, 0.16f},
             r, {0, 0, side * 60});
        Prop(scene, "LowerArm", PrimitiveType::Capsule, skin, {side * 0.72f, 1.3f, 0}, {0.14f, 0.2f, 0.14f},
             r, {0, 0, side * 30});
        Prop(scene, "UpperLeg", PrimitiveType::Capsule, body, {side * 0.16f, 0.6f, 0}, {0.2f, 0.25f, 0.2f},
             r);
        Prop(scene, "LowerLeg", PrimitiveType::Capsule, skin, {side * 0.16f, 0.2f, 0}, {0.17f, 0.2f, 0.17f},
             r);
    }
    Prop(scene, "Weapon", PrimitiveType::Box, skin, {0.95f, 1.5f, 0}, {0.1f, 0.9f, 0.1f}, r, {0, 0, -20});
    auto& shadow = root.AddComponent<BlobShadow>();
    // Taken once from the starting position. A figure placed on higher or lower ground gets its
    // shadow there, but moving the root later does not update this value.
    shadow.groundHeight = at.y;
    return root;
}

}  // namespace

void BuildDemoScene(Scene& scene) {
    World& world = scene.world();
    // Sky and ambient light belong to the renderer's settings, so they are skipped when no
    // renderer is registered. The rest of the scene is built either way.
    if (Renderer* renderer = world.services().TryResolve<Renderer>()) {
        auto sky = std::make_shared<SkyMaterial>();
        sky->top = {0.22f, 0.45f, 0.85f};
        sky->horizon = {0.93f, 0.86f, 0.78f};
        sky->bottom = {0.45f, 0.52f, 0.62f};
        sky->exponent = 2.5f;
        renderer->renderSettings().sky = sky;
        renderer->renderSettings().ambientLight = {0.45f, 0.47f, 0.55f};
    }

    GameObject& cam = scene.CreateGameObject("Main Camera");
    // The tag marks this as the main camera. Its field of view and position are matched by the
    // virtual camera set up at the end, so the two need changing together.
    cam.tag = "MainCamera";
    cam.AddComponent<Camera>().lens.fieldOfView = 50;
    cam.transform().localPosition = {0, 8.5f, -13.5f};

    GameObject& sun = scene.CreateGameObject("Sun");
    sun.transform().SetLocalEulerAngles({50, 30, 0});
    sun.AddComponent<Light>().intensity = 0.95f;

    auto grass = Material::Lit({0.45f, 0.75f, 0.35f}, "Grass");
    grass->mainTexture = Texture::Checker(64, 8, {1, 1, 1}, {0.86f, 0.9f, 0.86f});
    grass->mainTextureScale = {4, 4};
    auto stone = Material::Lit({0.62f, 0.6f, 0.58f}, "Stone");
    auto red = Material::Lit({0.85f, 0.2f, 0.2f}, "EnemyRed");
    auto blue = Material::Lit({0.2f, 0.45f, 0.9f}, "Hero");
    auto skin = Material::Lit({0.98f, 0.82f, 0.66f}, "Skin");
    auto gold = Material::Lit({1.0f, 0.78f, 0.15f}, "Coin");
    // A weak emission of the coin's own hue keeps it from going dark on the side away from the
    // sun.
    gold->emission = {0.25f, 0.18f, 0.0f};
    auto glass = Material::Lit({0.5f, 0.85f, 1.0f, 0.45f}, "Glass");
    // The colour's alpha of 0.45 needs this blend mode to let the scene behind show through.
    glass->blend = BlendMode::Transparent;
    auto glow = Material::Unlit({0.4f, 1.0f, 0.7f}, BlendMode::Opaque, "Glow");

    GameObject& platform =
        Prop(scene, "Platform", PrimitiveType::Cylinder, grass, {0, -0.25f, 0}, {12, 0.25f, 12});
    // A little narrower than the platform (11.5 against 12) and set lower, so the stone steps in
    // beneath the grass edge.
    Prop(scene, "Rim", PrimitiveType::Cylinder, stone, {0, -0.9f, 0}, {11.5f, 0.5f, 11.5f});
    (void)platform;

    Figure(scene, {-1.4f, 0, 0.2f}, blue, skin);
    GameObject& enemy = Figure(scene, {1.6f, 0, 1.8f}, red, skin);
    // Turning the root after Figure returns is enough, since each part is its child.
    enemy.transform().SetLocalEulerAngles({0, -30, 0});

    Prop(scene, "Box", PrimitiveType::Box, stone, {-2.9f, 0.5f, 3.4f}, Vec3::One(), nullptr, {0, 25, 0});
    Prop(scene, "Ball", PrimitiveType::Sphere, glow, {2.6f, 0.6f, -1.4f}, {1.2f, 1.2f, 1.2f});
    Prop(scene, "Cone", PrimitiveType::Cone, red, {-2.8f, 0, -1.2f}, {1, 1.4f, 1});
    Prop(scene, "Glass", PrimitiveType::Box, glass, {0.1f, 0.6f, -2.6f}, {1.2f, 1.2f, 1.2f}, nullptr,
         {0, 40, 0});

    // A pole with its outline switched on, as a pole end flashes when hit.
    GameObject& pole =
        Prop(scene, "Pole", PrimitiveType::Cylinder, stone, {3.0f, 1.5f, 4.2f}, {0.3f, 1.5f, 0.3f});
    auto& hl = pole.AddComponent<Highlight>();
    hl.color = {1.0f, 0.9f, 0.2f};
    hl.outlineWidth = 0.06f;
    // The colour and width alone draw nothing until the highlight is switched on.
    hl.SetHighlighted(true);

    for (int i = 0; i < 7; ++i) {
        // The row is centred on x = 0: i = 0 gives -2.7, i = 3 gives 0 and i = 6 gives 2.7. A
        // change to the count or the spacing needs a new start value to stay centred. The 90
        // degree turn stands the thin discs on edge, with their faces toward the camera.
        float x = -2.7f + static_cast<float>(i) * 0.9f;
        Prop(scene, "Coin", PrimitiveType::Cylinder, gold, {x, 0.5f, -4.6f}, {0.5f, 0.05f, 0.5f}, nullptr,
             {90, 0, 0});
    }

    GameObject& sparks = scene.CreateGameObject("Sparks");
    // Same x and z as the glowing ball, and 0.7 higher, so the sparks rise from its top.
    sparks.transform().localPosition = {2.6f, 1.3f, -1.4f};
    ParticleSystemSettings burst;
    burst.looping = true;
    burst.duration = 0.6f;
    burst.bursts = {{0.0f, 40, 1, 0.1f}};
    // Lifetimes reach 0.9 s while the loop lasts 0.6 s, so the longest-lived sparks of one round
    // are still fading when the next begins.
    burst.startLifetime = {0.5f, 0.9f};
    burst.startSpeed = {2.5f, 5.0f};
    burst.startSize = {0.25f, 0.45f};
    burst.startColor = {1.0f, 0.65f, 0.15f, 1.0f};
    burst.gravityModifier = 0.6f;
    burst.shape = ParticleShape::Cone;
    burst.coneAngle = 40;
    // Sparks shrink toward a fifth of their size and fade to nothing, so they do not pop out of
    // view when they expire.
    burst.sizeOverLifetimeEnd = 0.2f;
    burst.alphaOverLifetimeEnd = 0.0f;
    sparks.AddComponent<ParticleSystem>(burst);

    // Labels go through the text layer's IWorldTextSource; until one is bound they are skipped.
    GameObject& title = scene.CreateGameObject("Label EN");
    title.transform().localPosition = {0, 4.6f, 1.0f};
    auto& en = title.AddComponent<WorldText>("Zipbrawl +100");
    en.color = {1, 1, 1};
    en.characterSize = 0.8f;
    GameObject& zh = scene.CreateGameObject("Label ZH");
    zh.transform().localPosition = {0, 3.7f, 1.0f};
    // This label needs Chinese glyphs from the text source, where the one above needs only Latin
    // ones.
    auto& zhText = zh.AddComponent<WorldText>("你好，拉索乱斗");
    zhText.color = {1.0f, 0.9f, 0.3f};
    zhText.characterSize = 0.7f;
    // Checked once, while the scene is being built. A source bound later does not contradict the
    // message.
    if (!world.services().Has<IWorldTextSource>())
        Log::Info("demo: no IWorldTextSource bound yet; world labels are skipped");

    GameObject& view = scene.CreateGameObject("CM Demo View");
    // Starts at the main camera's position with the same field of view, so handing over to this
    // view does not shift or zoom the picture.
    view.transform().localPosition = cam.transform().localPosition;
    auto& vcam = view.AddComponent<VirtualCamera>();
    vcam.lens.fieldOfView = 50;
    GameObject& focus = scene.CreateGameObject("Focus");
    // A point at about chest height between the two figures, which stand at x -1.4 and 1.6. The
    // virtual camera is given this object's transform, so Focus has to stay in the scene as long
    // as the view uses it.
    focus.transform().localPosition = {0, 1.0f, 0.5f};
    vcam.SetLookAt(&focus.transform());
}

}  // namespace zb
