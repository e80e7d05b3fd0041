#include "engine/render/MeshMerger.h"

#include <algorithm>

namespace zb {

void MeshMerger::Append(const Mesh& source, const Mat4& model, Vec2 uvScale) {
    const Vec3 cx = model.MultiplyVector({1, 0, 0}), cy = model.MultiplyVector({0, 1, 0}),
               cz = model.MultiplyVector({0, 0, 1});
    // Normals go by the inverse transpose; for a rotation and scale that is the matrix applied
    // to the normal divided by the squared scale of each axis.
    const Vec3 s2{std::max(Vec3::Dot(cx, cx), 1e-12f), std::max(Vec3::Dot(cy, cy), 1e-12f),
                  std::max(Vec3::Dot(cz, cz), 1e-12f)};
    // A mirroring matrix turns the triangles inside out unless their winding is reversed too.
    const bool mirrored = Vec3::Dot(Vec3::Cross(cx, cy), cz) < 0.0f;

    const auto base = static_cast<uint32_t>(_mesh->vertices.size());
    _mesh->vertices.reserve(_mesh->vertices.size() + source.vertices.size());
    for (const MeshVertex& v : source.vertices) {
        MeshVertex out;
        out.position = model.MultiplyPoint(v.position);
        Vec3 n = model.MultiplyVector({v.normal.x / s2.x, v.normal.y / s2.y, v.normal.z / s2.z});
        out.normal = n.Length() > 1e-12f ? n.Normalized() : v.normal;
        out.uv = {v.uv.x * uvScale.x, v.uv.y * uvScale.y};
        _mesh->vertices.push_back(out);
    }
    _mesh->indices.reserve(_mesh->indices.size() + source.indices.size());
    for (size_t i = 0; i + 2 < source.indices.size(); i += 3) {
        const uint32_t a = source.indices[i], b = source.indices[i + 1], c = source.indices[i + 2];
        _mesh->indices.push_back(base + a);
        _mesh->indices.push_back(base + (mirrored ? c : b));
        _mesh->indices.push_back(base + (mirrored ? b : c));
    }
}

std::shared_ptr<Mesh> MeshMerger::Take() {
    auto out = std::make_shared<Mesh>(_mesh->name);
    std::swap(out, _mesh);
    ++out->version;
    return out;
}

}  // namespace zb
