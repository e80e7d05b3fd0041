#pragma once
#include <span>

#include "engine/render/FrameConstants.h"
#include "engine/render/InstanceData.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshPass.h"
#include "engine/render/SkyMaterial.h"
#include "engine/render/SpriteVertex.h"
#include "engine/ui/UiDrawList.h"

namespace zb {

/// What the renderer asks of a graphics API. Each Draw* call is exactly one draw call. Pointers
/// and spans are valid only during the call; backends keep their own GPU copies, keyed by the
/// mesh/texture id and refreshed when the version changes.
class IRenderBackend {
public:
    virtual ~IRenderBackend() = default;

    /// Starts a frame: viewport and clear (colour and depth).
    virtual void BeginFrame(const FrameConstants& frame) = 0;
    /// Fills the background with a sky gradient (no depth written).
    virtual void DrawSky(const SkyMaterial& sky) = 0;
    /// Draws `instances` copies of a mesh in one call.
    virtual void DrawMeshInstances(const Mesh& mesh, const Material& material,
                                   std::span<const InstanceData> instances, MeshPass pass) = 0;
    /// Draws triangles (three vertices each) transformed by `transform` into clip space, sampling
    /// `texture` (nullptr: white).
    virtual void DrawSprites(std::span<const SpriteVertex> vertices, const UiTexture* texture,
                             const Mat4& transform, const SpriteState& state) = 0;
    /// Ends the frame (the window presents it afterwards).
    virtual void EndFrame() = 0;

    virtual const char* name() const = 0;
};

}  // namespace zb
