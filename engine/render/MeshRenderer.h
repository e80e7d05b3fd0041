#pragma once
#include <memory>

#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"
#include "engine/render/PrimitiveType.h"
#include "engine/scene/Component.h"

namespace zb {

/// Draws a mesh with a material at its object's transform while active and enabled. Renderers
/// sharing a mesh and a material are drawn together in one call.
class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material)
        : mesh(std::move(mesh)), _shared(std::move(material)) {}
    MeshRenderer(PrimitiveType primitive, std::shared_ptr<Material> material);

    std::shared_ptr<const Mesh> mesh;

    /// The material as shared with other renderers.
    const std::shared_ptr<Material>& sharedMaterial() const { return _shared; }
    /// Puts a (shared) material on this renderer, dropping any private copy.
    void SetSharedMaterial(std::shared_ptr<Material> material) {
        _shared = std::move(material);
        _ownsCopy = false;
    }
    /// This renderer's own material: copied from the shared one on first use, so editing it
    /// changes only this renderer (it then batches alone).
    Material& material();

    MaterialPropertyBlock& propertyBlock() { return _block; }
    const MaterialPropertyBlock& propertyBlock() const { return _block; }

private:
    std::shared_ptr<Material> _shared;
    MaterialPropertyBlock _block;
    bool _ownsCopy = false;
};

}  // namespace zb
