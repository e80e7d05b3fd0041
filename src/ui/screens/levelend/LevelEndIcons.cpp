/*
 * Paints the level-end pictures in code and serves them by name from the interface's shared sprite
 * atlas. The first Get paints the whole set through Ensure and later calls only look sprites up.
 * Each painter function builds its picture from simple shapes in coordinates from 0 to 1, with y
 * growing upwards, and later shapes cover earlier ones, so outlines come first. The four skin
 * silhouettes are plain white, which lets an image's colour tint them.
 */
#include "src/ui/screens/levelend/LevelEndIcons.h"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/World.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/SpritePainter.h"
#include "engine/ui/UiSystem.h"

namespace zb {
namespace {

// Side lengths of the square pictures in pixels. Shapes use fractions of the side, so a size can
// change without touching the drawings.
constexpr int kIcon = 96;
constexpr int kSilhouette = 160;
constexpr int kBurstSize = 192;
constexpr float kPi = 3.14159265f;

// Short names for the painter's shape functions, to keep the drawings below readable.
constexpr auto Disc = &SpritePainter::Circle;
constexpr auto RoundBox = &SpritePainter::RoundBox;
constexpr auto Polygon = &SpritePainter::Polygon;
constexpr auto Bar = &SpritePainter::Capsule;

const Color kOutline = Color::FromBytes(18, 22, 38);
const Color kWhite = Color::White();

void Add(SpriteAtlas& atlas, const char* name, const SpritePainter& p) {
    atlas.Add(name, p.size(), p.size(), p.Rgba());
}

// Both outline shapes are painted before both bone shapes. Finishing the head first would let the
// jaw's outline cut across it. The outline is 0.06 wide, about 6 of 96 pixels.
SpritePainter Skull() {
    SpritePainter p(kIcon, 4);
    const Color bone = Color::FromBytes(240, 236, 222);
    p.Paint(Disc(0.5f, 0.57f, 0.38f), kOutline);
    p.Paint(RoundBox(0.27f, 0.1f, 0.73f, 0.44f, 0.09f), kOutline);
    p.Paint(Disc(0.5f, 0.57f, 0.32f), bone);
    p.Paint(RoundBox(0.33f, 0.16f, 0.67f, 0.44f, 0.06f), bone);
    p.Paint(Disc(0.37f, 0.55f, 0.095f), kOutline);
    p.Paint(Disc(0.63f, 0.55f, 0.095f), kOutline);
    p.Paint(Polygon({{0.5f, 0.45f}, {0.45f, 0.35f}, {0.55f, 0.35f}}), kOutline);
    for (float x : {0.42f, 0.5f, 0.58f}) p.Paint(Bar(x, 0.17f, x, 0.27f, 0.018f), kOutline);
    return p;
}

SpritePainter Crate() {
    SpritePainter p(kIcon, 4);
    const Color wood = Color::FromBytes(196, 128, 62);
    const Color plank = Color::FromBytes(226, 160, 86);
    p.Paint(RoundBox(0.08f, 0.08f, 0.92f, 0.92f, 0.08f), kOutline);
    p.Paint(RoundBox(0.14f, 0.14f, 0.86f, 0.86f, 0.05f), wood);
    p.Paint(RoundBox(0.24f, 0.24f, 0.76f, 0.76f, 0.03f), plank);
    // The diagonal planks have the frame's colour and their rounded ends run into it, so frame and
    // cross read as one piece.
    p.Paint(Bar(0.26f, 0.26f, 0.74f, 0.74f, 0.06f), wood);
    p.Paint(Bar(0.26f, 0.74f, 0.74f, 0.26f, 0.06f), wood);
    return p;
}

// The rewarded-video badge: a red screen with a white play mark.
SpritePainter VideoBadge() {
    SpritePainter p(kIcon, 4);
    p.Paint(RoundBox(0.06f, 0.18f, 0.94f, 0.82f, 0.14f), kWhite);
    p.Paint(RoundBox(0.11f, 0.23f, 0.89f, 0.77f, 0.1f), Color::FromBytes(236, 54, 70));
    // The triangle's corners average x 0.49, so the mark looks centred although its box is not.
    p.Paint(Polygon({{0.41f, 0.35f}, {0.41f, 0.65f}, {0.66f, 0.5f}}), kWhite);
    return p;
}

// Twelve rays and a soft core; turned slowly behind a reward it reads as a glow.
SpritePainter Burst() {
    SpritePainter p(kBurstSize, 3);
    constexpr int kRays = 12;
    for (int i = 0; i < kRays; ++i) {
        const float a0 = 2 * kPi * static_cast<float>(i) / kRays;
        // Each ray fills half of its 30 degree step: ray 1 runs from 30 to 45 degrees and leaves a
        // gap up to 60.
        const float a1 = a0 + kPi / kRays;
        p.Paint(Polygon({{0.5f, 0.5f},
                         {0.5f + 0.5f * std::cos(a0), 0.5f + 0.5f * std::sin(a0)},
                         {0.5f + 0.5f * std::cos(a1), 0.5f + 0.5f * std::sin(a1)}}),
                Color{1, 1, 1, 0.55f});
    }
    // The discs overlap, so the innermost area is covered by all three and the core fades outwards
    // in steps.
    for (float r : {0.34f, 0.26f, 0.18f}) p.Paint(Disc(0.5f, 0.5f, r), Color{1, 1, 1, 0.3f});
    return p;
}

// A red badge with a white cross: the level is lost.
SpritePainter FailMark() {
    SpritePainter p(kBurstSize, 3);
    p.Paint(Disc(0.5f, 0.5f, 0.48f), Color::FromBytes(242, 77, 71));
    // The smaller dark disc leaves a bright ring 0.08 wide, about 15 pixels.
    p.Paint(Disc(0.5f, 0.5f, 0.4f), Color::FromBytes(120, 30, 34));
    p.Paint(Bar(0.33f, 0.33f, 0.67f, 0.67f, 0.055f), kWhite);
    p.Paint(Bar(0.33f, 0.67f, 0.67f, 0.33f, 0.055f), kWhite);
    return p;
}

SpritePainter Weapon() {
    SpritePainter p(kSilhouette);
    // The blade's lower edge lies along the guard bar, which hides the joint; the grip and pommel
    // continue on the same diagonal.
    p.Paint(Polygon({{0.34f, 0.26f}, {0.8f, 0.72f}, {0.9f, 0.9f}, {0.72f, 0.8f}, {0.26f, 0.34f}}), kWhite);
    p.Paint(Bar(0.18f, 0.4f, 0.4f, 0.18f, 0.055f), kWhite);
    p.Paint(Bar(0.14f, 0.14f, 0.3f, 0.3f, 0.045f), kWhite);
    p.Paint(Disc(0.12f, 0.12f, 0.065f), kWhite);
    return p;
}

SpritePainter BodyForm() {
    SpritePainter p(kSilhouette);
    p.Paint(Disc(0.5f, 0.8f, 0.12f), kWhite);
    p.Paint(RoundBox(0.33f, 0.37f, 0.67f, 0.65f, 0.09f), kWhite);
    // Mirrors one arm and one leg around x 0.5: side -1 puts the arm from 0.34 to 0.20, side 1
    // from 0.66 to 0.80.
    for (float side : {-1.0f, 1.0f}) {
        p.Paint(Bar(0.5f + side * 0.16f, 0.6f, 0.5f + side * 0.3f, 0.38f, 0.06f), kWhite);
        p.Paint(Bar(0.5f + side * 0.09f, 0.38f, 0.5f + side * 0.12f, 0.1f, 0.07f), kWhite);
    }
    return p;
}

SpritePainter Hat() {
    SpritePainter p(kSilhouette);
    p.Paint(RoundBox(0.08f, 0.24f, 0.92f, 0.36f, 0.06f), kWhite);
    p.Paint(RoundBox(0.26f, 0.3f, 0.74f, 0.8f, 0.08f), kWhite);
    return p;
}

SpritePainter Material() {
    SpritePainter p(kSilhouette);
    p.Paint(Disc(0.5f, 0.38f, 0.29f), kWhite);
    // The base corners at x 0.24 and 0.76 lie just inside the disc, which spans about 0.236 to
    // 0.764 at y 0.5, so the tip flows into the round part without a step.
    p.Paint(Polygon({{0.5f, 0.92f}, {0.24f, 0.5f}, {0.76f, 0.5f}}), kWhite);
    return p;
}

}  // namespace

const char* LevelEndIcons::SkinPicture(SkinType type) {
    switch (type) {
        case SkinType::Weapon:
            return kWeapon;
        case SkinType::BodyForm:
            return kBodyForm;
        case SkinType::Hat:
            return kHat;
        case SkinType::Material:
            return kMaterial;
    }
    // Reached only by a value outside the listed types, such as one cast from a number; it gets
    // the weapon picture.
    return kWeapon;
}

void LevelEndIcons::Ensure(SpriteAtlas& atlas) {
    // The skull stands for the whole set. A new picture must be added in this function, and
    // nothing else may put a sprite under the skull's name first, or the rest would not be
    // painted.
    if (atlas.Has(kSkull)) return;
    Add(atlas, kSkull, Skull());
    Add(atlas, kCrate, Crate());
    Add(atlas, kVideo, VideoBadge());
    Add(atlas, kBurst, Burst());
    Add(atlas, kFailMark, FailMark());
    Add(atlas, kWeapon, Weapon());
    Add(atlas, kBodyForm, BodyForm());
    Add(atlas, kHat, Hat());
    Add(atlas, kMaterial, Material());
}

Sprite LevelEndIcons::Get(World& world, const std::string& name) {
    auto* ui = world.services().TryResolve<UiSystem>();
    // Without an interface system there is no atlas, so the caller gets an empty sprite.
    if (!ui) return {};
    Ensure(ui->sprites());
    return ui->sprites().Get(name);
}

}  // namespace zb
