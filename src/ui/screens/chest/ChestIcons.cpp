/*
 * Paints the chest room's pictures in code and registers them in the sprite atlas under fixed
 * names. Each picture has a function that stacks flat shapes from back to front on a
 * SpritePainter, mostly a dark, slightly larger silhouette first and the colours on top. Get makes
 * sure the pictures are there, then looks up the wanted name and turns to a fallback if it is
 * absent. The two fallback functions map a skin kind or a currency to one of the painted names.
 */
#include "src/ui/screens/chest/ChestIcons.h"

#include <cmath>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/World.h"
#include "engine/ui/IconSprites.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/SpritePainter.h"
#include "engine/ui/UiSystem.h"

namespace zb {
namespace {

using Shape = SpritePainter::Shape;
// Shapes are placed in fractions of the picture's side, with y growing upwards: a chest's base
// lies near 0.07 and its lid reaches 0.9. The same numbers therefore work at both picture sizes.
constexpr auto Disc = &SpritePainter::Circle;
constexpr auto Box = &SpritePainter::Box;
constexpr auto RoundBox = &SpritePainter::RoundBox;
constexpr auto Polygon = &SpritePainter::Polygon;
constexpr auto Bar = &SpritePainter::Capsule;
constexpr auto Ring = &SpritePainter::Ring;

// Chests are drawn large on the room's grid; the small pictures sit inside cards and badges.
constexpr int kChestSize = 160;
constexpr int kSmallSize = 112;
constexpr int kSub = 3;

const Color kOutline = Color::FromBytes(40, 20, 12);
const Color kWood = Color::FromBytes(176, 96, 44);
const Color kWoodLight = Color::FromBytes(206, 124, 60);
const Color kWoodDark = Color::FromBytes(120, 62, 28);
const Color kGold = Color::FromBytes(255, 198, 40);
const Color kGoldDark = Color::FromBytes(200, 124, 16);
const Color kGoldLight = Color::FromBytes(255, 236, 140);
const Color kShine{1, 1, 1, 0.28f};

// A point belongs to the union if any member contains it, so an empty list covers nothing.
// Overlapping members count once, which keeps a translucent colour from doubling where they meet.
// The returned shape owns its members and can outlive the caller's list.
Shape Union(std::vector<Shape> shapes) {
    return [shapes = std::move(shapes)](float x, float y) {
        for (const Shape& s : shapes)
            if (s(x, y)) return true;
        return false;
    };
}

// Shapes of one colour are painted in one pass: the painter walks every pixel once per pass.

// The lower half both chests share: planked body, gold corner bands and the rim at `top`.
void PaintChestBody(SpritePainter& p, float top, Shape lidOutline = {}) {
    p.Paint(RoundBox(0.14f, 0.03f, 0.86f, 0.09f, 0.03f), Color{0, 0, 0, 0.22f});
    Shape body = RoundBox(0.05f, 0.07f, 0.95f, top + 0.02f, 0.06f);
    // An empty lidOutline means there is no closed lid, and the body is outlined alone. With a
    // lid, both silhouettes go down as one.
    p.Paint(lidOutline ? Union({lidOutline, body}) : body, kOutline);
    // The wood is inset by 0.04 on each side, from 0.05 to 0.09 on the left, and that margin is
    // what remains visible as the outline.
    p.Paint(RoundBox(0.09f, 0.11f, 0.91f, top - 0.02f, 0.04f), kWood);
    p.Paint(Union({Box(0.09f, 0.11f, 0.91f, 0.17f), Box(0.09f, 0.29f, 0.91f, 0.31f)}), kWoodDark);
}

// Gold bands from the base up to `bandTop`, and the rim at `rim`.
void PaintChestTrim(SpritePainter& p, float rim, float bandTop, std::vector<Shape> outlines = {},
                    std::vector<Shape> gold = {}, std::vector<Shape> shine = {}) {
    std::vector<Shape> edge;
    // Each x is the left edge of a band 0.085 wide. For 0.19 the gold runs to 0.275, its shaded
    // strip starts at 0.245, and the outline spans 0.175 to 0.305.
    for (float x : {0.19f, 0.71f}) {
        outlines.push_back(Box(x - 0.015f, 0.07f, x + 0.115f, bandTop + 0.02f));
        gold.push_back(Box(x, 0.1f, x + 0.085f, bandTop));
        edge.push_back(Box(x + 0.055f, 0.1f, x + 0.085f, bandTop));
        shine.push_back(Disc(x + 0.042f, 0.2f, 0.022f));
    }
    outlines.push_back(Box(0.03f, rim - 0.05f, 0.97f, rim + 0.04f));
    gold.push_back(Box(0.05f, rim - 0.03f, 0.95f, rim + 0.02f));
    // All outlines go down before any gold, so where the rim crosses the bands no dark line cuts
    // through the metal. The caller's extra shapes join these same passes for that reason.
    p.Paint(Union(std::move(outlines)), kOutline);
    p.Paint(Union(std::move(gold)), kGold);
    p.Paint(Union(std::move(edge)), kGoldDark);
    p.Paint(Union(std::move(shine)), kGoldLight);
}

SpritePainter ClosedChest() {
    SpritePainter p(kChestSize, kSub);
    constexpr float rim = 0.52f;
    // The lid outline starts at 0.48 and the body outline ends at 0.54, so the two overlap and
    // leave no gap at the rim.
    PaintChestBody(p, rim, RoundBox(0.04f, rim - 0.04f, 0.96f, 0.9f, 0.22f));
    p.Paint(RoundBox(0.08f, rim, 0.92f, 0.86f, 0.19f), kWoodLight);
    p.Paint(RoundBox(0.14f, 0.76f, 0.86f, 0.81f, 0.025f), kShine);
    // The lock plate over the rim, with its keyhole.
    PaintChestTrim(p, rim, 0.86f, {RoundBox(0.385f, 0.3f, 0.615f, 0.62f, 0.05f)},
                   {RoundBox(0.405f, 0.32f, 0.595f, 0.6f, 0.04f)},
                   {RoundBox(0.405f, 0.55f, 0.595f, 0.6f, 0.03f)});
    // The keyhole must follow the trim, whose gold pass paints the lock plate and would cover it.
    p.Paint(Union({Disc(0.5f, 0.47f, 0.035f),
                   Polygon({{0.485f, 0.47f}, {0.515f, 0.47f}, {0.53f, 0.37f}, {0.47f, 0.37f}})}),
            kOutline);
    return p;
}

Shape Sparkle(float x, float y, float s) {
    return Union({Polygon({{x, y + s * 2}, {x + s * 0.5f, y}, {x, y - s * 2}, {x - s * 0.5f, y}}),
                  Polygon({{x - s * 2, y}, {x, y + s * 0.5f}, {x + s * 2, y}, {x, y - s * 0.5f}})});
}

SpritePainter OpenedChest() {
    SpritePainter p(kChestSize, kSub);
    constexpr float rim = 0.5f;
    // The lid thrown back, showing its dark inside.
    p.Paint(Polygon({{0.05f, rim + 0.02f}, {0.95f, rim + 0.02f}, {0.86f, 0.93f}, {0.14f, 0.93f}}), kOutline);
    // Each nested panel is smaller than the one before, leaving first an outline and then a wooden
    // border around the dark inside.
    p.Paint(Polygon({{0.1f, rim + 0.05f}, {0.9f, rim + 0.05f}, {0.83f, 0.89f}, {0.17f, 0.89f}}), kWoodDark);
    p.Paint(Polygon({{0.15f, rim + 0.08f}, {0.85f, rim + 0.08f}, {0.8f, 0.85f}, {0.2f, 0.85f}}),
            Color::FromBytes(70, 34, 18));
    // Treasure light spilling from the open box.
    p.Paint(Disc(0.5f, rim + 0.02f, 0.34f), Color{1.0f, 0.9f, 0.45f, 0.35f});
    // The smaller, brighter disc lies over the wide one, so the light grows stronger towards the
    // middle.
    p.Paint(Disc(0.5f, rim + 0.02f, 0.24f), Color{1.0f, 0.95f, 0.6f, 0.5f});
    p.Paint(Box(0.09f, rim - 0.06f, 0.91f, rim + 0.03f), Color::FromBytes(60, 28, 14));
    p.Paint(Union({Disc(0.36f, rim + 0.03f, 0.07f), Disc(0.63f, rim + 0.03f, 0.07f)}), kGoldDark);
    p.Paint(Disc(0.5f, rim + 0.05f, 0.08f), kGold);
    p.Paint(Disc(0.5f, rim + 0.06f, 0.04f), kGoldLight);
    // The front wall comes after the treasure so that it hides the lower parts. The gold disc
    // spans 0.47 to 0.63, for instance, and the rim's outline covers it up to 0.5, making it look
    // half sunk in the box.
    PaintChestBody(p, rim - 0.04f);
    // The bands end at 0.44, just under the rim, because the open chest has no lid front for them
    // to climb.
    PaintChestTrim(p, rim - 0.04f, rim - 0.06f);
    p.Paint(Union({Sparkle(0.26f, 0.8f, 0.05f), Sparkle(0.76f, 0.74f, 0.04f), Sparkle(0.58f, 0.95f, 0.035f)}),
            Color::White());
    return p;
}

// A coin lying face-on: rim, face, inner ring and a shine.
void PaintCoin(SpritePainter& p, float x, float y, float r) {
    p.Paint(Disc(x, y, r + 0.025f), kOutline);
    p.Paint(Disc(x, y, r), kGoldDark);
    // The face is raised by 6% of the radius, which makes the dark edge thicker below. For r = 0.2
    // the edge is 0.032 at the bottom and 0.008 at the top.
    p.Paint(Disc(x, y + r * 0.06f, r * 0.9f), kGold);
    p.Paint(Ring(x, y + r * 0.06f, r * 0.58f, r * 0.7f), kGoldDark);
    p.Paint(Bar(x - r * 0.45f, y + r * 0.45f, x - r * 0.15f, y + r * 0.68f, r * 0.08f), Color{1, 1, 1, 0.6f});
}

SpritePainter CoinPile() {
    SpritePainter p(kSmallSize, kSub);
    // A low stack at the back, then loose coins in front.
    for (int i = 0; i < 4; ++i) {
        // The slabs are centred at 0.2, 0.27, 0.34 and 0.41. Each is 0.1 high with its outline, so
        // it overlaps the one below by 0.03 and reads as lying on it.
        float y = 0.2f + 0.07f * static_cast<float>(i);
        p.Paint(RoundBox(0.5f, y - 0.05f, 0.92f, y + 0.05f, 0.05f), kOutline);
        p.Paint(RoundBox(0.52f, y - 0.035f, 0.9f, y + 0.035f, 0.035f), i % 2 ? kGold : kGoldDark);
    }
    // Later coins cover earlier ones, so this order decides which coin lies in front.
    PaintCoin(p, 0.71f, 0.58f, 0.16f);
    PaintCoin(p, 0.3f, 0.36f, 0.2f);
    PaintCoin(p, 0.52f, 0.26f, 0.17f);
    return p;
}

// A cut gem with a light and a dark facet.
void PaintGem(SpritePainter& p, float x, float y, float s, Color face, Color dark, Color light) {
    // Pushes the side corners, top edge and bottom tip outward by g; g = 0 gives the gem itself
    // and 0.03 its outline.
    auto outline = [&](float g) {
        return Polygon({{x - s - g, y + s * 0.3f},
                        {x - s * 0.55f, y + s * 0.8f + g},
                        {x + s * 0.55f, y + s * 0.8f + g},
                        {x + s + g, y + s * 0.3f},
                        {x, y - s - g}});
    };
    p.Paint(outline(0.03f), kOutline);
    p.Paint(outline(0), face);
    // The dark facet fills the whole lower part, then a narrower triangle in the face colour goes
    // over its middle. Dark is left along both slanted sides and at the tip.
    p.Paint(Polygon({{x - s, y + s * 0.3f}, {x + s, y + s * 0.3f}, {x, y - s}}), dark);
    p.Paint(Polygon({{x - s * 0.5f, y + s * 0.3f}, {x + s * 0.5f, y + s * 0.3f}, {x, y - s * 0.8f}}), face);
    p.Paint(Polygon({{x - s * 0.5f, y + s * 0.75f},
                     {x - s * 0.1f, y + s * 0.75f},
                     {x - s * 0.35f, y + s * 0.35f},
                     {x - s * 0.75f, y + s * 0.35f}}),
            light);
}

SpritePainter GemPile() {
    SpritePainter p(kSmallSize, kSub);
    const Color blue = Color::FromBytes(60, 178, 255), blueDark = Color::FromBytes(26, 104, 214);
    const Color light = Color::FromBytes(206, 246, 255);
    // The violet gem goes first and ends up behind the two blue ones.
    PaintGem(p, 0.7f, 0.55f, 0.2f, Color::FromBytes(190, 96, 255), Color::FromBytes(120, 50, 200),
             Color::FromBytes(240, 210, 255));
    PaintGem(p, 0.32f, 0.5f, 0.22f, blue, blueDark, light);
    PaintGem(p, 0.52f, 0.33f, 0.25f, blue, blueDark, light);
    return p;
}

// Soft light with rays, white so an image colour tints it.
SpritePainter Glow() {
    SpritePainter p(kSmallSize, 2);
    constexpr int kRays = 12;
    constexpr float kPi = 3.14159265f;
    std::vector<Shape> rays;
    for (int i = 0; i < kRays; ++i) {
        // Twelve rays stand 30 degrees apart. The half width w is 6.75 degrees, so each ray spans
        // 13.5 degrees and leaves a gap of 16.5.
        float a = 2 * kPi * static_cast<float>(i) / kRays, w = kPi / kRays * 0.45f;
        rays.push_back(Polygon({{0.5f, 0.5f},
                                {0.5f + 0.5f * std::cos(a - w), 0.5f + 0.5f * std::sin(a - w)},
                                {0.5f + 0.5f * std::cos(a + w), 0.5f + 0.5f * std::sin(a + w)}}));
    }
    // One pass for all rays keeps their shared centre at the same faint alpha as the rest.
    p.Paint(Union(std::move(rays)), Color{1, 1, 1, 0.22f});
    // The radii are 0.27, 0.18 and 0.09. These passes are separate on purpose: the layers add up,
    // and the centre, covered by all three, is the brightest.
    for (int i = 1; i <= 3; ++i)
        p.Paint(Disc(0.5f, 0.5f, 0.36f - 0.09f * static_cast<float>(i)), Color{1, 1, 1, 0.2f});
    return p;
}

SpritePainter Video() {
    SpritePainter p(kSmallSize, kSub);
    p.Paint(RoundBox(0.06f, 0.2f, 0.94f, 0.8f, 0.14f), Color::White());
    p.Paint(Polygon({{0.4f, 0.34f}, {0.4f, 0.66f}, {0.68f, 0.5f}}), Color::FromBytes(40, 150, 70));
    return p;
}

SpritePainter Weapon() {
    SpritePainter p(kSmallSize, kSub);
    // Grows the blade by g for the outline pass; the extra growth at the tip keeps a dark edge
    // around the sharp point.
    auto blade = [](float g) {
        return Polygon({{0.3f - g, 0.42f - g}, {0.84f + g, 0.96f + g * 2}, {0.42f + g, 0.3f - g}});
    };
    p.Paint(blade(0.03f), kOutline);
    p.Paint(blade(0), Color::FromBytes(214, 226, 240));
    p.Paint(Polygon({{0.36f, 0.36f}, {0.84f, 0.96f}, {0.42f, 0.3f}}), Color::FromBytes(150, 166, 190));
    // Grip, guard and pommel follow the blade, so they cover its lower end. Each is a dark shape
    // under a thinner coloured one.
    p.Paint(Bar(0.12f, 0.12f, 0.3f, 0.3f, 0.07f), kOutline);
    p.Paint(Bar(0.12f, 0.12f, 0.3f, 0.3f, 0.045f), kWoodDark);
    p.Paint(Bar(0.2f, 0.5f, 0.5f, 0.2f, 0.06f), kOutline);
    p.Paint(Bar(0.2f, 0.5f, 0.5f, 0.2f, 0.035f), kGold);
    p.Paint(Disc(0.1f, 0.1f, 0.07f), kOutline);
    p.Paint(Disc(0.1f, 0.1f, 0.045f), kGold);
    return p;
}

SpritePainter BodyForm() {
    SpritePainter p(kSmallSize, kSub);
    const Color skin = Color::FromBytes(255, 150, 60);
    // Head, torso and limbs form a single union, so the outline runs around the whole figure and
    // no dark lines appear where the limbs join the torso.
    auto figure = [](float g) {
        return Union(
            {Disc(0.5f, 0.8f, 0.13f + g), RoundBox(0.34f - g, 0.36f - g, 0.66f + g, 0.66f + g, 0.08f),
             Bar(0.36f, 0.6f, 0.16f, 0.4f, 0.06f + g), Bar(0.64f, 0.6f, 0.84f, 0.4f, 0.06f + g),
             Bar(0.42f, 0.36f, 0.36f, 0.08f, 0.065f + g), Bar(0.58f, 0.36f, 0.64f, 0.08f, 0.065f + g)});
    };
    p.Paint(figure(0.03f), kOutline);
    p.Paint(figure(0), skin);
    p.Paint(Disc(0.45f, 0.82f, 0.025f), kOutline);
    p.Paint(Disc(0.55f, 0.82f, 0.025f), kOutline);
    p.Paint(RoundBox(0.38f, 0.56f, 0.62f, 0.62f, 0.02f), kShine);
    return p;
}

SpritePainter Hat() {
    SpritePainter p(kSmallSize, kSub);
    const Color felt = Color::FromBytes(70, 64, 96), feltLight = Color::FromBytes(104, 96, 140);
    p.Paint(RoundBox(0.06f, 0.16f, 0.94f, 0.32f, 0.08f), kOutline);
    p.Paint(RoundBox(0.09f, 0.19f, 0.91f, 0.29f, 0.05f), felt);
    // The crown's outline is painted over the finished brim, which draws the dark line that
    // separates the two.
    p.Paint(RoundBox(0.24f, 0.24f, 0.76f, 0.86f, 0.05f), kOutline);
    p.Paint(RoundBox(0.27f, 0.27f, 0.73f, 0.83f, 0.035f), felt);
    // The band has exactly the crown's inner width, 0.27 to 0.73, so the outline at both sides
    // stays visible.
    p.Paint(Box(0.27f, 0.32f, 0.73f, 0.44f), Color::FromBytes(230, 60, 70));
    p.Paint(Box(0.33f, 0.5f, 0.4f, 0.78f), feltLight);
    return p;
}

SpritePainter Material() {
    SpritePainter p(kSmallSize, kSub);
    auto palette = [](float g) { return Disc(0.5f, 0.48f, 0.4f + g); };
    p.Paint(palette(0.03f), kOutline);
    p.Paint(palette(0), Color::FromBytes(236, 206, 160));
    // The thumb hole is painted on, not cut out: the picture stays opaque there.
    p.Paint(Disc(0.62f, 0.3f, 0.09f), kOutline);
    p.Paint(Disc(0.62f, 0.3f, 0.06f), Color::FromBytes(180, 140, 100));
    const std::tuple<float, float, Color> dots[] = {{0.32f, 0.56f, Color::FromBytes(240, 64, 64)},
                                                    {0.44f, 0.72f, Color::FromBytes(255, 204, 40)},
                                                    {0.62f, 0.7f, Color::FromBytes(70, 200, 90)},
                                                    {0.74f, 0.52f, Color::FromBytes(60, 140, 255)},
                                                    {0.38f, 0.34f, Color::FromBytes(190, 90, 250)}};
    // Each dab keeps a dark ring 0.02 wide, the difference between the two radii.
    for (const auto& [x, y, c] : dots) {
        p.Paint(Disc(x, y, 0.085f), kOutline);
        p.Paint(Disc(x, y, 0.065f), c);
    }
    return p;
}

void AddMissing(SpriteAtlas& atlas, const char* name, SpritePainter (*paint)()) {
    // A sprite already in the atlas under this name wins over the painted one, and the painting
    // work is skipped. This is also what makes repeated Ensure calls cheap.
    if (atlas.Has(name)) return;
    SpritePainter p = paint();
    atlas.Add(name, p.size(), p.size(), p.Rgba());
}

}  // namespace

void ChestIcons::Ensure(SpriteAtlas& atlas) {
    // A UI built without the game's icons (tests that need none) gets none of these either.
    if (!atlas.Has(IconSprites::kWhite)) return;
    // Each name must stay paired with its painter, since the lookups and fallbacks below go by
    // name alone.
    AddMissing(atlas, kClosedChest, ClosedChest);
    AddMissing(atlas, kOpenedChest, OpenedChest);
    AddMissing(atlas, kCoinPile, CoinPile);
    AddMissing(atlas, kGemPile, GemPile);
    AddMissing(atlas, kGlow, Glow);
    AddMissing(atlas, kVideo, Video);
    AddMissing(atlas, kWeapon, Weapon);
    AddMissing(atlas, kBodyForm, BodyForm);
    AddMissing(atlas, kHat, Hat);
    AddMissing(atlas, kMaterial, Material);
}

Sprite ChestIcons::Get(World& world, const std::string& name, const char* fallback) {
    auto* ui = world.services().TryResolve<UiSystem>();
    // Without a UI system there is no atlas to look in, so the caller gets an empty sprite.
    if (!ui) return {};
    SpriteAtlas& atlas = ui->sprites();
    // Ensure has to run before the lookup, because the name asked for, or the fallback, may be one
    // of the painted pictures.
    Ensure(atlas);
    if (atlas.Has(name)) return atlas.Get(name);
    // The fallback is used only when the name is absent; a null fallback gives an empty sprite.
    return fallback ? atlas.Get(fallback) : Sprite{};
}

const char* ChestIcons::SkinFallback(SkinType skinType) {
    switch (skinType) {
        case SkinType::Weapon:
            return kWeapon;
        case SkinType::BodyForm:
            return kBodyForm;
        case SkinType::Hat:
            return kHat;
        case SkinType::Material:
            return kMaterial;
    }
    // A value outside the four kinds gets the weapon picture, the same default that
    // BestPrize::TitleTerm uses for its title.
    return kWeapon;
}

const char* ChestIcons::CurrencyFallback(CurrencyType currencyType) {
    // Any currency other than Hard gets the coins.
    return currencyType == CurrencyType::Hard ? kGemPile : kCoinPile;
}

}  // namespace zb
