/*
 * Builds the Bullet shape for a collider from its description and its transform's world scale. The
 * scale is baked into the dimensions or vertices instead of being set on the shape, so a change of
 * scale needs a rebuild. BuildColliderShape replaces the record's shape and, for meshes, the
 * buffers behind it, while ShapeVolume estimates the size of a finished shape from its bounds.
 */
#include "engine/physics/detail/ShapeBuilder.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/scene/GameObject.h"

namespace zb::detail {
namespace {
float MaxAbs(float a, float b) {
    return std::max(std::fabs(a), std::fabs(b));
}
}  // namespace

// Volume of the axis-aligned bounds, not of the shape itself: a sphere of radius 1 gives 8. The
// floor keeps flat bounds from giving zero.
float ShapeVolume(const btCollisionShape& s) {
    btVector3 mn, mx;
    s.getAabb(btTransform::getIdentity(), mn, mx);
    btVector3 d = mx - mn;
    return std::max(1e-6f, d.x() * d.y() * d.z());
}

void BuildColliderShape(ColliderRecord& r) {
    const ColliderShape s = r.component->shape();
    const Vec3 scale = r.component->transform().lossyScale();
    // The shape goes before the mesh because a triangle mesh shape holds a raw pointer to it.
    r.shape.reset();
    r.mesh.reset();
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            // Taking absolute values keeps a mirrored scale valid: size 2 at scale -3 gives a half
            // extent of 3.
            Vec3 h{std::fabs(s.size.x * scale.x) * 0.5f, std::fabs(s.size.y * scale.y) * 0.5f,
                   std::fabs(s.size.z * scale.z) * 0.5f};
            h = {std::max(h.x, 1e-3f), std::max(h.y, 1e-3f), std::max(h.z, 1e-3f)};
            auto box = std::make_unique<btBoxShape>(ToBt(h));
            // A smallest half extent of 0.02 gives a margin of 0.005; from 0.16 up the 0.04 cap
            // applies.
            float minHalf = std::min({h.x, h.y, h.z});
            // Bullet's default margin would swallow a thin box.
            box->setMargin(std::min(0.04f, minHalf * 0.25f));
            r.shapeRadius = minHalf;
            r.shape = std::move(box);
            break;
        }
        case ColliderShape::Kind::Sphere: {
            // A Bullet sphere has one radius, so the largest axis scale wins: 0.5 at scale (1, 2,
            // 3) gives 1.5.
            float rad = std::max(
                1e-3f, s.radius * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)}));
            r.shape = std::make_unique<btSphereShape>(rad);
            r.shapeRadius = rad;
            break;
        }
        case ColliderShape::Kind::Capsule: {
            // Directions 0 and 2 select X and Z; any other value falls to Y.
            float axisScale = s.direction == 0   ? std::fabs(scale.x)
                              : s.direction == 2 ? std::fabs(scale.z)
                                                 : std::fabs(scale.y);
            float radScale = s.direction == 0   ? MaxAbs(scale.y, scale.z)
                             : s.direction == 2 ? MaxAbs(scale.x, scale.y)
                                                : MaxAbs(scale.x, scale.z);
            float rad = std::max(1e-3f, s.radius * radScale);
            // The height includes both caps, while Bullet takes only the distance between their
            // centres: height 2 with radius 0.5 leaves 1. A height below the diameter is clamped
            // to 0, which leaves a sphere.
            float cyl = std::max(0.0f, s.height * axisScale - 2.0f * rad);
            if (s.direction == 0)
                r.shape = std::make_unique<btCapsuleShapeX>(rad, cyl);
            else if (s.direction == 2)
                r.shape = std::make_unique<btCapsuleShapeZ>(rad, cyl);
            else
                r.shape = std::make_unique<btCapsuleShape>(rad, cyl);
            r.shapeRadius = rad;
            break;
        }
        case ColliderShape::Kind::Mesh: {
            r.meshVertices.clear();
            r.meshIndices.clear();
            if (s.vertices)
                for (const Vec3& v : *s.vertices) {
                    // Signs are kept here, unlike in the other shapes, so a negative scale mirrors
                    // the mesh.
                    r.meshVertices.push_back(v.x * scale.x);
                    r.meshVertices.push_back(v.y * scale.y);
                    r.meshVertices.push_back(v.z * scale.z);
                }
            const size_t vcount = r.meshVertices.size() / 3;
            if (s.indices)
                for (size_t i = 0; i + 2 < s.indices->size(); i += 3) {
                    // The loop bound drops an incomplete last triangle: 7 indices give 2
                    // triangles.
                    uint32_t a = (*s.indices)[i], b = (*s.indices)[i + 1], c = (*s.indices)[i + 2];
                    if (a >= vcount || b >= vcount || c >= vcount) continue;  // bad triangle: skipped
                    r.meshIndices.push_back(static_cast<int>(a));
                    r.meshIndices.push_back(static_cast<int>(b));
                    r.meshIndices.push_back(static_cast<int>(c));
                }
            if (r.meshIndices.empty()) {
                Log::Warning("MeshCollider on '" + r.component->gameObject().name +
                             "' has no valid triangles");
                r.shape = std::make_unique<btEmptyShape>();
                break;
            }
            // Bullet keeps these pointers without copying, so neither vector may be changed in
            // size while r.mesh is in use.
            r.mesh = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(r.meshIndices.size() / 3), r.meshIndices.data(),
                3 * static_cast<int>(sizeof(int)), static_cast<int>(vcount), r.meshVertices.data(),
                3 * static_cast<int>(sizeof(float)));
            r.shape = std::make_unique<btBvhTriangleMeshShape>(r.mesh.get(), true);
            r.shapeRadius = 0.0f;
            break;
        }
    }
}

}  // namespace zb::detail
