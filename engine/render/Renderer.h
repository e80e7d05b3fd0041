#pragma once
#include <memory>
#include <vector>

#include "engine/render/FrameConstants.h"
#include "engine/render/IRenderBackend.h"
#include "engine/render/InstanceData.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderStats.h"
#include "engine/render/SpriteVertex.h"

namespace zb {

class World;
class FrameLoop;
class Transform;
class Camera;
class Highlight;
class Light;
class ParticleSystem;
class WorldText;
class IWorldTextSource;
struct UiDrawList;

/// Renderer options.
struct RendererSettings {
    int width = 540;  ///< viewport pixels until the window reports its drawable size
    int height = 960;
};

/// Draws the world each frame through a backend: the sky, every active mesh renderer of every
/// scene (batched by mesh and material), outlines, blob shadows, transparent meshes, particles,
/// world text, then the UI draw list over everything. Draw calls are counted per frame.
class Renderer {
public:
    explicit Renderer(std::unique_ptr<IRenderBackend> backend, RendererSettings settings = {});
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Binds this renderer in world.services() and renders in FrameLoop::Phase::Render. The
    /// renderer must outlive the loop's use of it.
    void Install(World& world, FrameLoop& loop);

    /// Renders one frame of `world` through Camera::Main (only the UI when there is no camera).
    void Render(World& world);

    void SetViewportSize(int width, int height);
    int width() const { return _width; }
    int height() const { return _height; }

    /// Ambient light, fog and the sky; environments change them.
    RenderSettings& renderSettings() { return _settings; }
    const RenderSettings& renderSettings() const { return _settings; }

    /// Counts of the last frame rendered.
    const RenderStats& lastFrameStats() const { return _stats; }
    int lastDrawCallCount() const { return _stats.drawCalls; }

    IRenderBackend& backend() { return *_backend; }

    /// Text and UI sources. When not set here they are looked up in world.services()
    /// (IWorldTextSource, UiDrawList) each frame.
    void SetTextSource(IWorldTextSource* source) { _textSource = source; }
    void SetUiDrawList(UiDrawList* list) { _uiList = list; }

    /// Material particle systems without their own use (unlit, soft round, alpha-blended).
    const std::shared_ptr<Material>& defaultParticleMaterial() const { return _particleMaterial; }

private:
    struct MeshItem {
        const Mesh* mesh;
        const Material* material;
        uint32_t instance;  // index into _instances
        float depth;
    };
    struct SpriteGroup {
        const UiTexture* texture;
        std::vector<SpriteVertex> vertices;
    };

    void Collect(World& world, const Camera* camera);
    void Walk(Transform& t, const Highlight* highlight);
    void BuildFrame(World& world, const Camera* camera);
    void DrawMeshItems(std::vector<MeshItem>& items, MeshPass pass, bool sortByDepth, int* counter);
    void DrawParticles();
    void DrawTexts(World& world);
    void DrawUi(World& world);
    void Sprites(std::span<const SpriteVertex> v, const UiTexture* tex, const Mat4& m, const SpriteState& s,
                 int* counter);

    std::unique_ptr<IRenderBackend> _backend;
    int _width, _height;
    RenderSettings _settings;
    RenderStats _stats;
    FrameConstants _frame;
    IWorldTextSource* _textSource = nullptr;
    UiDrawList* _uiList = nullptr;

    std::shared_ptr<const Mesh> _quad;
    std::shared_ptr<Material> _particleMaterial;
    std::shared_ptr<Material> _shadowMaterial;
    std::shared_ptr<Material> _outlineMaterial;

    // Scratch reused every frame so a steady frame does not allocate.
    std::vector<InstanceData> _instances;
    std::vector<InstanceData> _batch;
    std::vector<MeshItem> _opaque, _transparent, _outlines;
    std::vector<InstanceData> _shadows;
    std::vector<ParticleSystem*> _particleSystems;
    std::vector<WorldText*> _texts;
    std::vector<Light*> _lights;
    std::vector<SpriteGroup> _spriteGroups;
    std::vector<SpriteVertex> _uiScratch;
};

}  // namespace zb
