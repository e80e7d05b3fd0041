/*
 * Sets up renderers for primitive shapes and makes a private material on demand.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/PrimitiveMeshes.h"

namespace zb {

MeshRenderer::MeshRenderer(PrimitiveType primitive, std::shared_ptr<Material> material)
    : mesh(PrimitiveMeshes::Get(primitive)), _shared(std::move(material)) {}

Material& MeshRenderer::material() {
    // Later calls return the same copy until SetSharedMaterial clears the flag; with no shared
    // material, a default one is made.
    if (!_ownsCopy) {
        _shared = _shared ? std::make_shared<Material>(*_shared) : std::make_shared<Material>();
        _shared->name += " (Instance)";
        _ownsCopy = true;
    }
    return *_shared;
}

}  // namespace zb
