/*
 * Opens an SDL window with an OpenGL ES 3.0 context and answers queries about it. Create starts
 * SDL video, optionally refuses a driver that shows nothing, loads the GL library, and then tries
 * window and context together, with multisampling and then without. The resulting handles live in
 * Impl, which every other member function that touches the window goes through.
 */
#include "engine/platform/Window.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>

#include "engine/log/Log.h"

namespace zb {

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // Either handle may be null when creation stopped halfway. The context goes first, while the
    // window it was made for still exists.
    ~Impl() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
    }
};

Window::Window(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
Window::~Window() = default;

// Tells a driver that was asked for from one SDL chose by itself. With driver "offscreen" and
// requested "x11,offscreen", the first entry differs in length, the second matches, and the result
// is false; with requested null nothing matches and it is true.
bool Window::FellBackToNoDisplay(const std::string& driver, const char* requested) {
    if (driver != "offscreen" && driver != "dummy") return false;
    // SDL_VIDEODRIVER may list several drivers, comma-separated.
    for (const char* p = requested; p && *p;) {
        const char* end = std::strchr(p, ',');
        const size_t n = end ? size_t(end - p) : std::strlen(p);
        // Comparing lengths first stops a mere prefix from matching; the comparison ignores case.
        if (n == driver.size() && SDL_strncasecmp(p, driver.c_str(), n) == 0) return false;
        p = end ? end + 1 : nullptr;
    }
    return true;
}

std::unique_ptr<Window> Window::Create(const WindowSettings& s, std::string* error) {
    // Appends SDL's last error, so it suits only failures that SDL itself reported; the display
    // check below writes its own text.
    auto fail = [&](const std::string& what) -> std::unique_ptr<Window> {
        if (error) *error = what + ": " + SDL_GetError();
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("SDL video init failed");
    if (s.requireDisplay) {
        const char* driver = SDL_GetCurrentVideoDriver();
        if (FellBackToNoDisplay(driver ? driver : "", std::getenv("SDL_VIDEODRIVER"))) {
            if (error)
                *error =
                    std::string("no display (SDL fell back to its ") + (driver ? driver : "") + " driver)";
            // Undoes the SDL_InitSubSystem above, since SDL counts initialisations.
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            return nullptr;
        }
    }
    // Video and the GL driver stay loaded for the rest of the process once opened: drivers leak
    // what they allocated when unloaded, and reloading them for the next window is slow.
    static const bool driverPinned = SDL_GL_LoadLibrary(nullptr) == 0;
    if (!driverPinned) return fail("cannot load the GL library");
    auto impl = std::make_unique<Impl>();

    Uint32 flags = SDL_WINDOW_OPENGL;
    if (s.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (s.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;

    // Multisampling first; some drivers (and the offscreen EGL path) refuse it, then go without.
    for (int samples : {s.msaaSamples, 0}) {
        // GL attributes are global in SDL and are read when the window is created, so each attempt
        // starts from defaults and sets them before SDL_CreateWindow.
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 1 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 1 ? samples : 0);
        impl->window = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        s.width, s.height, flags);
        if (impl->window) impl->context = SDL_GL_CreateContext(impl->window);
        if (impl->context) break;
        if (impl->window) SDL_DestroyWindow(impl->window);
        impl->window = nullptr;
        if (samples <= 1) break;
    }
    if (!impl->window) return fail("cannot open a window");
    if (!impl->context) return fail("cannot create an OpenGL ES 3 context");
    SDL_GL_MakeCurrent(impl->window, impl->context);
    // The swap interval applies to the current context, hence the order. A refusal is only logged,
    // since the window works without vsync.
    if (SDL_GL_SetSwapInterval(s.vsync ? 1 : 0) != 0 && s.vsync)
        Log::Info(std::string("window: no vsync (") + SDL_GetError() + ")");
    return std::unique_ptr<Window>(new Window(std::move(impl)));
}

int Window::drawableWidth() const {
    int w = 0, h = 0;
    // Asked from SDL on each call, so the value follows resizes and moves between screens.
    SDL_GL_GetDrawableSize(_impl->window, &w, &h);
    return w;
}

int Window::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_impl->window, &w, &h);
    return h;
}

int Window::width() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(_impl->window, &w, &h);
    return w;
}

int Window::height() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(_impl->window, &w, &h);
    return h;
}

unsigned Window::id() const {
    return SDL_GetWindowID(_impl->window);
}

std::string Window::videoDriver() const {
    const char* d = SDL_GetCurrentVideoDriver();
    return d ? d : "";
}

bool Window::offscreen() const {
    return videoDriver() == "offscreen";
}

void Window::SetTitle(const std::string& title) {
    SDL_SetWindowTitle(_impl->window, title.c_str());
}

void Window::SwapBuffers() {
    SDL_GL_SwapWindow(_impl->window);
}

}  // namespace zb
