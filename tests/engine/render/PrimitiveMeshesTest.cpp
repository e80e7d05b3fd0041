/*
 * Checks the geometry of the built-in primitive meshes and of meshes merged from them, without
 * drawing anything. A table lists the expected bounds of each type and whether it is closed, and
 * two parameterised tests run over it: one for size and valid indices, one for winding and
 * normals. The later tests cover the facing of flat shapes, the sharing of meshes through Get, and
 * MeshMerger, whose output has to obey the same winding rule after its copies are scaled, turned
 * or mirrored.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/render/MeshMerger.h"
#include "engine/render/PrimitiveMeshes.h"
#include "tests/support/TestLabel.h"

namespace zb {
namespace {

struct PrimitiveCase {
    PrimitiveType type;
    Vec3 min, max;
    bool closed;  // encloses a volume (every face has an outside)
};
// Indexed by the numeric value of PrimitiveType, so the names must stay in the order of that enum.
constexpr const char* kPrimitiveNames[] = {"Box", "Sphere", "Capsule", "Cylinder", "Cone", "Plane", "Quad"};
// Names the case in test names.
void PrintTo(const PrimitiveCase& c, std::ostream* os) {
    *os << std::string(kPrimitiveNames[static_cast<int>(c.type)]);
}

class PrimitiveMeshTest : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveMeshTest, SizedAsLevelDataExpects) {
    const auto& p = GetParam();
    Mesh m = PrimitiveMeshes::Create(p.type);
    ASSERT_FALSE(m.indices.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    // Stops at the first bad index, as the winding test and others use these values to index the
    // vertices directly.
    for (uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size());
    Vec3 lo = m.boundsMin(), hi = m.boundsMax();
    EXPECT_NEAR(lo.x, p.min.x, 1e-4f);
    EXPECT_NEAR(lo.y, p.min.y, 1e-4f);
    EXPECT_NEAR(lo.z, p.min.z, 1e-4f);
    EXPECT_NEAR(hi.x, p.max.x, 1e-4f);
    EXPECT_NEAR(hi.y, p.max.y, 1e-4f);
    EXPECT_NEAR(hi.z, p.max.z, 1e-4f);
}

// Culling and lighting both rely on this: each triangle's (b-a)x(c-a) points outward, which for
// a closed convex primitive means away from its centre, and agrees with the vertex normals.
TEST_P(PrimitiveMeshTest, TrianglesWindOutwardAndNormalsAreUnit) {
    const auto& p = GetParam();
    Mesh m = PrimitiveMeshes::Create(p.type);
    // The middle of the bounds, not the origin: the cone stands on y = 0 and reaches 1, so its
    // centre is at y = 0.5.
    Vec3 centre = (m.boundsMin() + m.boundsMax()) * 0.5f;
    int degenerate = 0;
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        const auto& a = m.vertices[m.indices[t]];
        const auto& b = m.vertices[m.indices[t + 1]];
        const auto& c = m.vertices[m.indices[t + 2]];
        // The direction gives the side the triangle faces and the length is twice its area. Only
        // signs are tested below, so it need not be normalised.
        Vec3 face = Vec3::Cross(b.position - a.position, c.position - a.position);
        // A triangle without area faces nowhere and would fail the sign checks for the wrong
        // reason. It is counted instead and reported once after the loop.
        if (face.Length() < 1e-7f) {
            ++degenerate;
            continue;
        }
        // The three normals are summed because on a curved surface each one leans away from the
        // flat face.
        Vec3 n = a.normal + b.normal + c.normal;
        EXPECT_GT(Vec3::Dot(face, n), 0.0f) << "triangle " << t / 3 << " winds against its normals";
        // Plane and quad are left out: their centre lies in the triangles' own plane, so the
        // product would be 0.
        if (p.closed) {
            Vec3 mid = (a.position + b.position + c.position) / 3.0f;
            EXPECT_GT(Vec3::Dot(face, mid - centre), 0.0f) << "triangle " << t / 3 << " faces inward";
        }
    }
    EXPECT_EQ(degenerate, 0);
    for (const auto& v : m.vertices) EXPECT_NEAR(v.normal.Length(), 1.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    AllPrimitives, PrimitiveMeshTest,
    ::testing::Values(PrimitiveCase{PrimitiveType::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
                      PrimitiveCase{PrimitiveType::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
                      PrimitiveCase{PrimitiveType::Capsule, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}, true},
                      PrimitiveCase{PrimitiveType::Cylinder, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}, true},
                      PrimitiveCase{PrimitiveType::Cone, {-0.5f, 0.0f, -0.5f}, {0.5f, 1.0f, 0.5f}, true},
                      PrimitiveCase{PrimitiveType::Plane, {-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}, false},
                      PrimitiveCase{PrimitiveType::Quad, {-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, false}));

TEST(PrimitiveMeshes, FlatPrimitivesFaceTheirDocumentedSide) {
    for (const auto& v : PrimitiveMeshes::Plane().vertices) EXPECT_EQ(v.normal, (Vec3{0, 1, 0}));
    // The quad faces a camera that looks down +Z.
    for (const auto& v : PrimitiveMeshes::Quad().vertices) EXPECT_EQ(v.normal, (Vec3{0, 0, -1}));
}

TEST(PrimitiveMeshes, GetSharesOneMeshPerTypeAndCopiesAreNewMeshes) {
    auto a = PrimitiveMeshes::Get(PrimitiveType::Capsule);
    EXPECT_EQ(a.get(), PrimitiveMeshes::Get(PrimitiveType::Capsule).get());
    EXPECT_NE(a->id(), PrimitiveMeshes::Get(PrimitiveType::Sphere)->id());
    // The copy has its own vertices and may come to differ from the shared mesh, so it must not be
    // taken for it by id.
    Mesh copy = *a;
    EXPECT_NE(copy.id(), a->id());
}

// Scenery is baked into merged meshes: each copy must land where its pose puts it and still face
// outward, a mirrored copy included, or it would be culled from the outside.
TEST(MeshMerger, BakesPosedCopiesThatStillWindOutwardWithTheirTextureRepeats) {
    const Mesh box = PrimitiveMeshes::Box();
    MeshMerger merger("Blocks");
    const Vec3 centres[] = {{10, 2, 0}, {-10, 0, 0}};
    // Scaling comes before turning: 2 wide, 4 high and 1 deep becomes 1 along x and 2 along z.
    // Around (10, 2, 0) that gives a largest x of 10.5, a largest y of 4 and a smallest z of -1.
    merger.Append(box, Mat4::TRS(centres[0], Quat::Euler(0, 90, 0), {2, 4, 1}), {3, 1});
    // A negative scale on one axis mirrors the box, which reverses the winding of its triangles.
    // Unless the merger makes up for that, their faces point inward.
    merger.Append(box, Mat4::TRS(centres[1], Quat::Identity(), {-1, 1, 1}));
    std::shared_ptr<Mesh> m = merger.Take();
    EXPECT_TRUE(merger.empty()) << "starts over";
    ASSERT_EQ(m->vertices.size(), 2 * box.vertices.size());
    ASSERT_EQ(m->indices.size(), 2 * box.indices.size());

    // The first copy is turned a quarter: its 2 m width now runs along z.
    EXPECT_NEAR(m->boundsMax().x, 10.5f, 1e-4f);
    EXPECT_NEAR(m->boundsMax().y, 4.0f, 1e-4f);
    EXPECT_NEAR(m->boundsMin().z, -1.0f, 1e-4f);
    EXPECT_NEAR(m->boundsMin().x, -10.5f, 1e-4f);

    float maxU = 0;
    for (size_t t = 0; t < m->indices.size(); t += 3) {
        const MeshVertex &a = m->vertices[m->indices[t]], &b = m->vertices[m->indices[t + 1]],
                         &c = m->vertices[m->indices[t + 2]];
        const Vec3 face = Vec3::Cross(b.position - a.position, c.position - a.position);
        // Copies follow each other in the order they were appended, so the first
        // box.indices.size() indices belong to the first one. Each triangle is measured from the
        // centre of its own copy.
        const Vec3 centre = centres[t < box.indices.size() ? 0 : 1];
        EXPECT_GT(Vec3::Dot(face, (a.position + b.position + c.position) / 3.0f - centre), 0.0f)
            << "triangle " << t / 3 << " faces inward";
        EXPECT_GT(Vec3::Dot(face, a.normal), 0.0f) << "triangle " << t / 3 << " winds against its normal";
    }
    for (size_t i = 0; i < m->vertices.size(); ++i) {
        // The uneven scale {2, 4, 1} would change the length of normals, so they have to be
        // brought back to 1.
        EXPECT_NEAR(m->vertices[i].normal.Length(), 1.0f, 1e-4f);
        // Looks at the first copy only, the one appended with {3, 1}: u runs up to 1 on the plain
        // box and so up to 3 here.
        if (i < box.vertices.size()) maxU = std::max(maxU, m->vertices[i].uv.x);
    }
    EXPECT_FLOAT_EQ(maxU, 3.0f);
}

}  // namespace
}  // namespace zb
