#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Insets.h"
#include "engine/platform/PlatformEvent.h"
#include "engine/platform/UrlOpener.h"

namespace zb {

/// Platform options.
struct PlatformSettings {
    std::string organization = "Zipbrawl";  ///< names the SDL pref path
    std::string application = "Zipbrawl";
    /// Persistent data directory override (--data-dir); empty: SDL's pref path.
    std::string dataDirectory;
    /// Desktop windows pause when they lose focus (a phone pauses when sent to the background).
    bool pauseOnFocusLoss = true;
    /// Safe-area insets in drawable pixels. A desktop window has none; set them to see how the
    /// game fits a phone with a notch.
    Insets safeArea{};
    UrlOpenerSettings url;
};

/// The host system as the game sees it: the persistent data directory, opening web addresses,
/// the quit request and the paused state (background or lost focus), fed by window events.
class Platform {
public:
    explicit Platform(PlatformSettings settings = {});
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    /// Where a player's run writes its files, created when missing: the override if given, else
    /// SDL's pref path. Empty (logged) when no directory can be made.
    const std::string& dataDirectory();

    /// The drawable's safe area (see PlatformSettings::safeArea); sent with every resize.
    Insets safeArea() const { return _settings.safeArea; }

    /// The user's preferred language as the system reports it ("zh_CN", "en"); empty when unknown.
    static std::string DeviceLanguage();

    /// Opens an http(s) address in the browser (see UrlOpener).
    bool OpenUrl(const std::string& url) const;

    void RequestQuit() { _quit = true; }
    bool quitRequested() const { return _quit; }

    /// True while the app is in the background, or unfocused when pauseOnFocusLoss.
    bool paused() const;
    /// Called with the new state each time paused() changes (flush preferences on pause).
    void AddPauseListener(std::function<void(bool paused)> listener) {
        _pauseListeners.push_back(std::move(listener));
    }

    /// Applies an event's effect on the platform's own state (quit, pause, resume).
    void Handle(const PlatformEvent& event);

    /// Appends SDL's pending events to `out` in the game's terms and handles each. Starts SDL's
    /// event subsystem on first use.
    void PollEvents(std::vector<PlatformEvent>& out);

private:
    void SetReason(bool& reason, bool value);

    PlatformSettings _settings;
    UrlOpener _url;
    std::string _dataDir;
    bool _dataDirResolved = false;
    bool _quit = false;
    bool _unfocused = false;
    bool _background = false;
    bool _eventsStarted = false;
    long long _primaryFinger = -1;
    bool _mouseHeld = false;
    std::vector<std::function<void(bool)>> _pauseListeners;
};

}  // namespace zb
