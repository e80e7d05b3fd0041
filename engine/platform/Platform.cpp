/*
 * Wraps SDL for the game: it turns SDL events into PlatformEvents, tracks quit and pause, and
 * finds the data directory. PollEvents translates each event, passes it to Handle for the
 * platform's own state, then appends it to the caller's list. Handle routes focus and background
 * changes through SetReason, which tells the listeners only when the combined pause state flips.
 * Mouse and touch are both reduced to one pointer, using the held button and the primary finger
 * remembered between polls.
 */
#include "engine/platform/Platform.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/log/Log.h"
#include "engine/platform/PointerMapping.h"

namespace zb {
namespace {

std::string KeyName(SDL_Keycode key) {
    // A phone's back button is the game's back key.
    if (key == SDLK_AC_BACK) return "Escape";
    const char* n = SDL_GetKeyName(key);
    return n ? n : "";
}

struct Sizes {
    Vec2 window{1, 1};
    Vec2 drawable{1, 1};
};

// Falls back to the current GL window when the id is 0 or no longer names a window. With no window
// at all, both sizes stay 1 by 1, so neither is ever zero for that reason.
Sizes SizesOf(Uint32 windowId) {
    Sizes s;
    SDL_Window* w = windowId ? SDL_GetWindowFromID(windowId) : SDL_GL_GetCurrentWindow();
    if (!w) w = SDL_GL_GetCurrentWindow();
    if (!w) return s;
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(w, &ww, &wh);
    SDL_GL_GetDrawableSize(w, &dw, &dh);
    // Without a usable drawable size, one drawable pixel is taken to be one window unit.
    if (dw <= 0 || dh <= 0) {
        dw = ww;
        dh = wh;
    }
    s.window = {static_cast<float>(ww), static_cast<float>(wh)};
    s.drawable = {static_cast<float>(dw), static_cast<float>(dh)};
    return s;
}

}  // namespace

Platform::Platform(PlatformSettings settings) : _settings(std::move(settings)), _url(_settings.url) {}

Platform::~Platform() {
    if (_eventsStarted) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

const std::string& Platform::dataDirectory() {
    if (_dataDirResolved) return _dataDir;
    // Set before the work starts, so a failure is kept as well: later calls return the empty path
    // without trying or logging again.
    _dataDirResolved = true;
    std::string dir = _settings.dataDirectory;
    if (dir.empty()) {
        if (char* pref = SDL_GetPrefPath(_settings.organization.c_str(), _settings.application.c_str())) {
            dir = pref;
            SDL_free(pref);
        } else if (const char* home = std::getenv("HOME")) {
            dir = std::string(home) + "/.local/share/" + _settings.application;
        }
    }
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    if (dir.empty()) {
        Log::Error("platform: no persistent data directory available");
        return _dataDir;
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir)) {
        Log::Error("platform: cannot create data directory " + dir + ": " + ec.message());
        return _dataDir;
    }
    // Stored only once the directory is known to exist, so a non-empty result was a real directory
    // at that time.
    _dataDir = dir;
    return _dataDir;
}

std::string Platform::DeviceLanguage() {
    std::string language;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // The text is copied out before the list is freed, as it belongs to SDL's allocation.
        if (locales[0].language) language = locales[0].language;
        SDL_free(locales);
    }
    return language;
}

bool Platform::OpenUrl(const std::string& url) const {
    return _url.Open(url);
}

bool Platform::paused() const {
    return _background || (_settings.pauseOnFocusLoss && _unfocused);
}

// `reason` refers to one of the flags paused() reads, so the old state must be taken before the
// assignment. If lost focus has already paused the game, minimising it then calls no listener, and
// the game resumes only when both reasons are gone.
void Platform::SetReason(bool& reason, bool value) {
    bool before = paused();
    reason = value;
    bool after = paused();
    if (before != after)
        for (auto& l : _pauseListeners) l(after);
}

void Platform::Handle(const PlatformEvent& e) {
    using T = PlatformEvent::Type;
    switch (e.type) {
        case T::Quit:
            _quit = true;
            break;
        case T::FocusLost:
            SetReason(_unfocused, true);
            break;
        case T::FocusGained:
            SetReason(_unfocused, false);
            break;
        case T::EnterBackground:
            SetReason(_background, true);
            break;
        case T::EnterForeground:
            SetReason(_background, false);
            break;
        default:
            break;
    }
}

