/*
 * Paints the HUD's pictures in code and stores them by name in the UI's sprite atlas. UnitDisc and
 * EnemyHead layer simple shapes on a small canvas, Ensure adds the marks that tell the pictures
 * apart, and Get makes sure the set is painted before it looks a name up. Later shapes cover
 * earlier ones, so the order of the Paint calls matters.
 */
#include "src/ui/hud/HudIcons.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/World.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/SpritePainter.h"
#include "engine/ui/UiSystem.h"

namespace zb {
namespace {

constexpr int kSize = 96;
constexpr int kSub = 4;  // 4×4 samples per edge pixel: smooth edges at any display size

// Positions and radii are fractions of the canvas, with y growing upwards: the brows sit near 0.6,
// the eyes at 0.47 and the mouth at 0.28.
constexpr auto Disc = &SpritePainter::Circle;
constexpr auto Ring = &SpritePainter::Ring;
constexpr auto Bar = &SpritePainter::Capsule;
constexpr auto Polygon = &SpritePainter::Polygon;

// A 96-pixel HUD picture.
class Canvas96 : public SpritePainter {
public:
    Canvas96() : SpritePainter(kSize, kSub) {}
};

const Color kOutline = Color::FromBytes(18, 22, 38);

// A unit of the level strip: a dark rim, a coloured face and a soft highlight on top.
Canvas96 UnitDisc(Color face, Color rim) {
    Canvas96 c;
    // Each disc is smaller than the one before, which leaves rings visible: 0.47 - 0.41 gives an
    // outline of about 6 pixels, 0.41 - 0.34 a rim of about 7.
    c.Paint(Disc(0.5f, 0.5f, 0.47f), kOutline);
    c.Paint(Disc(0.5f, 0.5f, 0.41f), rim);
    c.Paint(Disc(0.5f, 0.5f, 0.34f), face);
    c.Paint(Ring(0.5f, 0.5f, 0.27f, 0.31f), Color{1, 1, 1, 0.18f});
    return c;
}

Canvas96 EnemyHead(Color skin, Color shade) {
    Canvas96 c;
    c.Paint(Disc(0.5f, 0.46f, 0.42f), kOutline);
    c.Paint(Disc(0.5f, 0.46f, 0.36f), shade);
    // Smaller and slightly higher than the shade disc: both tops meet at 0.82, while below the
    // shade shows as a crescent from 0.10 to 0.16.
    c.Paint(Disc(0.5f, 0.49f, 0.33f), skin);
    for (float side : {-1.0f, 1.0f}) {
        // The eyes land at 0.36 and 0.64. Multiplying by `side` mirrors the offsets, so both
        // pupils shift towards the nose.
        float ex = 0.5f + side * 0.14f;
        c.Paint(Disc(ex, 0.47f, 0.09f), Color::White());
        c.Paint(Disc(ex - side * 0.025f, 0.455f, 0.045f), kOutline);
        // Brows slant down towards the nose: an angry face.
        c.Paint(Bar(ex - side * 0.1f, 0.66f, ex + side * 0.07f, 0.59f, 0.032f), kOutline);
    }
    c.Paint(Bar(0.41f, 0.28f, 0.59f, 0.28f, 0.03f), kOutline);
    return c;
}

void Add(SpriteAtlas& atlas, const char* name, const Canvas96& c) {
    atlas.Add(name, kSize, kSize, c.Rgba());
}

}  // namespace

void HudIcons::Ensure(SpriteAtlas& atlas) {
    // One name stands for the whole set: it is added together with the others below, so later
    // calls return here.
    if (atlas.Has(kLevelNotPassed)) return;

    Add(atlas, kLevelNotPassed, UnitDisc(Color::FromBytes(58, 70, 104), Color::FromBytes(120, 134, 170)));

    Canvas96 current = UnitDisc(Color::FromBytes(255, 214, 64), Color::White());
    current.Paint(Disc(0.5f, 0.5f, 0.12f), Color::White());
    Add(atlas, kCurrentLevel, current);

    Add(atlas, kDangerousLevel, UnitDisc(Color::FromBytes(226, 58, 66), Color::FromBytes(150, 24, 40)));

    Canvas96 coins = UnitDisc(Color::FromBytes(255, 178, 36), Color::FromBytes(200, 118, 14));
    coins.Paint(Disc(0.5f, 0.5f, 0.2f), Color::FromBytes(255, 226, 110));
    coins.Paint(Bar(0.5f, 0.41f, 0.5f, 0.59f, 0.045f), Color::FromBytes(214, 140, 18));
    Add(atlas, kBonusLevelWithCoins, coins);

    Canvas96 gems = UnitDisc(Color::FromBytes(52, 170, 250), Color::FromBytes(26, 100, 200));
    // Runs from the bottom tip up the left side, across the flat top and down the right.
    gems.Paint(Polygon({{0.5f, 0.3f}, {0.32f, 0.52f}, {0.4f, 0.64f}, {0.6f, 0.64f}, {0.68f, 0.52f}}),
               Color::FromBytes(190, 245, 255));
    Add(atlas, kBonusLevelWithGems, gems);

    Canvas96 done = UnitDisc(Color::FromBytes(72, 196, 92), Color::FromBytes(34, 130, 56));
    // The two strokes of the tick share the point (0.45, 0.39), so they join without a gap.
    done.Paint(Bar(0.33f, 0.51f, 0.45f, 0.39f, 0.055f), Color::White());
    done.Paint(Bar(0.45f, 0.39f, 0.68f, 0.63f, 0.055f), Color::White());
    Add(atlas, kLevelCompleted, done);

    Add(atlas, kPinkEnemy, EnemyHead(Color::FromBytes(255, 122, 196), Color::FromBytes(200, 70, 150)));
    Add(atlas, kGreenEnemy, EnemyHead(Color::FromBytes(126, 222, 88), Color::FromBytes(70, 160, 50)));
    Add(atlas, kPurpleEnemy, EnemyHead(Color::FromBytes(170, 102, 240), Color::FromBytes(110, 56, 180)));
}

void HudIcons::Ensure(World& world) {
    if (auto* ui = world.services().TryResolve<UiSystem>()) Ensure(ui->sprites());
}

Sprite HudIcons::Get(World& world, const std::string& name) {
    auto* ui = world.services().TryResolve<UiSystem>();
    if (!ui) return {};
    Ensure(ui->sprites());
    return ui->sprites().Get(name);
}

}  // namespace zb
