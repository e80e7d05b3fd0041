/*
 * Assembles a round gauge from sprites and texts and keeps no state afterwards. Later children
 * cover earlier ones, so the build order matters: rim, face, pie-shaped bands, an inner disc that
 * leaves only a ring of them showing, then the texts, the needle and the hub. One mapping from
 * needle position (0 to 1) to degrees from straight up places both bands and names. The caller
 * gets the root, the needle's pivot and the multiplier label, and runs the gauge by turning the
 * pivot and rewriting the label.
 */
#include "src/ui/screens/tap/SpeedometerDial.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/IconSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/ui/kit/UiFactory.h"

namespace zb {
namespace {

constexpr Color kFace{0.07f, 0.08f, 0.17f, 0.92f};
constexpr Color kFaceRim{1.0f, 0.86f, 0.30f, 1.0f};
constexpr Color kBandGap{0.03f, 0.03f, 0.08f, 1.0f};
constexpr Color kNeedle{1.0f, 0.97f, 0.90f, 1.0f};

// A point at `degrees` counter-clockwise from straight up, `radius` from the centre.
Vec2 OnCircle(float degrees, float radius) {
    const float a = degrees * Mathf::Deg2Rad;
    // The sine is negated because counter-clockwise from up leads to the left: 90 degrees gives
    // (-radius, 0).
    return {-std::sin(a) * radius, std::cos(a) * radius};
}

Image& Disc(UiFactory& ui, Transform& parent, const char* name, float diameter, Color colour) {
    return ui.Picture(name, parent, UiFactory::kCentre, {}, {diameter, diameter}, IconSprites::kCircle,
                      colour);
}

}  // namespace

SpeedometerDial SpeedometerDial::Build(UiFactory& ui, Transform& parent, Vec2 anchor, Vec2 position,
                                       float diameter, std::span<const float> bounds,
                                       std::span<const char* const> names, std::span<const Color> colours,
                                       float minAngle, float maxAngle) {
    RectTransform& root = ui.Node("Speedometer", parent, anchor, position, {diameter, diameter});
    Transform& r = root.transform();
    // Where the needle points, counter-clockwise from up, for a needle position.
    const float upright = (minAngle + maxAngle) * 0.5f;
    const float sweep = maxAngle - minAngle;
    // With angles 136 and -42, upright is 47 and sweep is -178, so positions 0, 0.5 and 1 land at
    // 89, 0 and -89 degrees. A negative sweep runs clockwise, hence the sign checks below.
    auto angleAt = [&](float p) { return minAngle - upright + sweep * p; };

    Disc(ui, r, "Rim", diameter + 28, kFaceRim);
    Disc(ui, r, "Face", diameter, kFace);
    const float bandOuter = diameter * 0.92f, bandInner = diameter * 0.66f;
    // A dark edge around the bands, only where they are.
    Image& gap = Disc(ui, r, "BandGap", bandOuter + 10, kBandGap);
    gap.type = Image::Type::Filled;
    gap.fillMethod = Image::FillMethod::Radial360;
    gap.fillOrigin = 2;
    gap.fillClockwise = sweep < 0;
    // Two degrees longer than the sweep and started one degree early, so the edge shows at both
    // ends: a sweep of -178 fills half the circle, from 90 to -90.
    gap.fillAmount = (std::fabs(sweep) + 2.0f) / 360.0f;
    gap.rectTransform().SetRotation(angleAt(0) + (sweep < 0 ? 1.0f : -1.0f));
    // The shortest span sets the count, so no index runs past the others; the last range ends at 1
    // whatever its own bound says.
    const size_t ranges = std::min({bounds.size(), names.size(), colours.size()});
    for (size_t k = 0; k < ranges; ++k) {
        const float from = k == 0 ? 0.0f : bounds[k - 1];
        const float to = k + 1 == ranges ? 1.0f : bounds[k];
        // A pie slice clipped to a band by the inner face drawn over it; a hair narrower than
        // its range so the ranges read apart.
        Image& band = Disc(ui, r, "Band", bandOuter, colours[k]);
        band.type = Image::Type::Filled;
        band.fillMethod = Image::FillMethod::Radial360;
        band.fillOrigin = 2;
        band.fillClockwise = sweep < 0;
        // A range from 0 to 0.25 of a 178 degree sweep covers 44.5 degrees and is drawn 43.3 wide;
        // the 0.6 degree shift below splits the gap between both ends. The floor at zero keeps a
        // very narrow range from a negative fill.
        band.fillAmount = std::max(0.0f, std::fabs(sweep) * (to - from) - 1.2f) / 360.0f;
        band.rectTransform().SetRotation(angleAt(from) + (sweep < 0 ? -0.6f : 0.6f));
    }
    Disc(ui, r, "InnerFace", bandInner, kFace);
    for (size_t k = 0; k < ranges; ++k) {
        const float from = k == 0 ? 0.0f : bounds[k - 1];
        const float to = k + 1 == ranges ? 1.0f : bounds[k];
        const float mid = angleAt((from + to) * 0.5f);
        // At diameter 500 the names sit 135 from the centre, within the inner face's radius of
        // 165, so they have to be added after that disc.
        Text& name = ui.Label("RangeName", r, UiFactory::kCentre, OnCircle(mid, diameter * 0.27f), {120, 60},
                              names[k], diameter * 0.065f, colours[k]);
        name.wrap = false;
    }

    SpeedometerDial dial;
    dial.root = &root.gameObject();
    dial.label =
        &ui.Label("MultiplierText", r, UiFactory::kCentre, {0, -diameter * 0.25f}, {diameter * 0.6f, 200},
                  names.empty() ? "" : names[0], diameter * 0.24f, colours.empty() ? kNeedle : colours[0]);
    dial.label->wrap = false;

    RectTransform& pivot = ui.Node("SpeedometerArrow", r, UiFactory::kCentre, {}, {0, 0});
    pivot.SetRotation(minAngle);
    // The needle points up from the hub; turned back by the span's middle inside the pivot.
    RectTransform& holder = ui.Node("NeedleMount", pivot.transform(), UiFactory::kCentre, {}, {0, 0});
    // Cancels the tilt of the game's angles: a pivot at 136 shows the needle at 89, the same angle
    // as the start of the first band.
    holder.SetRotation(-upright);
    Image& needle = ui.Picture("Needle", holder.transform(), UiFactory::kCentre, {}, {30, diameter * 0.44f},
                               IconSprites::kRoundedPanel, kNeedle);
    needle.type = Image::Type::Sliced;
    // The needle turns about a point near its lower end, so a short tail reaches past the centre.
    needle.rectTransform().pivot = {0.5f, 0.08f};
    Image& tip = ui.Picture("NeedleTip", needle.transform(), UiFactory::kTop, {0, -18}, {18, 36},
                            IconSprites::kRoundedPanel, colours.empty() ? kFaceRim : colours.back());
    tip.type = Image::Type::Sliced;
    dial.needlePivot = &pivot.gameObject();
    // Added after the needle to cover its tail and turning point.
    Disc(ui, r, "HubRim", 110, kFaceRim);
    Disc(ui, r, "Hub", 74, kFace);
    return dial;
}

}  // namespace zb