void Platform::PollEvents(std::vector<PlatformEvent>& out) {
    if (!_eventsStarted) {
        // On failure `_eventsStarted` stays false, so the next poll tries again and the destructor
        // does not quit a subsystem that was never started.
        if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
            Log::Error(std::string("platform: SDL events unavailable: ") + SDL_GetError());
            return;
        }
        _eventsStarted = true;
    }
    using T = PlatformEvent::Type;
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        PlatformEvent pe;
        bool emit = true;
        switch (ev.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING:
                pe.type = T::Quit;
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                pe.type = T::EnterBackground;
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                pe.type = T::EnterForeground;
                break;
            case SDL_WINDOWEVENT:
                switch (ev.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        pe.type = T::FocusLost;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        pe.type = T::FocusGained;
                        break;
                    // Minimising a desktop window counts as going to the background, so it pauses
                    // even when pauseOnFocusLoss is off.
                    case SDL_WINDOWEVENT_MINIMIZED:
                        pe.type = T::EnterBackground;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        pe.type = T::EnterForeground;
                        break;
                    case SDL_WINDOWEVENT_CLOSE:
                        pe.type = T::Quit;
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        pe.type = T::Resized;
                        // Sent in drawable pixels, the same unit as the safe-area insets that go
                        // with it.
                        pe.size = SizesOf(ev.window.windowID).drawable;
                        pe.safeArea = safeArea();
                        break;
                    default:
                        emit = false;
                        break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                // Touches arrive as finger events too; skip SDL's mouse copies of them.
                if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) {
                    emit = false;
                    break;
                }
                Sizes s = SizesOf(ev.button.windowID);
                pe.type = ev.type == SDL_MOUSEBUTTONDOWN ? T::PointerDown : T::PointerUp;
                // Remembered across polls so that motion counts only during a left-button drag;
                // plain hovering emits nothing.
                _mouseHeld = ev.type == SDL_MOUSEBUTTONDOWN;
                pe.position = PointerMapping::FromWindowPoint(
                    {static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)}, s.window, s.drawable);
                break;
            }
            case SDL_MOUSEMOTION: {
                if (ev.motion.which == SDL_TOUCH_MOUSEID || !_mouseHeld) {
                    emit = false;
                    break;
                }
                Sizes s = SizesOf(ev.motion.windowID);
                pe.type = T::PointerMove;
                pe.position = PointerMapping::FromWindowPoint(
                    {static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y)}, s.window, s.drawable);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // One finger plays the game: the first one down until it lifts.
                auto finger = static_cast<long long>(ev.tfinger.fingerId);
                // -1 means no finger is down. If finger 3 lands and then finger 5, all of 5's
                // events are dropped. When 3 lifts, 5 does not take over: it has to lift and land
                // again.
                if (ev.type == SDL_FINGERDOWN) {
                    if (_primaryFinger >= 0) {
                        emit = false;
                        break;
                    }
                    _primaryFinger = finger;
                    pe.type = T::PointerDown;
                } else if (finger != _primaryFinger) {
                    emit = false;
                    break;
                } else if (ev.type == SDL_FINGERUP) {
                    _primaryFinger = -1;
                    pe.type = T::PointerUp;
                } else {
                    pe.type = T::PointerMove;
                }
                Sizes s = SizesOf(ev.tfinger.windowID);
                // Touch positions arrive as fractions of the window, so the drawable size is
                // enough; mouse positions are in window units and need both sizes.
                pe.position = PointerMapping::FromNormalizedTouch({ev.tfinger.x, ev.tfinger.y}, s.drawable);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // A held key gives one KeyDown, not a stream of repeats.
                if (ev.key.repeat) {
                    emit = false;
                    break;
                }
                pe.type = ev.type == SDL_KEYDOWN ? T::KeyDown : T::KeyUp;
                pe.key = KeyName(ev.key.keysym.sym);
                break;
            default:
                emit = false;
                break;
        }
        if (!emit) continue;
        // Runs before the push because the push moves `pe` away. Pause listeners are therefore
        // called inside PollEvents, before the caller sees the event.
        Handle(pe);
        out.push_back(std::move(pe));
    }
}

}  // namespace zb
