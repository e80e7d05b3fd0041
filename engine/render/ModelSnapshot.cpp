/*
 * Rasterises a model into a small square picture on the CPU. Collect flattens a transform tree
 * into parts holding a mesh pointer, a matrix and surface colours; Render goes over such a list
 * twice, first to measure its bounds in eye space and then to draw. Front-facing triangles are
 * flat-shaded and depth-tested into a supersampled grid, which is averaged down to pixels at the
 * end. Parts do not own their meshes, so these must stay alive until Render returns.
 */
#include "engine/render/ModelSnapshot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/math/Quat.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace zb {
namespace {

// Infinite depth lets the first triangle to reach a sample win it.
struct Sample {
    float depth = std::numeric_limits<float>::infinity();
    Color color = Color::Clear();
};

// Twice the signed area of triangle a, b, p; the sign tells which side of the edge p lies on. For
// a (0,0), b (4,0), p (1,2) it is 8.
float Edge(float ax, float ay, float bx, float by, float px, float py) {
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

// One colour for a whole triangle, with alpha 1 whatever the part's own alpha, since alpha serves
// as coverage later. A lit channel of 0.5 facing the light under ambient 0.55 gives 0.5 * (0.55 +
// 0.75) = 0.65. Unlit sums are clamped only when the bytes are written.
Color Shade(const SnapshotPart& part, const Vec3& normal, const SnapshotView& view) {
    if (part.unlit)
        return {part.color.r + part.emission.r, part.color.g + part.emission.g,
                part.color.b + part.emission.b, 1};
    const float lambert = std::max(0.0f, Vec3::Dot(normal, -view.lightDirection.Normalized()));
    auto channel = [&](float c, float a, float e) { return Mathf::Clamp01(c * (a + lambert * 0.75f) + e); };
    return {channel(part.color.r, view.ambient.r, part.emission.r),
            channel(part.color.g, view.ambient.g, part.emission.g),
            channel(part.color.b, view.ambient.b, part.emission.b), 1};
}

}  // namespace

PixelImage ModelSnapshot::Render(std::span<const SnapshotPart> parts, const SnapshotView& view) {
    const int size = std::max(1, view.size);
    // The grid grows with the square of this: 128 pixels at 3 samples a side make 384 x 384
    // samples.
    const int ss = std::clamp(view.supersample, 1, 8);
    const int n = size * ss;
    PixelImage image(size, size);

    // Eye space: the camera looks down +Z; x right, y up.
    const Quat eye = Quat::LookRotation(view.viewDirection.Normalized(), Vec3::Up());
    // A rotation is enough: the view is orthographic, and subtracting the centre below takes the
    // place of an eye position.
    const Quat toEye = Quat::Inverse(eye);
    Vec3 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), 0};
    Vec3 hi{-lo.x, -lo.y, 0};
    bool any = false;
    for (const SnapshotPart& p : parts) {
        if (!p.mesh) continue;
        for (const MeshVertex& v : p.mesh->vertices) {
            const Vec3 e = toEye * p.model.MultiplyPoint(v.position);
            lo = {std::min(lo.x, e.x), std::min(lo.y, e.y), 0};
            hi = {std::max(hi.x, e.x), std::max(hi.y, e.y), 0};
            any = true;
        }
    }
    if (!any) return image;
    const Vec3 centre = (lo + hi) * 0.5f;
    const float extent = std::max(hi.x - lo.x, hi.y - lo.y) * (1 + 2 * std::max(0.0f, view.padding));
    // A 2 m wide model with padding 0.06 spans 2.24 m, so 384 samples give about 171 per metre.
    // The floor avoids dividing by zero when all vertices project to one point.
    const float scale = float(n) / std::max(extent, 1e-4f);  // samples per metre

    std::vector<Sample> samples(size_t(n) * size_t(n));
    for (const SnapshotPart& p : parts) {
        if (!p.mesh) continue;
        const auto& verts = p.mesh->vertices;
        const auto& idx = p.mesh->indices;
        for (size_t t = 0; t + 2 < idx.size(); t += 3) {
            Vec3 w[3], s[3];
            for (int k = 0; k < 3; ++k) {
                w[k] = p.model.MultiplyPoint(verts[idx[t + k]].position);
                const Vec3 e = toEye * w[k];
                // Sample space: x right, y down (row 0 at the top).
                s[k] = {(e.x - centre.x) * scale + n * 0.5f, (centre.y - e.y) * scale + n * 0.5f, e.z};
            }
            // Taken from the world-space corners, so it follows the winding under the part's
            // matrix; the vertex normals are not used.
            Vec3 normal = Vec3::Cross(w[1] - w[0], w[2] - w[0]);
            if (normal.Length() < 1e-12f) continue;
            normal = normal.Normalized();
            // Seen from behind: a closed model shows its front faces instead.
            if (Vec3::Dot(normal, view.viewDirection) > 0) continue;
            const Color c = Shade(p, normal, view);
            const float area = Edge(s[0].x, s[0].y, s[1].x, s[1].y, s[2].x, s[2].y);
            // A triangle seen edge-on covers no samples, and its area is the divisor of the
            // weights below.
            if (std::fabs(area) < 1e-9f) continue;
            // The bounding box is cut to the grid, which keeps the sample index in range.
            const int x0 = std::max(0, int(std::floor(std::min({s[0].x, s[1].x, s[2].x}))));
            const int x1 = std::min(n - 1, int(std::ceil(std::max({s[0].x, s[1].x, s[2].x}))));
            const int y0 = std::max(0, int(std::floor(std::min({s[0].y, s[1].y, s[2].y}))));
            const int y1 = std::min(n - 1, int(std::ceil(std::max({s[0].y, s[1].y, s[2].y}))));
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) {
                    const float px = x + 0.5f, py = y + 0.5f;
                    // Each weight belongs to the corner opposite its edge. Dividing by the signed
                    // area makes the weights positive inside for either screen winding, so one
                    // test serves both.
                    const float b0 = Edge(s[1].x, s[1].y, s[2].x, s[2].y, px, py) / area;
                    const float b1 = Edge(s[2].x, s[2].y, s[0].x, s[0].y, px, py) / area;
                    const float b2 = 1 - b0 - b1;
                    if (b0 < 0 || b1 < 0 || b2 < 0) continue;
                    // Depth is linear across the screen in an orthographic view, so plain weights
                    // suffice without a perspective correction.
                    const float z = b0 * s[0].z + b1 * s[1].z + b2 * s[2].z;
                    Sample& out = samples[size_t(y) * size_t(n) + size_t(x)];
                    // At equal depth the triangle drawn first stays.
                    if (z < out.depth) out = {z, c};
                }
        }
    }
    // Average each pixel's samples (colour weighted by coverage, so edges fade into the clear).
    auto& rgba = image.rgba();
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < ss; ++sy)
                for (int sx = 0; sx < ss; ++sx) {
                    const Color& c = samples[size_t(y * ss + sy) * size_t(n) + size_t(x * ss + sx)].color;
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            uint8_t* px = &rgba[(size_t(y) * size_t(size) + size_t(x)) * 4];
            // With 3 of 9 samples covered in pure red, r and a are both 3: the colour comes out as
            // full red, 255, and alpha as 3 / 9 * 255 = 85. An uncovered pixel gets zeros instead
            // of a division by zero.
            const float inv = a > 0 ? 1.0f / a : 0.0f;
            px[0] = uint8_t(std::lround(Mathf::Clamp01(r * inv) * 255));
            px[1] = uint8_t(std::lround(Mathf::Clamp01(g * inv) * 255));
            px[2] = uint8_t(std::lround(Mathf::Clamp01(b * inv) * 255));
            px[3] = uint8_t(std::lround(a / float(ss * ss) * 255));
        }
    return image;
}

