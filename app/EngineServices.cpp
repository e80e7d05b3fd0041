#include "app/EngineServices.h"

#include <optional>

#include "app/MainCameraProjector.h"
#include "app/StartupCache.h"
#include "engine/assets/AssetLoader.h"
#include "engine/audio/AudioEngine.h"
#include "engine/channel/DesktopChannelBackend.h"
#include "engine/channel/DesktopNotificationBackend.h"
#include "engine/channel/FixedConnectivityProbe.h"
#include "engine/channel/LocalDateTime.h"
#include "engine/channel/LoggingAnalyticsBackend.h"
#include "engine/channel/LoggingStoreReviewBackend.h"
#include "engine/haptics/Haptics.h"
#include "engine/haptics/SdlRumbleDevice.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Platform.h"
#include "engine/pool/ObjectPool.h"
#include "engine/prefs/DurableFile.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/World.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/FontWorldTextSource.h"
#include "engine/text/Localization.h"
#include "engine/time/FrameLoop.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/IconSprites.h"
#include "engine/ui/UiSystem.h"
#include "src/core/Clock.h"
#include "src/feedback/VibrationService.h"
#include "src/save/SaveSettings.h"
#include "src/ui/DebugKeySettings.h"

namespace zb {
namespace {

std::string ReadText(const std::filesystem::path& p) {
    std::string error;
    std::optional<std::string> text = DurableFile::ReadText(p, DurableFile::kMaxDataFileBytes, error);
    if (!text) Log::Error(error);
    return text.value_or(std::string());
}

}  // namespace

EngineServices::EngineServices(World& world, FrameLoop& loop, const EngineServiceSettings& s) {
    Container& services = world.services();
    std::error_code ec;
    if (!s.dataDir.empty()) std::filesystem::create_directories(s.dataDir, ec);
    if (ec) Log::Error("cannot create the data directory " + s.dataDir.string() + ": " + ec.message());

    // The one clock of the run: it starts at --utc-now (or the system's now) and moves with the
    // unscaled frame time, so headless runs cross day boundaries reproducibly.
    _clock = std::make_unique<Clock>();
    const DateTime start = s.utcNow.value_or(Clock::SystemUtcNow());
    _clock->SetUtcOffsetSeconds(Clock::SystemUtcOffsetSeconds(start));
    _clock->SetUtcNow(start);
    _clock->Follow(&world.time().unscaledTime);
    services.Bind<Clock>(*_clock);
    // Files kept aside and statistics events are stamped with the game's time, not the system's.
    const UtcNow utcNow = [clock = _clock.get()] { return clock->UtcTimePoint(); };

    _prefs =
        std::make_unique<Prefs>(s.dataDir.empty() ? std::filesystem::path() : s.dataDir / "Preferences.json",
                                nullptr, std::chrono::seconds(1), utcNow);
    services.Bind<Prefs>(*_prefs);
    loop.AddHook(FrameLoop::Phase::EndOfFrame, [this] { _prefs->EndFrame(); });

    _input = std::make_unique<Input>();
    _input->Install(world, loop);
    if (!s.inputScript.empty()) {
        std::string error;
        if (auto script = InputScript::Load(s.inputScript, error)) {
            _script = std::make_unique<InputScript>(std::move(*script));
            _script->Install(world, loop, *_input);
        } else {
            Log::Error(error);
            _ok = false;
        }
    }

    PhysicsWorld::Install(world, loop);

    _tweens = std::make_unique<TweenManager>(world.time());
    _tweens->Install(world, loop);
    _pool = std::make_unique<ObjectPool>(world);
    _pool->Install();

    _assets = std::make_unique<AssetLoader>(s.assetsDir);
    _assets->SetLockstep(s.headless);
    _assets->Install(world, loop);

    // Text, UI, sound and haptics. The renderer finds the UI draw list and the world-text source
    // in the services when it draws.
    _fonts = std::make_unique<FontLibrary>();
    services.Bind<FontLibrary>(*_fonts);
    _worldText = std::make_unique<FontWorldTextSource>(*_fonts);
    services.Bind<IWorldTextSource>(*_worldText);
    _localization = std::make_unique<Localization>(_prefs.get());
    // A first start speaks the device's language when the game has it.
    _localization->SetDeviceLanguage(Platform::DeviceLanguage());
    // The shared table, then each feature's own terms (data/localization/<feature>.json); errors are logged.
    (void)_localization->LoadAll(s.assetsDir / "localization.json", s.assetsDir / "localization");
    services.Bind<Localization>(*_localization);
    // Icons and sounds come from the start-up cache when this build made them before; the icons
    // the game scene paints in its first frame are kept too, so they are saved after frame 2.
    _startupCache = std::make_unique<StartupCache>(s.dataDir, s.assetsDir);
    _ui = std::make_unique<UiSystem>(world, UiSystemSettings{.buildIcons = false});
    if (!_startupCache->LoadIcons(_ui->sprites())) {
        IconSprites::Build(_ui->sprites());
        loop.AddHook(FrameLoop::Phase::EndOfFrame, [this, &world, saved = false]() mutable {
            if (saved || world.time().frameCount < 2) return;
            saved = true;
            _startupCache->SaveIcons(_ui->sprites());
        });
    }
    _ui->Install(loop);
    services.Bind<UiDrawList>(_ui->drawList());
    _projector = std::make_unique<MainCameraProjector>(world, *_ui);
    services.Bind<IScreenProjector>(*_projector);
    _audio = std::make_unique<AudioEngine>(AudioSettings{.useDevice = !s.headless, .standardClips = false});
    if (!_startupCache->LoadSounds(_audio->clips())) {
        _audio->clips().AddStandardClips();
        _startupCache->SaveSounds(_audio->clips());
    }
    _audio->Install(world, loop);
    _haptics = std::make_unique<Haptics>(s.headless ? nullptr : SdlRumbleDevice::Create());
    services.Bind<Haptics>(*_haptics);
    VibrationService::Install(*_haptics, world.time());

    _saveSettings = std::make_unique<SaveSettings>();
    _saveSettings->dataDirectory = s.dataDir;
    _saveSettings->utcNow = utcNow;
    services.Bind<SaveSettings>(*_saveSettings);
    _debugKeys = std::make_unique<DebugKeySettings>();
    _debugKeys->enabled = DebugKeySettings::kBuildDefault || s.debugKeys;
    services.Bind<DebugKeySettings>(*_debugKeys);

    DesktopChannelSettings channel;
    channel.dataDir = s.dataDir;
    channel.channelTemplate = ReadText(s.assetsDir / "channel" / "channel.json");
    channel.links = ChannelLinks::Load(s.assetsDir / "channel" / "links.json");
    // Headless videos run their configured time in game frames, as in a window; tests may ask
    // for videos that end at once.
    channel.instantVideos = s.instantVideos;
    channel.quit = s.quit;
    channel.utcNow = utcNow;
    _channel = std::make_unique<DesktopChannelBackend>(std::move(channel));
    services.Bind<ChannelBackend>(*_channel);
    loop.AddHook(FrameLoop::Phase::Input, [this, &world] { _channel->Pump(world.time().unscaledTime); });

    // The desktop stands in for the phone's notification service, on the game's clock (so a pinned
    // --utc-now run sees its own notifications as pending or fired).
    _notifications = std::make_unique<DesktopNotificationBackend>(
        s.dataDir / "notifications.json", [clock = _clock.get()] {
            const DateTime n = clock->Now();
            return LocalDateTime{n.year, n.month, n.day, n.hour, n.minute, n.second};
        });
    services.Bind<NotificationBackend>(*_notifications);
    loop.AddHook(FrameLoop::Phase::EndOfFrame, [this] { _notifications->Flush(); });
    _analytics = std::make_unique<LoggingAnalyticsBackend>();
    services.Bind<AnalyticsBackend>(*_analytics);
    _connectivity = std::make_unique<FixedConnectivityProbe>(true);
    services.Bind<ConnectivityProbe>(*_connectivity);
    _storeReview = std::make_unique<LoggingStoreReviewBackend>();
    services.Bind<StoreReviewBackend>(*_storeReview);
}

EngineServices::~EngineServices() {
    Flush();
    VibrationService::Reset();
}

void EngineServices::Flush() {
    if (_prefs) _prefs->Flush();
    if (_notifications) _notifications->Flush();
}

}  // namespace zb
