/*
 * Paints each icon from layered shapes and hands the pixels to a SpriteAtlas under the icon's
 * name. Coordinates are fractions of the picture's side with y pointing up, so shapes do not
 * depend on the pixel count. Every icon gets its own painter; shapes go on back to front, so the
 * order of Paint calls decides what covers what, and AddPicture then passes the result on.
 */
#include "engine/ui/IconSprites.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/math/Color.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/SpritePainter.h"

namespace zb {

namespace {

using Shape = SpritePainter::Shape;
using Picture = SpritePainter;
// Function pointers let the code below call the static shape makers unqualified; default arguments
// do not pass through them, so calls give every argument.
constexpr auto Circle = &SpritePainter::Circle;
constexpr auto Ring = &SpritePainter::Ring;
constexpr auto Box = &SpritePainter::Box;
constexpr auto RoundBox = &SpritePainter::RoundBox;
constexpr auto Polygon = &SpritePainter::Polygon;
constexpr auto Capsule = &SpritePainter::Capsule;
constexpr auto Rotated = &SpritePainter::Rotated;

const Color kPaintWhite = Color::White();
const Color kGold = Color::FromBytes(255, 196, 38);
const Color kGoldDark = Color::FromBytes(214, 140, 18);
const Color kGoldLight = Color::FromBytes(255, 226, 110);

void AddPicture(SpriteAtlas& atlas, const char* name, const Picture& p, float border = 0) {
    atlas.Add(name, p.size(), p.size(), p.Rgba(), border, border, border, border);
}

Shape ArrowUp() {
    return [](float x, float y) {
        return Polygon({{0.5f, 0.92f},
                        {0.12f, 0.5f},
                        {0.34f, 0.5f},
                        {0.34f, 0.1f},
                        {0.66f, 0.1f},
                        {0.66f, 0.5f},
                        {0.88f, 0.5f}})(x, y);
    };
}

}  // namespace

// Kept by hand in step with Build: an icon added to one must be added to the other.
std::vector<std::string> IconSprites::Names() {
    return {kWhite, kCircle, kRing,   kRoundedPanel, kCoin,    kGem,       kKey,       kLock,      kStar,
            kCross, kCheck,  kFinger, kChest,        kArrowUp, kArrowDown, kArrowLeft, kArrowRight};
}

void IconSprites::Build(SpriteAtlas& atlas) {
    constexpr int kIcon = 96;
    {
        Picture p(8);
        p.Paint(Box(0, 0, 1, 1), kPaintWhite);
        AddPicture(atlas, kWhite, p);
    }
    {
        Picture p(kIcon);
        // A radius of 0.48 leaves 0.02 of 96, about 2 pixels, clear at each side so the edge is
        // not cut off.
        p.Paint(Circle(0.5f, 0.5f, 0.48f), kPaintWhite);
        AddPicture(atlas, kCircle, p);
    }
    {
        Picture p(kIcon);
        p.Paint(Ring(0.5f, 0.5f, 0.38f, 0.48f), kPaintWhite);
        AddPicture(atlas, kRing, p);
    }
    {
        // 64 px with a 24 px radius; 26 px borders keep the corners round at any size.
        Picture p(64);
        // The radius is a fraction of the side, 24 / 64 = 0.375, while the borders are in pixels
        // and leave 64 - 2 * 26 = 12 to stretch.
        p.Paint(RoundBox(0, 0, 1, 1, 24.0f / 64.0f), kPaintWhite);
        AddPicture(atlas, kRoundedPanel, p, 26);
    }
    {
        Picture p(kIcon);
        p.Paint(Circle(0.5f, 0.5f, 0.47f), kGoldDark);
        // Raising the face by 0.03 makes the rim look thick: it shows 0.08 below the face but only
        // 0.02 above.
        p.Paint(Circle(0.5f, 0.53f, 0.42f), kGold);
        p.Paint(Ring(0.5f, 0.53f, 0.29f, 0.34f), kGoldDark);
        p.Paint(RoundBox(0.44f, 0.33f, 0.56f, 0.73f, 0.05f), kGoldLight);
        AddPicture(atlas, kCoin, p);
    }
    {
        Picture p(kIcon);
        Color gem = Color::FromBytes(64, 200, 255), light = Color::FromBytes(170, 240, 255),
              dark = Color::FromBytes(30, 120, 220);
        // The larger dark shape goes first and stays visible as a rim; the two facets painted last
        // share the edge at y = 0.6.
        p.Paint(Polygon({{0.5f, 0.08f}, {0.06f, 0.6f}, {0.26f, 0.86f}, {0.74f, 0.86f}, {0.94f, 0.6f}}), dark);
        p.Paint(Polygon({{0.5f, 0.14f}, {0.14f, 0.6f}, {0.3f, 0.8f}, {0.7f, 0.8f}, {0.86f, 0.6f}}), gem);
        p.Paint(Polygon({{0.3f, 0.8f}, {0.7f, 0.8f}, {0.62f, 0.6f}, {0.38f, 0.6f}}), light);
        p.Paint(Polygon({{0.38f, 0.6f}, {0.62f, 0.6f}, {0.5f, 0.18f}}), Color::FromBytes(110, 215, 255));
        AddPicture(atlas, kGem, p);
    }
    {
        Picture p(kIcon);
        p.Paint(Ring(0.3f, 0.62f, 0.1f, 0.22f), kGoldDark);
        p.Paint(Ring(0.3f, 0.62f, 0.12f, 0.19f), kGold);
        // The bar starts at 0.46, inside the ring's outer gold edge at 0.49, and the teeth reach
        // up to 0.58, past its lower edge at 0.56, so the parts join.
        p.Paint(Box(0.46f, 0.56f, 0.94f, 0.68f), kGold);
        p.Paint(Box(0.74f, 0.34f, 0.82f, 0.58f), kGold);
        p.Paint(Box(0.86f, 0.40f, 0.94f, 0.58f), kGold);
        AddPicture(atlas, kKey, p);
    }
    {
        Picture p(kIcon);
        Color body = Color::FromBytes(120, 130, 150), shackle = Color::FromBytes(185, 190, 205);
        // Only the ring's upper half is kept; the legs below take its x ranges, 0.24 to 0.34 and
        // 0.66 to 0.76, and the body painted later covers their feet.
        p.Paint([](float x, float y) { return y >= 0.5f && Ring(0.5f, 0.55f, 0.16f, 0.26f)(x, y); }, shackle);
        p.Paint(Box(0.24f, 0.45f, 0.34f, 0.56f), shackle);
        p.Paint(Box(0.66f, 0.45f, 0.76f, 0.56f), shackle);
        p.Paint(RoundBox(0.14f, 0.06f, 0.86f, 0.52f, 0.08f), body);
        p.Paint(Circle(0.5f, 0.32f, 0.07f), Color::FromBytes(50, 55, 70));
        p.Paint(Box(0.47f, 0.16f, 0.53f, 0.3f), Color::FromBytes(50, 55, 70));
        AddPicture(atlas, kLock, p);
    }
    {
        Picture p(kIcon);
        std::vector<std::pair<float, float>> pts;
        // Ten corners 36 degrees apart alternate between radius 0.47 and 0.2, starting straight
        // up: corner 0 lies at (0.5, 0.94).
        for (int i = 0; i < 10; ++i) {
            float a = 1.5707963f + static_cast<float>(i) * 0.62831853f;
            float r = i % 2 == 0 ? 0.47f : 0.2f;
            pts.push_back({0.5f + std::cos(a) * r, 0.47f + std::sin(a) * r});
        }
        p.Paint(Polygon(pts), Color::FromBytes(255, 205, 40));
        AddPicture(atlas, kStar, p);
    }
    {
        Picture p(kIcon);
        p.Paint(Capsule(0.2f, 0.2f, 0.8f, 0.8f, 0.09f), kPaintWhite);
        p.Paint(Capsule(0.2f, 0.8f, 0.8f, 0.2f, 0.09f), kPaintWhite);
        AddPicture(atlas, kCross, p);
    }
    {
        Picture p(kIcon);
        p.Paint(Capsule(0.16f, 0.52f, 0.4f, 0.28f, 0.08f), kPaintWhite);
        p.Paint(Capsule(0.4f, 0.28f, 0.84f, 0.76f, 0.08f), kPaintWhite);
        AddPicture(atlas, kCheck, p);
    }
    {
        Picture p(kIcon);
        Color skin = Color::FromBytes(255, 224, 196), outline = Color::FromBytes(90, 70, 60);
        // Growing the union of all parts, rather than outlining each, keeps lines from showing
        // where the fingers meet the palm; 0.035 of 96 is about 3 pixels.
        auto hand = [](float grow) {
            return [grow](float x, float y) {
                return Capsule(0.42f, 0.86f, 0.42f, 0.45f, 0.09f + grow)(x, y) ||
                       RoundBox(0.3f - grow, 0.06f - grow, 0.8f + grow, 0.52f + grow, 0.14f)(x, y) ||
                       Capsule(0.58f, 0.5f, 0.58f, 0.42f, 0.08f + grow)(x, y) ||
                       Capsule(0.72f, 0.46f, 0.72f, 0.38f, 0.08f + grow)(x, y);
            };
        };
        p.Paint(hand(0.035f), outline);
        p.Paint(hand(0.0f), skin);
        AddPicture(atlas, kFinger, p);
    }
    {
        Picture p(kIcon);
        Color wood = Color::FromBytes(170, 98, 46), woodDark = Color::FromBytes(110, 60, 28);
        p.Paint(RoundBox(0.08f, 0.1f, 0.92f, 0.58f, 0.04f), woodDark);
        p.Paint(RoundBox(0.12f, 0.14f, 0.88f, 0.54f, 0.03f), wood);
        p.Paint(RoundBox(0.06f, 0.52f, 0.94f, 0.86f, 0.16f), woodDark);
        p.Paint(RoundBox(0.1f, 0.56f, 0.9f, 0.82f, 0.13f), wood);
        // Covers the seam, where the body's top at 0.58 and the lid's bottom at 0.52 overlap; the
        // straps come later so they cross over it.
        p.Paint(Box(0.06f, 0.5f, 0.94f, 0.58f), kGoldDark);
        p.Paint(Box(0.18f, 0.1f, 0.26f, 0.86f), kGold);
        p.Paint(Box(0.74f, 0.1f, 0.82f, 0.86f), kGold);
        p.Paint(RoundBox(0.42f, 0.38f, 0.58f, 0.6f, 0.03f), kGold);
        p.Paint(Circle(0.5f, 0.47f, 0.03f), woodDark);
        AddPicture(atlas, kChest, p);
    }
    // The number counts quarter turns counter-clockwise from up, so 1 points left and 3 points
    // right.
    const std::pair<const char*, int> arrows[] = {
        {kArrowUp, 0}, {kArrowLeft, 1}, {kArrowDown, 2}, {kArrowRight, 3}};
    for (auto [name, turns] : arrows) {
        Picture p(kIcon);
        p.Paint(Rotated(ArrowUp(), turns), kPaintWhite);
        AddPicture(atlas, name, p);
    }
}

}  // namespace zb
