#pragma once
#include <memory>
#include <string>

#include "engine/render/IRenderBackend.h"

namespace zb {

/// OpenGL ES 3.0 backend. Needs a current GL ES 3 context (a window's, or SDL's offscreen EGL
/// one) for its whole life; create it after the context and destroy it before.
class GlRenderBackend : public IRenderBackend {
public:
    /// Compiles the shaders and makes the shared buffers; nullptr (with `error` set) when the
    /// context is missing or not ES 3.
    static std::unique_ptr<GlRenderBackend> Create(std::string* error = nullptr);
    ~GlRenderBackend() override;

    void BeginFrame(const FrameConstants& frame) override;
    void DrawSky(const SkyMaterial& sky) override;
    void DrawMeshInstances(const Mesh& mesh, const Material& material,
                           std::span<const InstanceData> instances, MeshPass pass) override;
    void DrawSprites(std::span<const SpriteVertex> vertices, const UiTexture* texture, const Mat4& transform,
                     const SpriteState& state) override;
    void EndFrame() override;
    const char* name() const override { return "gles3"; }

    /// The GL_RENDERER string (e.g. llvmpipe under the offscreen driver).
    std::string rendererName() const;

private:
    struct Impl;
    explicit GlRenderBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

}  // namespace zb
