// Render cost of a full stage: 13 fighters of 12 primitives, 50 coins, scenery, blob shadows;
// and of the shipped environments: building one as a level load does (textures painted, still
// scenery merged) and drawing it from the level's start. GL runs use SDL's offscreen driver
// (llvmpipe here); without a context they fall back to the null backend so the CPU side is still
// measured.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/AssetLoader.h"
#include "engine/camera/Camera.h"
#include "engine/render/Light.h"
#include "engine/scene/Scene.h"
#include "src/gameplay/world/EnvironmentBuilder.h"
#include "src/gameplay/world/EnvironmentPalette.h"
#include "src/gameplay/world/EnvironmentTemplateParser.h"

#include "engine/platform/Window.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "tests/engine/render/RenderStageFixture.h"

namespace zb {
namespace {

struct GlContext {
    std::unique_ptr<Window> window;
    std::string error;
    GlContext() {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
        WindowSettings s;
        s.vsync = false;
        s.msaaSamples = 0;
        window = Window::Create(s, &error);
    }
};

GlContext& Gl() {
    static GlContext ctx;
    return ctx;
}

void Report(benchmark::State& state, const Renderer& r) {
    const RenderStats& s = r.lastFrameStats();
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["instances"] = s.meshInstances;
    state.counters["triangles"] = static_cast<double>(s.triangles);
}

// CPU cost of walking the scene, batching and handing the batches to a backend that draws nothing.
void BM_RenderStageNullBackend(benchmark::State& state) {
    World world;
    test::BuildRenderStage(world.CreateScene("Stage"));
    Renderer renderer(std::make_unique<NullRenderBackend>());
    for (auto _ : state) renderer.Render(world);
    Report(state, renderer);
}
BENCHMARK(BM_RenderStageNullBackend)->Unit(benchmark::kMicrosecond);

// The same frame through GL ES 3: with state.range(0) == 1 the frame is also presented, which
// makes the software rasteriser finish it (the whole frame's cost on this machine).
void BM_RenderStageGl(benchmark::State& state) {
    GlContext& gl = Gl();
    std::unique_ptr<IRenderBackend> backend;
    std::string why = gl.error;
    if (gl.window) backend = GlRenderBackend::Create(&why);
    bool onGl = backend != nullptr;
    if (!onGl) backend = std::make_unique<NullRenderBackend>();
    World world;
    test::BuildRenderStage(world.CreateScene("Stage"));
    Renderer renderer(std::move(backend));
    if (onGl) renderer.SetViewportSize(gl.window->drawableWidth(), gl.window->drawableHeight());
    const bool present = state.range(0) == 1;
    for (auto _ : state) {
        renderer.Render(world);
        if (onGl && present) gl.window->SwapBuffers();
    }
    Report(state, renderer);
    state.SetLabel(onGl ? (present ? "gles3, presented" : "gles3, submit only") : "null backend: " + why);
}
BENCHMARK(BM_RenderStageGl)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

constexpr const char* kEnvironments[] = {"City", "Islands", "Ice"};

std::filesystem::path Assets() {
    const char* env = std::getenv("ZB_ASSETS");
    return env && *env ? env : "data";
}

/// Builds a shipped environment under a new root of `scene`; false (with the reason) if the data is missing.
bool BuildEnvironment(Scene& scene, const EnvironmentPalette& palette, int index, std::string* why) {
    AssetLoader assets(Assets());
    const AssetText file = assets.Load({std::string("environments/") + kEnvironments[index] + ".json"});
    if (!file.ok) return *why = file.error, false;
    auto env = EnvironmentTemplateParser::Parse(file.text, file.ref.path, &palette);
    if (!env.ok()) return *why = env.error, false;
    EnvironmentBuilder::Build(scene.CreateGameObject(kEnvironments[index]), *env.value, &palette);
    return true;
}

LoadResult<EnvironmentPalette> ShippedPalette() {
    return EnvironmentPalette::LoadFile(Assets() / "environments/lists/palette.json");
}

// An environment's share of a level load: its file parsed, its textures painted (a fresh palette
// each time, as on the first load of a run) and its still scenery merged.
void BM_BuildEnvironment(benchmark::State& state) {
    std::string why;
    std::unique_ptr<World> world;
    for (auto _ : state) {
        state.PauseTiming();
        world = std::make_unique<World>();  // the last one goes while the clock is stopped
        Scene& scene = world->CreateScene("Environment");
        auto palette = ShippedPalette();
        state.ResumeTiming();
        if (!palette.ok() ||
            !BuildEnvironment(scene, *palette.value, static_cast<int>(state.range(0)), &why)) {
            state.SkipWithError((palette.ok() ? why : palette.error).c_str());
            return;
        }
    }
    state.SetLabel(kEnvironments[state.range(0)]);
}
BENCHMARK(BM_BuildEnvironment)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// An environment drawn from where level 1's camera stands, through GL when there is a context.
void BM_RenderEnvironment(benchmark::State& state) {
    auto palette = ShippedPalette();
    World world;
    Scene& scene = world.CreateScene("Environment");
    std::string why;
    if (!palette.ok() || !BuildEnvironment(scene, *palette.value, static_cast<int>(state.range(0)), &why)) {
        state.SkipWithError((palette.ok() ? why : palette.error).c_str());
        return;
    }
    GameObject& cam = scene.CreateGameObject("Main Camera");
    cam.tag = "MainCamera";
    cam.AddComponent<Camera>();
    cam.transform().localPosition = {0, 7.5f, -13};
    cam.transform().LookAt({0, 1.5f, 3});
    GameObject& sun = scene.CreateGameObject("Sun");
    sun.transform().SetLocalEulerAngles({50, 30, 0});
    sun.AddComponent<Light>();

    GlContext& gl = Gl();
    std::unique_ptr<IRenderBackend> backend;
    why = gl.error;
    if (gl.window) backend = GlRenderBackend::Create(&why);
    const bool onGl = backend != nullptr;
    if (!onGl) backend = std::make_unique<NullRenderBackend>();
    Renderer renderer(std::move(backend));
    if (onGl) renderer.SetViewportSize(gl.window->drawableWidth(), gl.window->drawableHeight());
    for (auto _ : state) {
        renderer.Render(world);
        if (onGl) gl.window->SwapBuffers();
    }
    Report(state, renderer);
    state.SetLabel(std::string(kEnvironments[state.range(0)]) +
                   (onGl ? ", gles3, presented" : ", null backend: " + why));
}
BENCHMARK(BM_RenderEnvironment)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zb
