#pragma once
#include <memory>
#include <string>

#include "engine/math/Mat4.h"
#include "engine/math/Vec2.h"
#include "engine/render/Mesh.h"

namespace zb {

/// Bakes many posed copies of meshes into one mesh, so static scenery that shares a material
/// draws in one call. Positions and normals are taken into the merged mesh's space by each
/// copy's matrix (a rotation and scale, possibly mirrored, plus a translation); texture
/// coordinates are multiplied by the copy's repeat, so copies of one material may tile differently.
class MeshMerger {
public:
    explicit MeshMerger(std::string name = "Merged") : _mesh(std::make_shared<Mesh>(std::move(name))) {}

    /// Appends `source` posed by `model`, its texture repeated `uvScale` times.
    void Append(const Mesh& source, const Mat4& model, Vec2 uvScale = {1, 1});

    bool empty() const { return _mesh->indices.empty(); }
    size_t vertexCount() const { return _mesh->vertices.size(); }

    /// The merged mesh; the merger starts over empty.
    std::shared_ptr<Mesh> Take();

private:
    std::shared_ptr<Mesh> _mesh;
};

}  // namespace zb
