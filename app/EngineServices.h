#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "src/core/DateTime.h"

namespace zb {

class World;
class FrameLoop;
class Prefs;
class Input;
class InputScript;
class TweenManager;
class ObjectPool;
class AssetLoader;
class DesktopChannelBackend;
class DesktopNotificationBackend;
class LoggingAnalyticsBackend;
class FixedConnectivityProbe;
class LoggingStoreReviewBackend;
struct SaveSettings;
struct DebugKeySettings;
class FontLibrary;
class FontWorldTextSource;
class MainCameraProjector;
class UiSystem;
class AudioEngine;
class Haptics;
class Localization;
class StartupCache;
class Clock;

/// Where a run reads and writes.
struct EngineServiceSettings {
    std::filesystem::path dataDir;      ///< persistent data directory (created if missing)
    std::filesystem::path assetsDir;    ///< the game's data/
    std::filesystem::path inputScript;  ///< optional timed input
    bool headless = false;              ///< lockstep loads
    bool instantVideos = false;         ///< rewarded videos end on the next frame
    bool debugKeys = false;             ///< the developer keys even in a release build
    std::optional<DateTime> utcNow;     ///< the game clock's start (--utc-now); empty: the system's
    std::function<void()> quit;         ///< the channel's quit (the exit panel's confirm)
};

/// The engine facilities of one run, owned here and bound in the world's services (in the order
/// the game's installers expect them).
class EngineServices {
public:
    EngineServices(World& world, FrameLoop& loop, const EngineServiceSettings& settings);
    ~EngineServices();

    /// False when the input script could not be read (the error is logged).
    bool ok() const { return _ok; }
    Prefs& prefs() { return *_prefs; }
    Input& input() { return *_input; }
    UiSystem& ui() { return *_ui; }
    AudioEngine& audio() { return *_audio; }
    /// Writes what is still pending (pause, quit).
    void Flush();

private:
    bool _ok = true;
    // First, so it outlives the services that stamp with it.
    std::unique_ptr<Clock> _clock;
    std::unique_ptr<Prefs> _prefs;
    std::unique_ptr<Input> _input;
    std::unique_ptr<InputScript> _script;
    std::unique_ptr<TweenManager> _tweens;
    std::unique_ptr<ObjectPool> _pool;
    std::unique_ptr<AssetLoader> _assets;
    std::unique_ptr<SaveSettings> _saveSettings;
    std::unique_ptr<DebugKeySettings> _debugKeys;
    std::unique_ptr<FontLibrary> _fonts;
    std::unique_ptr<FontWorldTextSource> _worldText;
    std::unique_ptr<StartupCache> _startupCache;
    std::unique_ptr<UiSystem> _ui;
    std::unique_ptr<MainCameraProjector> _projector;
    std::unique_ptr<AudioEngine> _audio;
    std::unique_ptr<Haptics> _haptics;
    std::unique_ptr<Localization> _localization;
    std::unique_ptr<DesktopChannelBackend> _channel;
    std::unique_ptr<DesktopNotificationBackend> _notifications;
    std::unique_ptr<LoggingAnalyticsBackend> _analytics;
    std::unique_ptr<FixedConnectivityProbe> _connectivity;
    std::unique_ptr<LoggingStoreReviewBackend> _storeReview;
};

}  // namespace zb
