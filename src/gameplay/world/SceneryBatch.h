#pragma once
#include <memory>
#include <vector>

#include "engine/math/Mat4.h"
#include "engine/math/Vec2.h"
#include "engine/render/MeshMerger.h"
#include "engine/render/PrimitiveType.h"

namespace zb {

class GameObject;
class Material;

/// Gathers the still scenery of an environment (towers, islands, trees, icebergs, clouds) and
/// makes one merged renderer per material, so a skyline of hundreds of blocks is a handful of
/// draw calls and a handful of objects for the renderer to walk each frame.
class SceneryBatch {
public:
    /// Adds a primitive posed by `model` (relative to the root given to Build), its material's
    /// texture repeated `uvScale` times.
    void Add(PrimitiveType type, const std::shared_ptr<Material>& material, const Mat4& model,
             Vec2 uvScale = {1, 1});

    /// Makes the merged renderers under `root`; the batch starts over empty.
    void Build(GameObject& root);

private:
    struct Group {
        std::shared_ptr<Material> material;
        MeshMerger merger;
    };
    std::vector<Group> _groups;
};

}  // namespace zb
