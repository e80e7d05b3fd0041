/*
 * Draws a list of coloured primitive shapes into a square image on the CPU. Paint moves the mesh
 * vertices into view space while tracking their bounds, then fits those bounds into a canvas of
 * twice the asked size. Triangle fills that canvas, with a depth buffer deciding which surface
 * shows. The canvas is finally averaged down, which smooths the edges.
 */
#include "src/ui/skinpictures/SkinPicturePainter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/Mesh.h"
#include "engine/render/PrimitiveMeshes.h"

namespace zb {
namespace {

// Paint later overwrites x and y with canvas pixels, y down, before the vertex reaches Triangle; z
// stays in view units.
struct Vertex {
    Vec3 p;  // view space: x right, y up, z toward the viewer
    Vec3 n;
};

// Depth starts at minus infinity so that the first surface to reach a pixel is accepted.
struct Canvas {
    int size;
    std::vector<float> depth;
    std::vector<Color> color;
    explicit Canvas(int s)
        : size(s),
          depth(size_t(s * s), -std::numeric_limits<float>::infinity()),
          color(size_t(s * s), Color::Clear()) {}
};

// Twice the signed area of the triangle a, b, p; the sign tells on which side of the line a-b the
// point lies. For (0,0), (4,0), (0,3) it gives 12.
float Edge(float ax, float ay, float bx, float by, float px, float py) {
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

void Triangle(Canvas& c, const Vertex& a, const Vertex& b, const Vertex& d, const Color& base) {
    const float area = Edge(a.p.x, a.p.y, b.p.x, b.p.y, d.p.x, d.p.y);
    // A triangle seen edge-on covers nothing, and its area would be a divisor near zero below.
    if (std::fabs(area) < 1e-9f) return;
    const int x0 = std::max(0, int(std::floor(std::min({a.p.x, b.p.x, d.p.x}))));
    const int x1 = std::min(c.size - 1, int(std::ceil(std::max({a.p.x, b.p.x, d.p.x}))));
    const int y0 = std::max(0, int(std::floor(std::min({a.p.y, b.p.y, d.p.y}))));
    const int y1 = std::min(c.size - 1, int(std::ceil(std::max({a.p.y, b.p.y, d.p.y}))));
    const Vec3 light = Vec3{-0.45f, 0.65f, 0.6f}.Normalized();
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const float px = float(x) + 0.5f, py = float(y) + 0.5f;
            // Dividing by the signed area makes the weights positive inside for either winding, so
            // back faces are drawn as well and the depth test has to hide them.
            float w0 = Edge(b.p.x, b.p.y, d.p.x, d.p.y, px, py) / area;
            float w1 = Edge(d.p.x, d.p.y, a.p.x, a.p.y, px, py) / area;
            float w2 = 1 - w0 - w1;
            if (w0 < 0 || w1 < 0 || w2 < 0) continue;
            const float z = w0 * a.p.z + w1 * b.p.z + w2 * d.p.z;
            float& depth = c.depth[size_t(y * c.size + x)];
            // Larger z is nearer to the viewer. On equal depth the surface drawn earlier stays.
            if (z <= depth) continue;
            depth = z;
            const Vec3 n = (a.n * w0 + b.n * w1 + d.n * w2).Normalized();
            // Brightness runs from 0.42 facing away from the light to 1 facing it; a dot product
            // of 0.5 gives 0.71.
            const float lit = 0.42f + 0.58f * std::max(0.0f, Vec3::Dot(n, light));
            c.color[size_t(y * c.size + x)] = {base.r * lit, base.g * lit, base.b * lit, 1};
        }
}

}  // namespace

PixelImage SkinPicturePainter::Paint(const std::vector<Shape>& shapes, int size, const Quat& view) {
    PixelImage out(size, size);
    if (shapes.empty() || size <= 0) return out;
    // Everything in view space first, so the model can be fitted into the square.
    struct Placed {
        std::vector<Vertex> vertices;
        const Mesh* mesh;
        Color color;
    };
    std::vector<Placed> placed;
    Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    for (const Shape& s : shapes) {
        const std::shared_ptr<const Mesh> mesh = PrimitiveMeshes::Get(s.type);
        if (!mesh) continue;
        Placed p{{}, mesh.get(), s.color};
        p.vertices.reserve(mesh->vertices.size());
        for (const MeshVertex& v : mesh->vertices) {
            const Vec3 local{v.position.x * s.scale.x, v.position.y * s.scale.y, v.position.z * s.scale.z};
            const Vec3 world = view * (s.position + s.rotation * local);
            // Normals are divided by the scale, not multiplied, so that they stay perpendicular to
            // a surface stretched unevenly.
            const Vec3 n = view * (s.rotation * Vec3{v.normal.x / s.scale.x, v.normal.y / s.scale.y,
                                                     v.normal.z / s.scale.z});
            p.vertices.push_back({world, n.Normalized()});
            lo = {std::min(lo.x, world.x), std::min(lo.y, world.y), std::min(lo.z, world.z)};
            hi = {std::max(hi.x, world.x), std::max(hi.y, world.y), std::max(hi.z, world.z)};
        }
        placed.push_back(std::move(p));
    }
    const int big = size * 2;
    // Depth does not count for the fit. The lower bound keeps the division below away from zero.
    const float extent = std::max({hi.x - lo.x, hi.y - lo.y, 1e-4f});
    // The longer side fills 84% of the canvas: for size 128 the canvas is 256, and an extent of 2
    // gives a scale of 107.52, so 215 pixels.
    const float scale = float(big) * 0.84f / extent;
    const Vec3 centre = (lo + hi) * 0.5f;
    Canvas canvas(big);
    for (Placed& p : placed) {
        // Height is subtracted from the centre because image rows run downward.
        for (Vertex& v : p.vertices)
            v.p = {(v.p.x - centre.x) * scale + float(big) * 0.5f,
                   (centre.y - v.p.y) * scale + float(big) * 0.5f, v.p.z};
        const std::vector<uint32_t>& idx = p.mesh->indices;
        for (size_t i = 0; i + 2 < idx.size(); i += 3)
            Triangle(canvas, p.vertices[idx[i]], p.vertices[idx[i + 1]], p.vertices[idx[i + 2]], p.color);
    }
    // Down to the asked size, averaging 2×2 (colour weighted by coverage).
    std::vector<uint8_t>& rgba = out.rgba();
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    const Color& c = canvas.color[size_t((y * 2 + dy) * big + x * 2 + dx)];
                    // Without the weighting, empty samples would darken the outline. One opaque
                    // sample of four keeps its full colour and gets alpha 64.
                    r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
                }
            auto byte = [](float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
            const size_t o = size_t(y * size + x) * 4;
            rgba[o] = byte(a > 0 ? r / a : 0);
            rgba[o + 1] = byte(a > 0 ? g / a : 0);
            rgba[o + 2] = byte(a > 0 ? b / a : 0);
            rgba[o + 3] = byte(a / 4);
        }
    return out;
}

}  // namespace zb
