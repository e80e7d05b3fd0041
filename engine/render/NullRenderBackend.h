#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/IRenderBackend.h"

namespace zb {

/// A backend that draws nothing and records what it was asked to draw (tests, headless runs).
class NullRenderBackend : public IRenderBackend {
public:
    enum class CallKind { Sky, Mesh, Sprites };
    struct Call {
        CallKind kind;
        MeshPass pass = MeshPass::Opaque;
        uint32_t meshId = 0;
        uint32_t materialId = 0;
        int textureId = -1;  ///< sprite texture id, 0 for white
        size_t count = 0;    ///< instances, or sprite vertices
        bool depthTest = false;
    };

    void BeginFrame(const FrameConstants& frame) override;
    void DrawSky(const SkyMaterial& sky) override;
    void DrawMeshInstances(const Mesh& mesh, const Material& material,
                           std::span<const InstanceData> instances, MeshPass pass) override;
    void DrawSprites(std::span<const SpriteVertex> vertices, const UiTexture* texture, const Mat4& transform,
                     const SpriteState& state) override;
    void EndFrame() override { ++_framesEnded; }
    const char* name() const override { return "null"; }

    /// The calls of the current (or last) frame, in order.
    const std::vector<Call>& calls() const { return _calls; }
    const FrameConstants& frame() const { return _frame; }
    /// Instance data of the last mesh call of each frame is kept for inspection.
    const std::vector<InstanceData>& lastInstances() const { return _lastInstances; }
    int framesEnded() const { return _framesEnded; }

private:
    std::vector<Call> _calls;
    std::vector<InstanceData> _lastInstances;
    FrameConstants _frame{};
    int _framesEnded = 0;
};

}  // namespace zb
