// Render cost of a full stage: 13 fighters of 12 primitives, 50 coins, scenery, blob shadows.
// GL runs use SDL's offscreen driver (llvmpipe here); without a context they fall back to the
// null backend so the CPU side is still measured.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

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
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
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

}  // namespace
}  // namespace zb