// Appends to `out` without clearing it, so several models can be gathered into one list.
void ModelSnapshot::Collect(const Transform& root, std::vector<SnapshotPart>& out) {
    // Parts are placed by their local chain below the root, so the root's own placement and scale
    // are left out (a model shrunk to nothing still has a picture).
    struct Item {
        const Transform* t;
        Mat4 local;
    };
    std::vector<Item> stack{{&root, Mat4::Identity()}};
    while (!stack.empty()) {
        // Copied, because pop_back destroys the entry while its matrix is still needed for the
        // children.
        const Item item = stack.back();
        stack.pop_back();
        for (const auto& c : item.t->gameObject().components()) {
            auto* mr = dynamic_cast<const MeshRenderer*>(c.get());
            if (!mr || !mr->enabled() || !mr->mesh || !mr->sharedMaterial()) continue;
            const Material& m = *mr->sharedMaterial();
            // White leaves the material colour as it is when the renderer has no override.
            const Color tint = mr->propertyBlock().color().value_or(Color::White());
            out.push_back({mr->mesh.get(),
                           item.local,
                           {m.color.r * tint.r, m.color.g * tint.g, m.color.b * tint.b, m.color.a * tint.a},
                           m.emission,
                           m.unlit});
        }
        // An inactive child is never pushed, which leaves out its whole subtree. The parent's
        // matrix stands on the left, so a point goes through the child's own transform first.
        for (const Transform* ch : item.t->children())
            if (ch->gameObject().activeSelf())
                stack.push_back(
                    {ch, item.local * Mat4::TRS(ch->localPosition, ch->localRotation, ch->localScale)});
    }
}

}  // namespace zb
