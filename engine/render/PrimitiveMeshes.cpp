/*
 * Generates vertices, normals, texture coordinates and triangle indices for the basic shapes.
 * Round sides come from Lathe, which sweeps a profile of rows around the Y axis, and flat caps
 * from Disc; both, like the box, plane and quad, end in AddTriangle, which fixes the winding.
 * Vertices must be added before the triangles that use them, because AddTriangle reads their
 * positions and normals back. Create builds a new mesh on each call, while Get shares cached ones.
 */
#include "engine/render/PrimitiveMeshes.h"

#include <array>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"

namespace zb {
namespace {

uint32_t AddVertex(Mesh& m, Vec3 p, Vec3 n, Vec2 uv) {
    m.vertices.push_back({p, n, uv});
    return static_cast<uint32_t>(m.vertices.size() - 1);
}

// Adds a triangle wound so that (b - a) x (c - a) follows the vertices' normals; the generators
// can then list corners in whatever order reads best. Degenerate triangles (at poles) are kept
// as given.
void AddTriangle(Mesh& m, uint32_t a, uint32_t b, uint32_t c) {
    const auto& va = m.vertices[a];
    const auto& vb = m.vertices[b];
    const auto& vc = m.vertices[c];
    // Only the sign of the dot product matters, so neither vector is normalised. Swapping b and c
    // turns the face around.
    Vec3 face = Vec3::Cross(vb.position - va.position, vc.position - va.position);
    Vec3 n = va.normal + vb.normal + vc.normal;
    if (Vec3::Dot(face, n) < 0) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

// Corners must run around the edge, since the quad is split along the diagonal from a to c.
void AddQuad(Mesh& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    AddTriangle(m, a, b, c);
    AddTriangle(m, a, c, d);
}

// Rows of vertex rings from top to bottom; each row is (y, ring radius, normal y, normal scale).
struct Row {
    float y, radius, ny, nr, v;
};

void Lathe(Mesh& m, const std::vector<Row>& rows, int segments) {
    const auto base = static_cast<uint32_t>(m.vertices.size());
    for (const Row& r : rows) {
        // The closing vertex repeats the first position with u = 1 instead of 0; sharing one
        // vertex would run the whole texture backwards across the last segment.
        for (int j = 0; j <= segments; ++j) {
            float phi = static_cast<float>(j) / static_cast<float>(segments) * 2.0f * Mathf::PI;
            float c = std::cos(phi), s = std::sin(phi);
            AddVertex(m, {r.radius * c, r.y, r.radius * s}, Vec3{r.nr * c, r.ny, r.nr * s}.Normalized(),
                      {static_cast<float>(j) / static_cast<float>(segments), r.v});
        }
    }
    const auto stride = static_cast<uint32_t>(segments + 1);
    for (size_t i = 0; i + 1 < rows.size(); ++i) {
        if (rows[i].radius < 1e-6f && rows[i + 1].radius < 1e-6f) continue;
        for (int j = 0; j < segments; ++j) {
            auto a = base + static_cast<uint32_t>(i) * stride + static_cast<uint32_t>(j);
            uint32_t b = a + 1, c = a + stride + 1, d = a + stride;
            // On the axis a and b are the same point, so half of each quad would be empty. The
            // tolerance is needed because the sine of pi is not exactly zero in floats.
            if (rows[i].radius < 1e-6f)
                AddTriangle(m, a, c, d);  // pole: one triangle per segment
            else if (rows[i + 1].radius < 1e-6f)
                AddTriangle(m, a, b, d);
            else
                AddQuad(m, a, b, c, d);
        }
    }
}

// The cap gets its own rim vertices with a vertical normal, so shading breaks sharply at the edge.
// The sign of ny also decides which way the triangles face, through AddTriangle.
void Disc(Mesh& m, float y, float radius, float ny, int segments) {
    uint32_t centre = AddVertex(m, {0, y, 0}, {0, ny, 0}, {0.5f, 0.5f});
    std::vector<uint32_t> ring;
    for (int j = 0; j <= segments; ++j) {
        float phi = static_cast<float>(j) / static_cast<float>(segments) * 2.0f * Mathf::PI;
        float c = std::cos(phi), s = std::sin(phi);
        ring.push_back(
            AddVertex(m, {radius * c, y, radius * s}, {0, ny, 0}, {0.5f + 0.5f * c, 0.5f + 0.5f * s}));
    }
    for (int j = 0; j < segments; ++j) AddTriangle(m, centre, ring[j], ring[j + 1]);
}

}  // namespace

Mesh PrimitiveMeshes::Box() {
    Mesh m("Box");
    // Each face: outward normal n and in-face axes u (horizontal) and v.
    const std::array<std::array<Vec3, 3>, 6> faces = {{
        {Vec3{1, 0, 0}, Vec3{0, 0, 1}, Vec3{0, 1, 0}},
        {Vec3{-1, 0, 0}, Vec3{0, 0, -1}, Vec3{0, 1, 0}},
        {Vec3{0, 1, 0}, Vec3{1, 0, 0}, Vec3{0, 0, 1}},
        {Vec3{0, -1, 0}, Vec3{1, 0, 0}, Vec3{0, 0, -1}},
        {Vec3{0, 0, 1}, Vec3{-1, 0, 0}, Vec3{0, 1, 0}},
        {Vec3{0, 0, -1}, Vec3{1, 0, 0}, Vec3{0, 1, 0}},
    }};
    // Four vertices per face, 24 in all, keep the normals flat. For the first face, a is (0.5,
    // -0.5, -0.5) and c is (0.5, 0.5, 0.5).
    for (const auto& f : faces) {
        const Vec3 &n = f[0], &u = f[1], &v = f[2];
        uint32_t a = AddVertex(m, n * 0.5f - u * 0.5f - v * 0.5f, n, {0, 0});
        uint32_t b = AddVertex(m, n * 0.5f + u * 0.5f - v * 0.5f, n, {1, 0});
        uint32_t c = AddVertex(m, n * 0.5f + u * 0.5f + v * 0.5f, n, {1, 1});
        uint32_t d = AddVertex(m, n * 0.5f - u * 0.5f + v * 0.5f, n, {0, 1});
        AddQuad(m, a, b, c, d);
    }
    return m;
}

Mesh PrimitiveMeshes::Sphere(int segments, int rings) {
    Mesh m("Sphere");
    std::vector<Row> rows;
    for (int i = 0; i <= rings; ++i) {
        // The angle runs from the top pole to the bottom one: with 14 rings, row 7 is at half of
        // pi, so y is 0, the radius 0.5 and v 0.5.
        float th = static_cast<float>(i) / static_cast<float>(rings) * Mathf::PI;
        float s = std::sin(th), c = std::cos(th);
        rows.push_back({0.5f * c, 0.5f * s, c, s, 1.0f - static_cast<float>(i) / static_cast<float>(rings)});
    }
    Lathe(m, rows, segments);
    return m;
}

Mesh PrimitiveMeshes::Capsule(int segments, int capRings) {
    Mesh m("Capsule");
    std::vector<Row> rows;
    // Top hemisphere, then the same rings shifted down: the step between the two equators is the
    // straight wall.
    for (int half = 0; half < 2; ++half) {
        // With 5 cap rings this gives 12 rows; rows 5 and 6 are the equators at y = 0.5 and -0.5,
        // with v 0.75 and 0.25.
        for (int i = 0; i <= capRings; ++i) {
            float th = (static_cast<float>(i) / static_cast<float>(capRings) + static_cast<float>(half)) *
                       0.5f * Mathf::PI;
            float s = std::sin(th), c = std::cos(th);
            float y = 0.5f * c + (half == 0 ? 0.5f : -0.5f);
            rows.push_back({y, 0.5f * s, c, s, (y + 1.0f) * 0.5f});
        }
    }
    Lathe(m, rows, segments);
    return m;
}

Mesh PrimitiveMeshes::Cylinder(int segments) {
    Mesh m("Cylinder");
    Lathe(m, {{1.0f, 0.5f, 0, 1, 1}, {-1.0f, 0.5f, 0, 1, 0}}, segments);
    Disc(m, 1.0f, 0.5f, 1.0f, segments);
    Disc(m, -1.0f, 0.5f, -1.0f, segments);
    return m;
}

// The tip is a full ring of coinciding vertices, so each segment has its own normal there. The
// side runs (0.5, -1) outwards and down, and its dot product with the normal (1, 0.5) is 0.
Mesh PrimitiveMeshes::Cone(int segments) {
    Mesh m("Cone");
    // Side normals lean up by the slope: (h, r) for height 1 and radius 0.5.
    Lathe(m, {{1.0f, 0.0f, 0.5f, 1.0f, 1}, {0.0f, 0.5f, 0.5f, 1.0f, 0}}, segments);
    Disc(m, 0.0f, 0.5f, -1.0f, segments);
    return m;
}

Mesh PrimitiveMeshes::Plane(int cells) {
    Mesh m("Plane");
    cells = std::max(1, cells);
    for (int i = 0; i <= cells; ++i)
        for (int j = 0; j <= cells; ++j) {
            float u = static_cast<float>(j) / static_cast<float>(cells),
                  v = static_cast<float>(i) / static_cast<float>(cells);
            AddVertex(m, {(u - 0.5f) * 10.0f, 0, (v - 0.5f) * 10.0f}, {0, 1, 0}, {u, v});
        }
    const auto stride = static_cast<uint32_t>(cells + 1);
    for (int i = 0; i < cells; ++i)
        for (int j = 0; j < cells; ++j) {
            // With 2 cells the stride is 3, and cell (1, 1) joins vertices 4, 5, 8 and 7.
            auto a = static_cast<uint32_t>(i) * stride + static_cast<uint32_t>(j);
            AddQuad(m, a, a + 1, a + stride + 1, a + stride);
        }
    return m;
}

Mesh PrimitiveMeshes::Quad() {
    Mesh m("Quad");
    Vec3 n{0, 0, -1};
    uint32_t a = AddVertex(m, {-0.5f, -0.5f, 0}, n, {0, 0});
    uint32_t b = AddVertex(m, {0.5f, -0.5f, 0}, n, {1, 0});
    uint32_t c = AddVertex(m, {0.5f, 0.5f, 0}, n, {1, 1});
    uint32_t d = AddVertex(m, {-0.5f, 0.5f, 0}, n, {0, 1});
    AddQuad(m, a, b, c, d);
    return m;
}

Mesh PrimitiveMeshes::Create(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Box:
            return Box();
        case PrimitiveType::Sphere:
            return Sphere();
        case PrimitiveType::Capsule:
            return Capsule();
        case PrimitiveType::Cylinder:
            return Cylinder();
        case PrimitiveType::Cone:
            return Cone();
        case PrimitiveType::Plane:
            return Plane();
        case PrimitiveType::Quad:
            return Quad();
        case PrimitiveType::Count:
            break;
    }
    ZB_ASSERT(false, "unknown primitive type");
}

std::shared_ptr<const Mesh> PrimitiveMeshes::Get(PrimitiveType type) {
    // The first call builds all types at once, whichever is asked for; the language runs a static
    // local's initialiser once even with several threads. Slots follow the enum values, so Count
    // must stay last.
    static const auto cache = [] {
        std::array<std::shared_ptr<const Mesh>, static_cast<size_t>(PrimitiveType::Count)> a;
        for (size_t i = 0; i < a.size(); ++i)
            a[i] = std::make_shared<const Mesh>(Create(static_cast<PrimitiveType>(i)));
        return a;
    }();
    ZB_ASSERT(type != PrimitiveType::Count, "unknown primitive type");
    return cache[static_cast<size_t>(type)];
}

}  // namespace zb
