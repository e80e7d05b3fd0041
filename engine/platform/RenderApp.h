#pragma once
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/camera/CameraBrain.h"
#include "engine/platform/FrameLimiter.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlatformEvent.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"

namespace zb {

class World;
class FrameLoop;

/// Options of a windowed (or offscreen) run.
struct RenderAppSettings {
    WindowSettings window;
    PlatformSettings platform;
    CameraBrainSettings brain;
    /// Frame cap used when the world's Time::targetFrameRate is not set (≤ 0).
    int frameRate = 60;
};

/// A window with the GL renderer and the camera brain installed in a world's frame loop: what
/// the desktop game and `--screenshot` runs need. Typical loop (an installed Input clears its
/// edges at the end of each frame):
///   while (app->running()) { InputFeeder::Feed(input, app->PumpEvents()); if (!app->paused())
///   loop.Step(dt); app->Present(); dt = app->WaitForNextFrame(); }
class RenderApp {
public:
    /// Opens the window (SDL_VIDEODRIVER=offscreen: no display needed), creates the GL ES 3
    /// backend and installs renderer and brain. nullptr with `error` set when no GL ES 3 context
    /// can be had.
    static std::unique_ptr<RenderApp> Create(World& world, FrameLoop& loop, RenderAppSettings settings = {},
                                             std::string* error = nullptr);
    ~RenderApp();
    RenderApp(const RenderApp&) = delete;
    RenderApp& operator=(const RenderApp&) = delete;

    /// Drains window events: resizes go to the renderer, quit and pause to the platform. The
    /// events (for the input state) stay valid until the next call.
    std::span<const PlatformEvent> PumpEvents();
    bool running() const { return !_platform.quitRequested(); }
    bool paused() const { return _platform.paused(); }

    /// Presents the frame the loop just rendered.
    void Present() { _window->SwapBuffers(); }
    /// Sleeps to the frame cap; returns the real seconds since the previous call.
    float WaitForNextFrame();
    /// Writes the frame just rendered (call before Present) as a PNG.
    [[nodiscard]] bool WriteScreenshot(const std::string& path) const;
    /// Runs `frames` frames of 1/60 s (no frame cap), writes the last one to `path` and presents
    /// it. False (logged) when the PNG cannot be written.
    [[nodiscard]] bool RunAndCapture(int frames, const std::string& path);

    Window& window() { return *_window; }
    Platform& platform() { return _platform; }
    Renderer& renderer() { return *_renderer; }
    CameraBrain& brain() { return _brain; }

private:
    RenderApp(World& world, FrameLoop& loop, RenderAppSettings settings);

    World& _world;
    FrameLoop& _loop;
    RenderAppSettings _settings;
    Platform _platform;
    std::unique_ptr<Window> _window;
    std::unique_ptr<Renderer> _renderer;  // after the window: its GL objects go first
    CameraBrain _brain;
    FrameLimiter _limiter;
    std::vector<PlatformEvent> _events;
    bool _firstPump = true;
};

}  // namespace zb
