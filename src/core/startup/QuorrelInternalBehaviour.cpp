/*
 * Brings the start-up kit up once, from a single surviving root object. Awake checks the object's
 * place and its settings, claims the static instance and starts StartupRoutine. That routine loads
 * the preferences, then awaits the consent and notification steps in order, and sets `initialized`
 * only if both let it reach the end.
 */
#include "src/core/startup/QuorrelInternalBehaviour.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/core/Clock.h"
#include "src/core/Quorrel.h"
#include "src/core/startup/NotificationController.h"
#include "src/core/startup/Settings.h"

namespace zb {

Ref<QuorrelInternalBehaviour> QuorrelInternalBehaviour::instance;

void QuorrelInternalBehaviour::Fail(const std::string& error) {
    startError = error;
    Log::Error(error);
}

void QuorrelInternalBehaviour::Awake() {
    if (transform().parent()) return Fail(kNotAtRootError);
    std::vector<std::string> errors;
    // An empty path counts as having no settings. The collected errors are logged before the check
    // below, so the specific reason precedes the general one.
    auto loaded = settingsFile.empty() ? std::nullopt : QuorrelSettings::Load(settingsFile, errors);
    for (auto& e : errors) Log::Error("startup: " + e);
    if (!loaded) return Fail(kNoSettingsError);
    settings = *loaded;

    // A second bootstrap object removes itself before starting the routine, so start-up does not
    // run again while the first one lives.
    if (instance && instance.get() != this) {
        scene().Destroy(gameObject());
        return;
    }
    instance = this;
    world().DontDestroyOnLoad(gameObject());
    StartRoutine(StartupRoutine());
}

Routine QuorrelInternalBehaviour::StartupRoutine() {
    if (Prefs* prefs = world().services().TryResolve<Prefs>())
        Settings::Load(*prefs, Clock::From(world().services()).Now());
    else
        Log::Warning("startup: no preference store bound; first-run bookkeeping skipped");
    co_await TrackingConsentRoutine();
    // `ok` lives in this coroutine's frame, which stays alive while the awaited step writes to it
    // through the reference.
    bool ok = true;
    co_await NotificationStartupRoutine(ok);
    // A bad push time stops the start-up here, as a thrown error would.
    if (!ok) co_return;
    Log::Info("Quorrel SDK initialised, version " + std::string(Quorrel::Version));
    initialized = true;
}

Routine QuorrelInternalBehaviour::TrackingConsentRoutine() {
    // No tracking-consent prompt on desktop or Android: the wait ends at once.
    co_return;
}

// Leaves `ok` true when there is no controller or the time is the skip tag, so start-up still
// completes; only a rejected time clears it. The lowercase copy serves the comparison alone, and
// the controller gets the text as written.
Routine QuorrelInternalBehaviour::NotificationStartupRoutine(bool& ok) {
    NotificationController* controller = NotificationController::instance(world());
    std::string time = settings.pushNotificationTime;
    std::string lower = time;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (!controller || lower == Quorrel::SkipTag) co_return;
    std::string error;
    // The time must be set before registration, because registering ends in scheduling, which uses
    // it.
    if (!controller->SetNotificationTime(time, error)) {
        Log::Error("startup: " + error);
        ok = false;
        co_return;
    }
    co_await controller->RegisterNotifications();
}

}  // namespace zb
