#pragma once
#include <memory>
#include <string>

namespace zb {

/// Window options. Sizes are in window points; the drawable may have more pixels on high-DPI
/// screens.
struct WindowSettings {
    std::string title = "Zipbrawl";
    int width = 540;
    int height = 960;
    bool resizable = true;
    bool highDpi = true;
    bool vsync = true;
    int msaaSamples = 4;  ///< 0 or 1: none; falls back to none when the driver refuses
    /// Refuse to open when SDL found no display and fell back to a driver that shows nothing
    /// (offscreen, dummy) on its own; SDL_VIDEODRIVER naming that driver still opens it.
    bool requireDisplay = false;
};

/// An SDL window with a current OpenGL ES 3.0 context. Under SDL_VIDEODRIVER=offscreen there is
/// no display: the context draws into an EGL surface that screenshots read back.
class Window {
public:
    /// True when `driver` shows nothing to anyone (offscreen, dummy) and `requested` (the value of
    /// SDL_VIDEODRIVER, or null; it may list several) did not ask for it.
    static bool FellBackToNoDisplay(const std::string& driver, const char* requested);
    /// Initialises SDL video if needed and opens the window; nullptr with `error` set on failure.
    static std::unique_ptr<Window> Create(const WindowSettings& settings, std::string* error = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Pixels of the GL drawable (what the renderer's viewport should be).
    int drawableWidth() const;
    int drawableHeight() const;
    /// Window size in points (mouse coordinates are in these).
    int width() const;
    int height() const;
    /// SDL's id for events.
    unsigned id() const;
    /// The video driver in use ("x11", "wayland", "offscreen", …).
    std::string videoDriver() const;
    bool offscreen() const;

    void SetTitle(const std::string& title);
    /// Presents the frame drawn since the last call.
    void SwapBuffers();

private:
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

}  // namespace zb
