/*
 * Turns a sprite and a rectangle into textured triangles in one colour. PopulateMesh picks the
 * path by type: one stretched rectangle, nine cells, or the part kept by the fill amount. Sliced
 * drawing falls back to the simple path when the sprite has no border or no size. Rectangles run
 * upward from the lower left while v0 is the sprite's top, so each path pairs the upper edge with
 * v0.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMeshBuilder.h"

namespace zb {

void Image::PopulateMesh(UiMeshBuilder& b, const UiRect& rect, const Context&) {
    Color c = drawColor();
    switch (type) {
        case Type::Simple:
            Simple(b, rect, c);
            break;
        case Type::Sliced:
            Sliced(b, rect, c);
            break;
        case Type::Filled:
            Filled(b, rect, c);
            break;
    }
}

void Image::SetNativeSize() {
    if (sprite().size.x > 0 && sprite().size.y > 0) rectTransform().sizeDelta = sprite().size;
}

// Maps a point of the rectangle to the sprite's texture coordinates, the bottom edge to v1; a side
// of zero length gives u0 or v1 instead of dividing by zero.
Vec2 Image::UvAt(const UiRect& r, Vec2 p) const {
    float fx = r.width > 0 ? (p.x - r.x) / r.width : 0;
    float fy = r.height > 0 ? (p.y - r.y) / r.height : 0;
    return {sprite().u0 + (sprite().u1 - sprite().u0) * fx, sprite().v1 + (sprite().v0 - sprite().v1) * fy};
}

void Image::Simple(UiMeshBuilder& b, const UiRect& rect, Color c) const {
    UiRect r = rect;
    if (preserveAspect && sprite().size.x > 0 && sprite().size.y > 0 && r.width > 0 && r.height > 0) {
        float aspect = sprite().size.x / sprite().size.y;
        // A square sprite in a 200 by 100 rectangle gets width 100 and moves right by 50 to stay
        // centred.
        if (r.width / r.height > aspect) {
            float w = r.height * aspect;
            r.x += (r.width - w) * 0.5f;
            r.width = w;
        } else {
            float h = r.width / aspect;
            r.y += (r.height - h) * 0.5f;
            r.height = h;
        }
    }
    b.AddRect(r, {sprite().u0, sprite().v0}, {sprite().u1, sprite().v1}, c, sprite().texture);
}

void Image::Sliced(UiMeshBuilder& b, const UiRect& r, Color c) const {
    if (!sprite().hasBorder() || sprite().size.x <= 0 || sprite().size.y <= 0) {
        Simple(b, r, c);
        return;
    }
    float k = pixelsPerUnitMultiplier;
    float l = sprite().borderLeft * k, rgt = sprite().borderRight * k, bot = sprite().borderBottom * k,
          top = sprite().borderTop * k;
    // A rectangle smaller than its corners shrinks the corners evenly instead of folding them.
    if (l + rgt > r.width && l + rgt > 0) {
        // Borders of 30 and 30 in a width of 40 scale by 2/3 to 20 each, leaving a middle column
        // of width 0.
        float s = r.width / (l + rgt);
        l *= s;
        rgt *= s;
    }
    if (bot + top > r.height && bot + top > 0) {
        float s = r.height / (bot + top);
        bot *= s;
        top *= s;
    }
    float xs[4] = {r.x, r.x + l, r.x + r.width - rgt, r.x + r.width};
    float ys[4] = {r.y, r.y + bot, r.y + r.height - top, r.y + r.height};
    // Texture cuts use unscaled border pixels, so the multiplier changes how large the corners are
    // drawn but not which part of the sprite they show.
    float du = (sprite().u1 - sprite().u0) / sprite().size.x,
          dv = (sprite().v1 - sprite().v0) / sprite().size.y;
    float us[4] = {sprite().u0, sprite().u0 + sprite().borderLeft * du,
                   sprite().u1 - sprite().borderRight * du, sprite().u1};
    // v runs top to bottom in the texture while y runs bottom to top here.
    float vs[4] = {sprite().v1, sprite().v1 - sprite().borderBottom * dv,
                   sprite().v0 + sprite().borderTop * dv, sprite().v0};
    for (int iy = 0; iy < 3; ++iy)
        for (int ix = 0; ix < 3; ++ix) {
            UiRect cell{xs[ix], ys[iy], xs[ix + 1] - xs[ix], ys[iy + 1] - ys[iy]};
            b.AddRect(cell, {us[ix], vs[iy + 1]}, {us[ix + 1], vs[iy]}, c, sprite().texture);
        }
}

void Image::Filled(UiMeshBuilder& b, const UiRect& r, Color c) const {
    float amount = std::clamp(fillAmount(), 0.0f, 1.0f);
    if (amount <= 0) return;
    // Texture coordinates come from the part's place in the whole rectangle, so a partial fill
    // crops the picture instead of squeezing it.
    auto rectPart = [&](const UiRect& part) {
        b.AddRect(part, UvAt(r, {part.x, part.y + part.height}), UvAt(r, {part.x + part.width, part.y}), c,
                  sprite().texture);
    };
    if (fillMethod == FillMethod::Horizontal) {
        float w = r.width * amount;
        rectPart(fillOrigin == 1 ? UiRect{r.x + r.width - w, r.y, w, r.height}
                                 : UiRect{r.x, r.y, w, r.height});
        return;
    }
    if (fillMethod == FillMethod::Vertical) {
        float h = r.height * amount;
        rectPart(fillOrigin == 1 ? UiRect{r.x, r.y + r.height - h, r.width, h}
                                 : UiRect{r.x, r.y, r.width, h});
        return;
    }
    // At a full turn the start and end directions coincide, and the whole rectangle is enough.
    if (amount >= 1) {
        rectPart(r);
        return;
    }
    // Radial: a fan from the centre through the rectangle's border between the start and end
    // angles, passing every corner in between, so the filled part is exact for any aspect.
    Vec2 centre = r.center();
    float hw = r.width * 0.5f, hh = r.height * 0.5f;
    if (hw <= 0 || hh <= 0) return;
    static constexpr float kStart[4] = {-90, 0, 90, 180};
    float start = kStart[std::clamp(fillOrigin(), 0, 3)];
    float dir = fillClockwise ? -1.0f : 1.0f;
    float sweep = amount * 360.0f;
    // The ray ends at the nearer side: with hw 100 and hh 50, 45 degrees meets the top at offset
    // (50, 50). A near-zero component is skipped to avoid dividing by it.
    auto onBorder = [&](float deg) {
        float a = deg * 0.017453292519943295f;
        float cx = std::cos(a), sy = std::sin(a);
        float t = 1e30f;
        if (std::fabs(cx) > 1e-6f) t = std::min(t, hw / std::fabs(cx));
        if (std::fabs(sy) > 1e-6f) t = std::min(t, hh / std::fabs(sy));
        return Vec2{centre.x + cx * t, centre.y + sy * t};
    };
    // fmod keeps the dividend's sign, hence the added 360: clockwise from -90, direction 180 gives
    // -270 and so 90, a quarter of the way.
    auto along = [&](float deg) {  // how far along the sweep a direction lies, 0..360
        float s = std::fmod((deg - start) * dir, 360.0f);
        return s < 0 ? s + 360.0f : s;
    };
    float cornerAngles[4] = {std::atan2(hh, hw), std::atan2(hh, -hw), std::atan2(-hh, -hw),
                             std::atan2(-hh, hw)};
    std::vector<std::pair<float, Vec2>> pts;
    pts.reserve(6);
    pts.push_back({0.0f, onBorder(start)});
    for (float ca : cornerAngles) {
        float deg = ca * 57.29577951308232f;
        float s = along(deg);
        // A corner exactly at the end is left out, since the end point is added anyway.
        if (s > 0 && s < sweep)
            pts.push_back(
                {s, {centre.x + (std::cos(ca) > 0 ? hw : -hw), centre.y + (std::sin(ca) > 0 ? hh : -hh)}});
    }
    pts.push_back({sweep, onBorder(start + dir * sweep)});
    // Corners come in a fixed angular order, so they are sorted by sweep; the ends stay outside
    // the sort and keep first and last place.
    std::sort(pts.begin() + 1, pts.end() - 1, [](auto& x, auto& y) { return x.first < y.first; });
    Vec2 uvc = UvAt(r, centre);
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        Vec2 p0 = pts[i].second, p1 = pts[i + 1].second;
        b.AddTriangle(centre, p0, p1, uvc, UvAt(r, p0), UvAt(r, p1), c, sprite().texture);
    }
}

}  // namespace zb
