/*
 * Ties a window, its GL renderer and the camera brain to a world and its frame loop. Create opens
 * the window first because the GL backend needs a current context, then installs brain and
 * renderer into the loop. Each frame, PumpEvents fills the shared event list and passes new sizes
 * to the renderer, the loop steps, and Present swaps the buffers.
 */
#include "engine/platform/RenderApp.h"

#include "engine/log/Log.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/World.h"
#include "engine/time/FrameLoop.h"

namespace zb {

// The platform and brain read from _settings, not from the parameter, which has been moved from by
// then; _settings must therefore stay declared before both.
RenderApp::RenderApp(World& world, FrameLoop& loop, RenderAppSettings settings)
    : _world(world),
      _loop(loop),
      _settings(std::move(settings)),
      _platform(_settings.platform),
      _brain(_settings.brain) {}

RenderApp::~RenderApp() {
    // The renderer's GL objects can only be released while the window's context still exists.
    _renderer.reset();
    _window.reset();
}

std::unique_ptr<RenderApp> RenderApp::Create(World& world, FrameLoop& loop, RenderAppSettings settings,
                                             std::string* error) {
    std::unique_ptr<RenderApp> app(new RenderApp(world, loop, std::move(settings)));
    app->_window = Window::Create(app->_settings.window, error);
    if (!app->_window) return nullptr;
    std::string why;
    auto backend = GlRenderBackend::Create(&why);
    if (!backend) {
        if (error) *error = "GL backend: " + why;
        return nullptr;
    }
    Log::Info("render: " + backend->rendererName() + " on " + app->_window->videoDriver());
    app->_renderer = std::make_unique<Renderer>(std::move(backend));
    app->_renderer->SetViewportSize(app->_window->drawableWidth(), app->_window->drawableHeight());
    app->_brain.Install(world, loop);
    app->_renderer->Install(world, loop);
    world.services().Bind<Platform>(app->_platform);
    // The first pump reports the starting size so input knows the screen before any resize.
    PlatformEvent size;
    size.type = PlatformEvent::Type::Resized;
    size.size = {static_cast<float>(app->_window->drawableWidth()),
                 static_cast<float>(app->_window->drawableHeight())};
    size.safeArea = app->_platform.safeArea();
    app->_events.push_back(size);
    return app;
}

std::span<const PlatformEvent> RenderApp::PumpEvents() {
    // The starting size queued by Create survives the first pump.
    if (!_firstPump) _events.clear();
    _firstPump = false;
    _platform.PollEvents(_events);
    for (const PlatformEvent& e : _events)
        if (e.type == PlatformEvent::Type::Resized)
            _renderer->SetViewportSize(static_cast<int>(e.size.x), static_cast<int>(e.size.y));
    return _events;
}

float RenderApp::WaitForNextFrame() {
    // The world's rate is read on every call, so a change during play takes effect at the next
    // wait.
    int fps = _world.time().targetFrameRate > 0 ? _world.time().targetFrameRate : _settings.frameRate;
    return _limiter.WaitForNextFrame(fps);
}

bool RenderApp::WriteScreenshot(const std::string& path) const {
    const RenderStats& s = _renderer->lastFrameStats();
    // The draw calls of the frame in the picture, so a look can be judged against the budget.
    Log::Info("screenshot " + path + ": " + std::to_string(s.drawCalls) + " draw calls (sky " +
              std::to_string(s.skyDrawCalls) + ", meshes " + std::to_string(s.meshDrawCalls) + ", ui " +
              std::to_string(s.uiDrawCalls) + "), " + std::to_string(s.meshInstances) + " mesh renderers, " +
              std::to_string(s.triangles) + " triangles");
    return zb::WriteScreenshot(path);
}

bool RenderApp::RunAndCapture(int frames, const std::string& path) {
    // At least one frame has to run, or there would be no picture to write.
    if (frames < 1) frames = 1;
    for (int i = 0; i < frames; ++i) {
        PumpEvents();
        _loop.Step(1.0f / 60.0f);
        // The last frame is left unpresented, because the back buffer's contents are undefined
        // after a swap and the screenshot must come before it.
        if (i + 1 < frames) Present();
    }
    bool ok = WriteScreenshot(path);
    Present();
    return ok;
}

}  // namespace zb
