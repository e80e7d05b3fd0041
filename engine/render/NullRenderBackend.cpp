/*
 * Stands in for a drawing backend by turning each sky, mesh and sprite request into a small
 * record. BeginFrame empties the record list, so a reader sees one frame's calls until the next
 * frame starts.
 */
#include "engine/render/NullRenderBackend.h"

namespace zb {

void NullRenderBackend::BeginFrame(const FrameConstants& frame) {
    _frame = frame;
    _calls.clear();
}

void NullRenderBackend::DrawSky(const SkyMaterial&) {
    _calls.push_back({CallKind::Sky});
}

void NullRenderBackend::DrawMeshInstances(const Mesh& mesh, const Material& material,
                                          std::span<const InstanceData> instances, MeshPass pass) {
    _calls.push_back({CallKind::Mesh, pass, mesh.id(), material.id(), -1, instances.size(), true});
    // The caller may reuse its buffer, as Renderer does with _batch, so the elements are copied.
    _lastInstances.assign(instances.begin(), instances.end());
}

void NullRenderBackend::DrawSprites(std::span<const SpriteVertex> vertices, const UiTexture* texture,
                                    const Mat4&, const SpriteState& state) {
    _calls.push_back({CallKind::Sprites, MeshPass::Transparent, 0, 0, texture ? texture->id : 0,
                      vertices.size(), state.depthTest});
}

}  // namespace zb
