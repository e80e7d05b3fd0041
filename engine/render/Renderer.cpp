/*
 * Turns the scenes of a world into an ordered series of backend calls, once per frame. Install
 * hooks Render into the frame loop; Render fixes the camera and fog values, walks the scene tree
 * into one list per kind of drawable, picks the lights, then draws each list. The mesh lists hold
 * indices into the shared _instances array, and neighbouring items with equal mesh and material
 * are merged through _batch into one instanced call. The draw helpers add to _stats as they go, so
 * the counts describe the frame last rendered.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Highlight.h"
#include "engine/render/IWorldTextSource.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/WorldText.h"
#include "engine/scene/World.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/UiDrawList.h"

namespace zb {
namespace {

float Luminance(Color c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

// Pixels → clip space for a viewport of w × h with the origin bottom-left.
Mat4 PixelProjection(int w, int h) {
    Mat4 m;
    // On an 800 pixel wide viewport x = 0 maps to -1 and x = 800 to 1. The floor of 1 avoids a
    // division by zero.
    m.At(0, 0) = 2.0f / static_cast<float>(std::max(1, w));
    m.At(1, 1) = 2.0f / static_cast<float>(std::max(1, h));
    m.At(0, 3) = -1.0f;
    m.At(1, 3) = -1.0f;
    return m;
}

// Null means untextured, for id 0 and also for an id the list does not contain.
const UiTexture* FindTexture(const UiDrawList& list, int id) {
    if (id == 0) return nullptr;
    for (const UiTexture* t : list.textures)
        if (t && t->id == id) return t;
    return nullptr;
}

}  // namespace

Renderer::Renderer(std::unique_ptr<IRenderBackend> backend, RendererSettings settings)
    : _backend(std::move(backend)), _width(settings.width), _height(settings.height) {
    ZB_ASSERT(_backend != nullptr, "renderer needs a backend");
    _quad = PrimitiveMeshes::Get(PrimitiveType::Quad);
    auto soft = Texture::RadialFalloff(64, 0.2f);
    _particleMaterial = Material::Unlit(Color::White(), BlendMode::Transparent, "DefaultParticle");
    _particleMaterial->mainTexture = soft;
    _particleMaterial->doubleSided = true;
    _shadowMaterial = Material::Unlit(Color::Black(), BlendMode::Transparent, "BlobShadow");
    _shadowMaterial->mainTexture = Texture::RadialFalloff(64, 0.35f);
    _shadowMaterial->doubleSided = true;
    _outlineMaterial = Material::Unlit(Color::White(), BlendMode::Opaque, "Outline");
}

Renderer::~Renderer() = default;

void Renderer::Install(World& world, FrameLoop& loop) {
    world.services().Bind<Renderer>(*this);
    // The hook keeps this renderer and the world by address, so both must outlive the loop's use
    // of it.
    loop.AddHook(FrameLoop::Phase::Render, [this, &world] { Render(world); });
}

void Renderer::SetViewportSize(int w, int h) {
    _width = std::max(1, w);
    _height = std::max(1, h);
}

void Renderer::Walk(Transform& t, const Highlight* highlight) {
    GameObject& go = t.gameObject();
    // Returning here drops the whole subtree, not just this object.
    if (!go.activeInHierarchy() || go.IsDestroyed()) return;
    // Highlights are found in a pass of their own, so one listed after a renderer still affects
    // it. The pointer is a by-value parameter: children inherit it, siblings do not, and a nearer
    // highlight replaces an inherited one.
    const auto& comps = go.components();
    // A highlight applies to its own object's renderers and everything below it.
    for (auto& c : comps)
        if (auto* h = dynamic_cast<Highlight*>(c.get()); h && h->drawing()) highlight = h;

    for (auto& c : comps) {
        Component* comp = c.get();
        if (!comp->enabled() || comp->IsDestroyed()) continue;
        if (auto* mr = dynamic_cast<MeshRenderer*>(comp)) {
            const Material* mat = mr->sharedMaterial().get();
            if (!mr->mesh || !mat) continue;
            InstanceData inst;
            inst.model = t.localToWorldMatrix();
            inst.tint = mr->propertyBlock().color().value_or(Color::White());
            if (highlight && highlight->flashes())
                inst.highlight = {highlight->color.r, highlight->color.g, highlight->color.b,
                                  Mathf::Clamp01(highlight->flashAmount)};
            // Items refer to instances by index because _instances may reallocate as the walk adds
            // more.
            auto index = static_cast<uint32_t>(_instances.size());
            _instances.push_back(inst);
            Vec3 p = t.position();
            // Distance along the view direction, not straight-line distance: with the camera at
            // the origin and forward (0, 0, 1), an object at (3, 0, 10) has depth 10.
            float depth = Vec3::Dot(p - _frame.cameraPosition, _frame.cameraForward);
            (mat->transparent() ? _transparent : _opaque).push_back({mr->mesh.get(), mat, index, depth});
            // An outline is a second instance of the same mesh whose highlight field holds the
            // width in its first slot, where a flash holds red.
            if (highlight && highlight->outlines() && !mat->transparent()) {
                InstanceData o;
                o.model = inst.model;
                o.tint = highlight->color;
                o.highlight = {std::max(0.0f, highlight->outlineWidth), 0, 0, 0};
                auto oi = static_cast<uint32_t>(_instances.size());
                _instances.push_back(o);
                _outlines.push_back({mr->mesh.get(), _outlineMaterial.get(), oi, depth});
            }
        } else if (auto* bs = dynamic_cast<BlobShadow*>(comp)) {
            BlobShadowPlacement p = bs->Evaluate();
            if (!p.visible || p.alpha <= 0.0f) continue;
            InstanceData inst;
            // The quad faces -Z; a quarter turn about X lays it flat facing up.
            inst.model = Mat4::TRS(p.centre, Quat::Euler(90, 0, 0), {p.diameter, p.diameter, 1});
            inst.tint = {1, 1, 1, p.alpha};
            _shadows.push_back(inst);
        } else if (auto* ps = dynamic_cast<ParticleSystem*>(comp)) {
            if (ps->particleCount() > 0) _particleSystems.push_back(ps);
        } else if (auto* wt = dynamic_cast<WorldText*>(comp)) {
            if (!wt->text.empty()) _texts.push_back(wt);
        } else if (auto* l = dynamic_cast<Light*>(comp)) {
            if (l->intensity > 0.0f) _lights.push_back(l);
        }
    }
    for (Transform* ch : t.children()) Walk(*ch, highlight);
}

void Renderer::Collect(World& world, const Camera*) {
    _instances.clear();
    _opaque.clear();
    _transparent.clear();
    _outlines.clear();
    _shadows.clear();
    _particleSystems.clear();
    _texts.clear();
    _lights.clear();
    for (auto& scene : world.scenes())
        for (Transform* root : scene->RootTransforms()) Walk(*root, nullptr);
}

void Renderer::BuildFrame(World&, const Camera* camera) {
    FrameConstants f;
    f.viewportWidth = _width;
    f.viewportHeight = _height;
    f.aspect = static_cast<float>(_width) / static_cast<float>(std::max(1, _height));
    f.ambient = _settings.ambientLight;
    f.fog = _settings.fog;
    f.fogColor = _settings.fogColor;
    f.fogStart = _settings.fogStart;
    // Fog end stays at least 0.01 past the start, so the range between them does not collapse: 40
    // and 40 become 40 and 40.01.
    f.fogEnd = std::max(_settings.fogStart + 0.01f, _settings.fogEnd);
    if (camera) {
        const Transform& t = camera->transform();
        Quat r = t.rotation();
        f.view = camera->ViewMatrix();
        f.projection = camera->ProjectionMatrix(f.aspect);
        f.viewProjection = f.projection * f.view;
        f.cameraPosition = t.position();
        f.cameraRight = r * Vec3::Right();
        f.cameraUp = r * Vec3::Up();
        f.cameraForward = r * Vec3::Forward();
        // Orthographic views still shade the sky as if seen through a moderate lens.
        f.tanHalfFovY = camera->orthographic() ? std::tan(30.0f * Mathf::Deg2Rad)
                                               : std::tan(camera->lens.fieldOfView * 0.5f * Mathf::Deg2Rad);
        f.clearColor = camera->backgroundColor;
    }
    _frame = f;
}

// Only neighbours merge into a batch, so the sort decides how many calls come out. The list is
// reordered in place.
void Renderer::DrawMeshItems(std::vector<MeshItem>& items, MeshPass pass, bool sortByDepth, int* counter) {
    if (items.empty()) return;
    if (sortByDepth) {
        // Blending needs far surfaces drawn before near ones. The stable sort keeps equal depths
        // in walk order, so they do not swap from frame to frame.
        std::stable_sort(items.begin(), items.end(),
                         [](const MeshItem& a, const MeshItem& b) { return a.depth > b.depth; });
    } else {
        // Sorting by material, then mesh, brings items that can share a call together. The
        // instance index settles ties, making the order fixed even though std::sort is not stable.
        std::sort(items.begin(), items.end(), [](const MeshItem& a, const MeshItem& b) {
            if (a.material->id() != b.material->id()) return a.material->id() < b.material->id();
            if (a.mesh->id() != b.mesh->id()) return a.mesh->id() < b.mesh->id();
            return a.instance < b.instance;
        });
    }
    for (size_t i = 0; i < items.size();) {
        size_t j = i;
        _batch.clear();
        // The first test compares an item with itself, so every batch has at least one entry and
        // the outer loop advances. Items A, A, B give two calls, of 2 and 1 instances.
        while (j < items.size() && items[j].mesh == items[i].mesh && items[j].material == items[i].material) {
            _batch.push_back(_instances[items[j].instance]);
            ++j;
        }
        _backend->DrawMeshInstances(*items[i].mesh, *items[i].material, _batch, pass);
        ++*counter;
        ++_stats.drawCalls;
        _stats.triangles += static_cast<long long>(items[i].mesh->triangleCount() * _batch.size());
        i = j;
    }
}

void Renderer::DrawParticles() {
    if (_particleSystems.empty()) return;
    // Sorting and grouping must resolve the fallback the same way, or systems using the default
    // material would not line up.
    auto matOf = [this](const ParticleSystem* p) {
        return p->material ? p->material.get() : _particleMaterial.get();
    };
    std::stable_sort(
        _particleSystems.begin(), _particleSystems.end(),
        [&](const ParticleSystem* a, const ParticleSystem* b) { return matOf(a)->id() < matOf(b)->id(); });
    // One rotation serves every particle, so the quads are parallel to each other rather than each
    // aimed at the camera.
    Quat facing = Quat::LookRotation(_frame.cameraForward, _frame.cameraUp);
    for (size_t i = 0; i < _particleSystems.size();) {
        const Material* mat = matOf(_particleSystems[i]);
        _batch.clear();
        size_t j = i;
        for (; j < _particleSystems.size() && matOf(_particleSystems[j]) == mat; ++j) {
            const ParticleSystem& ps = *_particleSystems[j];
            for (const Particle& p : ps.particles()) {
                float s = ps.CurrentSize(p);
                InstanceData inst;
                inst.model = Mat4::TRS(ps.WorldPosition(p), facing, {s, s, s});
                inst.tint = ps.CurrentColor(p);
                _batch.push_back(inst);
            }
        }
        _stats.particles += static_cast<int>(_batch.size());
        _backend->DrawMeshInstances(*_quad, *mat, _batch, MeshPass::Transparent);
        ++_stats.particleDrawCalls;
        ++_stats.drawCalls;
        _stats.triangles += static_cast<long long>(2 * _batch.size());
        i = j;
    }
}

void Renderer::Sprites(std::span<const SpriteVertex> v, const UiTexture* tex, const Mat4& m,
                       const SpriteState& s, int* counter) {
    if (v.empty()) return;
    _backend->DrawSprites(v, tex, m, s);
    ++*counter;
    ++_stats.drawCalls;
    _stats.triangles += static_cast<long long>(v.size() / 3);
}

void Renderer::DrawTexts(World& world) {
    if (_texts.empty()) return;
    IWorldTextSource* source = _textSource ? _textSource : world.services().TryResolve<IWorldTextSource>();
    if (!source) {
        _stats.labelsSkipped += static_cast<int>(_texts.size());
        return;
    }
    // Groups outlive the frame to reuse their vertex storage; those that get no glyphs stay empty
    // and Sprites skips them.
    for (auto& g : _spriteGroups) g.vertices.clear();
    for (WorldText* wt : _texts) {
        const WorldTextLayout* layout = wt->EnsureLayout(*source);
        if (!layout) {
            ++_stats.labelsSkipped;
            continue;
        }
        ++_stats.labels;
        const Transform& t = wt->transform();
        Vec3 scale = t.lossyScale();
        // World units per font pixel: a characterSize of 0.5 with a fontPixelSize of 50 gives
        // 0.01, so 30 pixels span 0.3 before scaling.
        float unit = wt->characterSize / std::max(1.0f, wt->fontPixelSize);
        Vec3 right = (wt->faceCamera ? _frame.cameraRight : t.right()) * (unit * scale.x);
        Vec3 up = (wt->faceCamera ? _frame.cameraUp : t.up()) * (unit * scale.y);
        Vec3 origin = t.position();
        // The pivot is a fraction of the layout: pivot.x 0.5 on a width of 200 gives 100, so the
        // vertex at x = 100 lands on the object's position.
        float ox = wt->pivot.x * layout->width, oy = wt->pivot.y * layout->height;
        for (const UiBatch& b : layout->glyphs.batches) {
            const UiTexture* tex = FindTexture(layout->glyphs, b.textureId);
            // Glyphs from different labels with the same texture join one group and so one draw
            // call.
            auto it = std::find_if(_spriteGroups.begin(), _spriteGroups.end(),
                                   [&](const SpriteGroup& g) { return g.texture == tex; });
            if (it == _spriteGroups.end()) {
                _spriteGroups.push_back({tex, {}});
                // push_back may move the vector's storage, so the iterator is taken again.
                it = _spriteGroups.end() - 1;
            }
            for (const UiVertex& v : b.vertices) {
                Vec3 w = origin + right * (v.x - ox) + up * (v.y - oy);
                // Tinting each vertex here lets labels of different colours share a group.
                Color c{v.color.r * wt->color.r, v.color.g * wt->color.g, v.color.b * wt->color.b,
                        v.color.a * wt->color.a};
                it->vertices.push_back({w.x, w.y, w.z, v.u, v.v, c});
            }
        }
    }
    SpriteState state;
    state.depthTest = true;
    for (auto& g : _spriteGroups)
        Sprites(g.vertices, g.texture, _frame.viewProjection, state, &_stats.textDrawCalls);
}

void Renderer::DrawUi(World& world) {
    UiDrawList* list = _uiList ? _uiList : world.services().TryResolve<UiDrawList>();
    if (!list) return;
    Mat4 pixels = PixelProjection(_width, _height);
    // Batches are drawn in list order without merging, because overlap depends on that order and
    // each batch carries its own clip rectangle.
    for (const UiBatch& b : list->batches) {
        _uiScratch.clear();
        for (const UiVertex& v : b.vertices) _uiScratch.push_back({v.x, v.y, 0.0f, v.u, v.v, v.color});
        SpriteState s;
        s.clipX = b.clipX;
        s.clipY = b.clipY;
        s.clipW = b.clipW;
        s.clipH = b.clipH;
        Sprites(_uiScratch, FindTexture(*list, b.textureId), pixels, s, &_stats.uiDrawCalls);
    }
}

void Renderer::Render(World& world) {
    _stats = {};
    Camera* camera = Camera::Main(world);
    // The frame comes before Collect, because Walk measures depth from its camera position and
    // forward.
    BuildFrame(world, camera);
    if (camera) Collect(world, camera);

    // The brightest lights win; the rest are ignored this frame.
    std::sort(_lights.begin(), _lights.end(), [](const Light* a, const Light* b) {
        // White at intensity 2 scores 2, while pure blue at intensity 3 scores about 0.22, so the
        // white light goes first.
        return a->intensity * Luminance(a->color) > b->intensity * Luminance(b->color);
    });
    // Lights are filled in before BeginFrame, since that call hands the frame to the backend.
    _frame.lightCount = static_cast<int>(std::min<size_t>(_lights.size(), FrameConstants::kMaxLights));
    for (int i = 0; i < _frame.lightCount; ++i) {
        const Light* l = _lights[static_cast<size_t>(i)];
        _frame.lights[i].direction = l->transform().forward().Normalized();
        _frame.lights[i].color = l->color * l->intensity;
    }

    _backend->BeginFrame(_frame);
    if (camera) {
        if (camera->clear == CameraClear::Sky && _settings.sky) {
            _backend->DrawSky(*_settings.sky);
            ++_stats.skyDrawCalls;
            ++_stats.drawCalls;
        }
        _stats.meshInstances = static_cast<int>(_opaque.size() + _transparent.size());
        // Opaque meshes go first so that the blended passes after them have a finished picture to
        // blend over; transparent meshes, particles and text follow the shadows.
        DrawMeshItems(_opaque, MeshPass::Opaque, false, &_stats.meshDrawCalls);
        // Outlines share one material, so they batch per mesh: the colour travels with each instance.
        DrawMeshItems(_outlines, MeshPass::Outline, false, &_stats.outlineDrawCalls);
        if (!_shadows.empty()) {
            _backend->DrawMeshInstances(*_quad, *_shadowMaterial, _shadows, MeshPass::Transparent);
            ++_stats.shadowDrawCalls;
            ++_stats.drawCalls;
            _stats.triangles += static_cast<long long>(2 * _shadows.size());
        }
        DrawMeshItems(_transparent, MeshPass::Transparent, true, &_stats.meshDrawCalls);
        DrawParticles();
        DrawTexts(world);
    }
    // Outside the camera check, so the UI is drawn even in a world without a camera, and last, so
    // it lies over the scene.
    DrawUi(world);
    _backend->EndFrame();
}

}  // namespace zb
