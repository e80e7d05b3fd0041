/*
 * Groups primitives by material and appends each one's geometry to that group's merger, then turns
 * each group into one child object with a single renderer. Every Add meant for a batch has to come
 * before its Build, which takes the merged meshes and clears the groups.
 */
#include "src/gameplay/world/SceneryBatch.h"

#include <algorithm>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/scene/GameObject.h"
#include "src/gameplay/world/SceneryFactory.h"

namespace zb {

void SceneryBatch::Add(PrimitiveType type, const std::shared_ptr<Material>& material, const Mat4& model,
                       Vec2 uvScale) {
    // Compared by pointer, so two separate materials with equal settings make two groups.
    auto it =
        std::find_if(_groups.begin(), _groups.end(), [&](const Group& g) { return g.material == material; });
    if (it == _groups.end()) {
        _groups.push_back({material, MeshMerger(material->name)});
        it = _groups.end() - 1;
    }
    it->merger.Append(*PrimitiveMeshes::Get(type), model, uvScale);
}

void SceneryBatch::Build(GameObject& root) {
    for (Group& g : _groups) {
        GameObject& go = SceneryFactory::Empty(root, "Merged " + g.material->name);
        go.AddComponent<MeshRenderer>(std::shared_ptr<const Mesh>(g.merger.Take()), g.material);
    }
    _groups.clear();
}

}  // namespace zb
