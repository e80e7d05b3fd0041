/*
 * Holds the town's palette and assembles its lots, houses and markers from stretched primitives.
 * TownLook::Make creates the materials and meshes once; the builders take that look by reference
 * and hand its shared pointers to Part, which creates one child object per piece. Positions are
 * local to the parent passed in, so a model moves with its root. Pieces that move get a TownIdle,
 * which reads its rest pose at Start, so the pose has to be set before then.
 */
#include "src/meta/town/TownModels.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "src/meta/town/TownIdle.h"

namespace zb {
namespace {

std::shared_ptr<Material> Lit(int r, int g, int b, const char* name) {
    return Material::Lit(Color::FromBytes(r, g, b), name);
}

std::shared_ptr<Material> Glow(int r, int g, int b, float emission, const char* name) {
    auto m = Material::Lit(Color::FromBytes(r, g, b), name);
    m->emission = Color::FromBytes(r, g, b) * emission;
    // The strength is meant for the colour channels, so alpha is put back to 1 whatever the
    // multiplication did to it.
    m->emission.a = 1;
    return m;
}

std::shared_ptr<const Mesh> Shared(Mesh mesh) {
    return std::make_shared<const Mesh>(std::move(mesh));
}

}  // namespace

TownLook TownLook::Make() {
    TownLook l;
    l.grass = Lit(104, 178, 74, "TownGrass");
    l.grassLight = Lit(132, 200, 92, "TownLawn");
    l.dirt = Lit(150, 104, 66, "TownDirt");
    l.rock = Lit(128, 112, 104, "TownRock");
    l.rockDark = Lit(94, 82, 80, "TownRockDark");
    l.stone = Lit(222, 214, 196, "TownStone");
    l.path = Lit(196, 184, 160, "TownPath");
    l.cream = Lit(250, 232, 196, "TownCream");
    l.roofRed = Lit(214, 76, 58, "TownRoof");
    l.wood = Lit(170, 118, 72, "TownWood");
    l.woodDark = Lit(112, 74, 48, "TownWoodDark");
    l.windowGlow = Glow(255, 214, 120, 0.55f, "TownWindow");
    l.gold = Glow(255, 196, 40, 0.35f, "TownGold");
    l.crystal = Glow(90, 230, 255, 0.5f, "TownCrystal");
    l.purple = Lit(140, 90, 210, "TownPurple");
    l.navy = Lit(62, 58, 140, "TownNavy");
    l.lavender = Lit(196, 182, 232, "TownLavender");
    l.teal = Lit(48, 168, 150, "TownTeal");
    l.screen = Glow(40, 60, 110, 0.6f, "TownScreen");
    l.white = Lit(246, 246, 250, "TownWhite");
    l.awning = Lit(232, 64, 80, "TownAwning");
    l.bulb = Glow(255, 236, 150, 0.9f, "TownBulb");
    // The marker is unlit so that its colour stays the same under any light. The fill needs the
    // transparent blend mode for its alpha of 0.28 to let the ground show through.
    l.marker = Material::Unlit(Color::FromBytes(255, 214, 64), BlendMode::Opaque, "TownMarker");
    l.markerFill = Material::Unlit({1.0f, 0.86f, 0.3f, 0.28f}, BlendMode::Transparent, "TownMarkerFill");
    l.leaves = Lit(70, 156, 70, "TownLeaves");
    l.leavesDark = Lit(46, 122, 66, "TownPine");
    l.trunk = Lit(124, 84, 56, "TownTrunk");
    l.water = Glow(90, 176, 236, 0.25f, "TownWater");
    l.cloud = Material::Lit({1, 1, 1, 1}, "TownCloud");
    // Emission is added whatever light reaches the surface, which keeps the undersides of the
    // clouds from going dark.
    l.cloud->emission = {0.35f, 0.37f, 0.42f, 1};
    l.box = PrimitiveMeshes::Get(PrimitiveType::Box);
    l.sphere = PrimitiveMeshes::Get(PrimitiveType::Sphere);
    l.cylinder = PrimitiveMeshes::Get(PrimitiveType::Cylinder);
    l.cone = PrimitiveMeshes::Get(PrimitiveType::Cone);
    // The argument is the number of sides, so a four-sided cone serves as the pyramid. The prism
    // is a three-sided cone, pressed flat where the cinema uses it as a play sign.
    l.pyramid = Shared(PrimitiveMeshes::Cone(4));
    l.hex = Shared(PrimitiveMeshes::Cylinder(6));
    l.prism = Shared(PrimitiveMeshes::Cone(3));
    return l;
}

// Position, scale and rotation are all relative to the parent. A scaled parent therefore stretches
// its parts, which is why groups such as the gem and the arrow hang under unscaled objects.
GameObject& TownModels::Part(Scene& scene, Transform& parent, const std::string& name,
                             const std::shared_ptr<const Mesh>& mesh,
                             const std::shared_ptr<Material>& material, Vec3 position, Vec3 scale,
                             Vec3 euler) {
    GameObject& go = scene.CreateGameObject(name, &parent);
    go.transform().localPosition = position;
    go.transform().localScale = scale;
    go.transform().SetLocalEulerAngles(euler);
    go.AddComponent<MeshRenderer>(mesh, material);
    return go;
}

void TownModels::LotBase(Scene& scene, Transform& lot, const TownLook& l) {
    const float h = LotSize / 2;
    // The lawn reaches 2.25 m from the centre and the kerb's inner face stands at 2.24 m, so the
    // grass runs just under the stone and leaves no gap.
    Part(scene, lot, "Lawn", l.box, l.grassLight, {0, 0.04f, 0}, {LotSize - 0.3f, 0.08f, LotSize - 0.3f});
    // A low stone kerb around the plot.
    Part(scene, lot, "KerbFront", l.box, l.stone, {0, 0.1f, -h + 0.08f}, {LotSize, 0.2f, 0.16f});
    // Each kerb is moved in by half its 0.16 m thickness, so its outer face lies on the lot's
    // edge: -2.4 + 0.08 puts the centre at -2.32 and the face at -2.4.
    Part(scene, lot, "KerbBack", l.box, l.stone, {0, 0.1f, h - 0.08f}, {LotSize, 0.2f, 0.16f});
    Part(scene, lot, "KerbLeft", l.box, l.stone, {-h + 0.08f, 0.1f, 0}, {0.16f, 0.2f, LotSize});
    Part(scene, lot, "KerbRight", l.box, l.stone, {h - 0.08f, 0.1f, 0}, {0.16f, 0.2f, LotSize});
}

void TownModels::EmptyLot(Scene& scene, Transform& r, const TownLook& l) {
    // The earth spans y 0.04 to 0.16 and the lawn's top is at 0.08, so the earth rises out of the
    // lawn instead of sharing a surface with it.
    Part(scene, r, "Earth", l.box, l.dirt, {0, 0.1f, 0}, {3.8f, 0.12f, 3.6f});
    const float s = 1.75f;
    int i = 0;
    for (float x : {-s, s})
        for (float z : {-s, s})
            Part(scene, r, "Stake" + std::to_string(i++), l.box, l.wood, {x, 0.45f, z}, {0.14f, 0.8f, 0.14f});
    // Each string is 2 * s = 3.5 m long, the distance between stake centres, so its ends are
    // hidden inside the stakes. Changing s moves stakes and strings together.
    for (float z : {-s, s}) Part(scene, r, "String", l.box, l.white, {0, 0.68f, z}, {2 * s, 0.03f, 0.03f});
    for (float x : {-s, s}) Part(scene, r, "String", l.box, l.white, {x, 0.68f, 0}, {0.03f, 0.03f, 2 * s});
    Part(scene, r, "SignPost", l.box, l.woodDark, {1.1f, 0.6f, -1.2f}, {0.12f, 1.2f, 0.12f});
    Part(scene, r, "SignBoard", l.box, l.wood, {1.1f, 1.15f, -1.26f}, {0.9f, 0.55f, 0.08f});
    // The 90 degrees about X tip the disc so that its flat side faces front. Its centre is 2 cm
    // before the board's front face, which is at z = -1.30.
    Part(scene, r, "SignCoin", l.cylinder, l.gold, {1.1f, 1.15f, -1.32f}, {0.32f, 0.02f, 0.32f}, {90, 0, 0});
    // Both crates start at y = 0.10, a little below the earth's top at 0.16, so they look settled
    // in the ground.
    Part(scene, r, "Crate", l.box, l.wood, {-1.0f, 0.42f, 0.6f}, {0.7f, 0.64f, 0.7f}, {0, 18, 0});
    Part(scene, r, "CrateSmall", l.box, l.woodDark, {-0.35f, 0.32f, 1.15f}, {0.48f, 0.44f, 0.48f},
         {0, -12, 0});
    Part(scene, r, "Planks", l.box, l.wood, {0.6f, 0.22f, 0.9f}, {1.4f, 0.1f, 0.36f}, {0, 30, 0});
}

void TownModels::CoinHouse(Scene& scene, Transform& r, const TownLook& l) {
    Part(scene, r, "Footing", l.box, l.stone, {0, 0.15f, 0.2f}, {3.5f, 0.3f, 3.1f});
    // The walls end at y = 1.3 + 1.05 = 2.35, where the roof is placed, and their front face is at
    // z = 0.2 - 1.4 = -1.2. The door and windows at -1.21 straddle that face and stand out from
    // it; moving the walls means moving them too.
    Part(scene, r, "Walls", l.box, l.cream, {0, 1.3f, 0.2f}, {3.2f, 2.1f, 2.8f});
    // A pyramid turned a quarter makes a hipped roof over the square walls.
    Part(scene, r, "Roof", l.pyramid, l.roofRed, {0, 2.35f, 0.2f}, {5.0f, 1.7f, 4.4f}, {0, 45, 0});
    Part(scene, r, "Chimney", l.box, l.roofRed, {0.9f, 3.1f, 0.8f}, {0.42f, 1.1f, 0.42f});
    Part(scene, r, "ChimneyTop", l.box, l.rockDark, {0.9f, 3.7f, 0.8f}, {0.52f, 0.14f, 0.52f});
    Part(scene, r, "Door", l.box, l.woodDark, {0, 0.85f, -1.21f}, {0.8f, 1.3f, 0.06f});
    Part(scene, r, "DoorKnob", l.sphere, l.gold, {0.26f, 0.85f, -1.26f}, {0.09f, 0.09f, 0.09f});
    for (float x : {-1.05f, 1.05f}) {
        Part(scene, r, "Window", l.box, l.windowGlow, {x, 1.45f, -1.21f}, {0.7f, 0.65f, 0.06f});
        // The shutters sit half a centimetre further out than the window and leave a 2 cm gap
        // beside it, so no faces coincide.
        Part(scene, r, "Shutter", l.box, l.teal, {x - 0.45f, 1.45f, -1.22f}, {0.16f, 0.7f, 0.05f});
        Part(scene, r, "Shutter", l.box, l.teal, {x + 0.45f, 1.45f, -1.22f}, {0.16f, 0.7f, 0.05f});
    }
    Part(scene, r, "Step", l.box, l.stone, {0, 0.12f, -1.55f}, {1.1f, 0.16f, 0.5f});
    // The coin sign on a post by the door: this house earns coins.
    Part(scene, r, "SignPost", l.box, l.woodDark, {-1.85f, 0.8f, -1.55f}, {0.12f, 1.6f, 0.12f});
    GameObject& coin =
        Part(scene, r, "Coin", l.cylinder, l.gold, {-1.85f, 1.9f, -1.55f}, {0.75f, 0.05f, 0.75f}, {90, 0, 0});
    // TownIdle applies its turn about the parent's Y, outside the coin's own tilt, so the coin
    // spins upright like a sign, one turn in 4 seconds.
    auto& idle = coin.AddComponent<TownIdle>();
    idle.spinDegreesPerSecond = 90;
    Part(scene, r, "Bush", l.sphere, l.leaves, {1.75f, 0.4f, -1.5f}, {0.8f, 0.7f, 0.8f});
    Part(scene, r, "Flowers", l.sphere, l.awning, {1.55f, 0.6f, -1.75f}, {0.22f, 0.22f, 0.22f});
}

void TownModels::GemTower(Scene& scene, Transform& r, const TownLook& l) {
    Part(scene, r, "Base", l.hex, l.lavender, {0, 0.3f, 0.3f}, {3.4f, 0.3f, 3.4f});
    Part(scene, r, "Tower", l.cylinder, l.purple, {0, 2.0f, 0.3f}, {1.9f, 1.6f, 1.9f});
    Part(scene, r, "Band", l.cylinder, l.lavender, {0, 2.4f, 0.3f}, {2.0f, 0.08f, 2.0f});
    Part(scene, r, "Roof", l.cone, l.navy, {0, 3.6f, 0.3f}, {2.5f, 1.5f, 2.5f});
    Part(scene, r, "Door", l.box, l.navy, {0, 0.95f, -0.62f}, {0.7f, 1.2f, 0.1f});
    Part(scene, r, "Window", l.box, l.crystal, {0, 2.9f, -0.63f}, {0.42f, 0.55f, 0.06f});
    // The gem the tower earns, turning above its roof: two pyramids back to back.
    GameObject& gem = scene.CreateGameObject("Gem", &r);
    // The idle motion goes on this parent so that both halves move as one. It bobs 0.15 m about
    // this height, between 5.60 and 5.90.
    gem.transform().localPosition = {0, 5.75f, 0.3f};
    Part(scene, gem.transform(), "Top", l.pyramid, l.crystal, {0, 0, 0}, {0.9f, 0.55f, 0.9f});
    // Both halves share the same origin and this one is turned upside down, so they meet base to
    // base; its larger y scale makes the lower point longer.
    Part(scene, gem.transform(), "Bottom", l.pyramid, l.crystal, {0, 0, 0}, {0.9f, 0.75f, 0.9f}, {180, 0, 0});
    auto& idle = gem.AddComponent<TownIdle>();
    idle.spinDegreesPerSecond = 70;
    idle.bobHeight = 0.15f;
    int i = 0;
    for (Vec3 p : {Vec3{-1.6f, 0, -1.3f}, Vec3{1.65f, 0, -1.1f}, Vec3{1.4f, 0, 1.7f}}) {
        // The crystals grow and turn with i: widths 0.35, 0.45 and 0.55, yaws 0, 20 and 40
        // degrees, all with the same 8 degree lean.
        const float s = 0.35f + 0.1f * float(i);
        Part(scene, r, "Crystal" + std::to_string(i), l.pyramid, l.crystal, p, {s, s * 2.4f, s},
             {0, 20.0f * float(i), 8});
        ++i;
    }
}

void TownModels::VideoCinema(Scene& scene, Transform& r, const TownLook& l) {
    Part(scene, r, "Footing", l.box, l.stone, {0, 0.12f, 0.3f}, {4.1f, 0.24f, 3.0f});
    Part(scene, r, "Hall", l.box, l.teal, {0, 1.35f, 0.4f}, {3.8f, 2.3f, 2.6f});
    Part(scene, r, "Cornice", l.box, l.white, {0, 2.6f, 0.4f}, {4.0f, 0.22f, 2.8f});
    Part(scene, r, "Marquee", l.box, l.white, {0, 3.15f, -0.55f}, {2.8f, 1.0f, 0.3f});
    // The marquee's front face is at z = -0.70, so screen, play sign and bulbs are each placed a
    // little before it to stay visible.
    Part(scene, r, "Screen", l.box, l.screen, {0, 3.15f, -0.72f}, {2.4f, 0.72f, 0.05f});
    // The play sign on the screen: this house pays for a watched video.
    Part(scene, r, "Play", l.prism, l.white, {0.05f, 3.15f, -0.76f}, {0.55f, 0.05f, 0.5f}, {90, 0, 90});
    Part(scene, r, "Awning", l.box, l.awning, {0, 2.05f, -1.2f}, {3.4f, 0.12f, 0.9f}, {-16, 0, 0});
    // Four stripes, 0.85 apart, run from x = -1.275 to 1.275. They share the awning's tilt but are
    // slightly thicker and deeper, so they show over it instead of flickering in the same plane.
    for (int i = 0; i < 4; ++i)
        Part(scene, r, "Stripe", l.box, l.white, {-1.275f + 0.85f * float(i), 2.06f, -1.2f},
             {0.3f, 0.13f, 0.92f}, {-16, 0, 0});
    Part(scene, r, "Doors", l.box, l.navy, {0, 0.9f, -0.92f}, {1.4f, 1.3f, 0.06f});
    // Seven bulbs 0.45 apart run from x = -1.35 to 1.35, centred just above the marquee's top edge
    // at y = 3.65.
    for (int i = 0; i < 7; ++i)
        Part(scene, r, "Bulb" + std::to_string(i), l.sphere, l.bulb,
             {-1.35f + 0.45f * float(i), 3.72f, -0.72f}, {0.16f, 0.16f, 0.16f});
    GameObject& star = Part(scene, r, "Star", l.sphere, l.gold, {0, 4.05f, -0.55f}, {0.36f, 0.36f, 0.36f});
    // The star's size swings by 18 percent either way, from about 0.30 to 0.42, once in 2 seconds
    // at the default rate.
    star.AddComponent<TownIdle>().pulse = 0.18f;
    for (float x : {-1.7f, 1.7f})
        Part(scene, r, "Poster", l.box, l.windowGlow, {x * 0.8f, 1.2f, -0.92f}, {0.6f, 0.9f, 0.05f});
}

GameObject& TownModels::BuildingArea(Scene& scene, Transform& lot, const TownLook& l) {
    GameObject& area = scene.CreateGameObject("BuildingArea", &lot);
    Transform& a = area.transform();
    // The frame stays inside the kerb: its bars are centred at 2.1 m and reach 2.18, while the
    // kerb begins at 2.24.
    const float h = LotSize / 2 - 0.3f;
    Part(scene, a, "Fill", l.box, l.markerFill, {0, 0.12f, 0}, {2 * h, 0.02f, 2 * h});
    // The bars span y 0.13 to 0.19 and so rest on the fill, whose top is at 0.13.
    Part(scene, a, "Front", l.box, l.marker, {0, 0.16f, -h}, {2 * h, 0.06f, 0.16f});
    Part(scene, a, "Back", l.box, l.marker, {0, 0.16f, h}, {2 * h, 0.06f, 0.16f});
    Part(scene, a, "Left", l.box, l.marker, {-h, 0.16f, 0}, {0.16f, 0.06f, 2 * h});
    Part(scene, a, "Right", l.box, l.marker, {h, 0.16f, 0}, {0.16f, 0.06f, 2 * h});
    GameObject& arrow = scene.CreateGameObject("Arrow", &a);
    arrow.transform().localPosition = {0, 2.6f, 0};
    // The cone is turned over to point down at the lot, with the shaft above it. The arrow object
    // carries the motion, so both parts bob together between y = 2.25 and 2.95.
    Part(scene, arrow.transform(), "Head", l.cone, l.marker, {0, 0, 0}, {1.1f, 1.0f, 1.1f}, {180, 0, 0});
    Part(scene, arrow.transform(), "Shaft", l.cylinder, l.marker, {0, 0.75f, 0}, {0.42f, 0.5f, 0.42f});
    auto& idle = arrow.AddComponent<TownIdle>();
    idle.bobHeight = 0.35f;
    idle.spinDegreesPerSecond = 45;
    idle.cyclesPerSecond = 0.8f;
    return area;
}

}  // namespace zb
