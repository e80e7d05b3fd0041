#pragma once
#include <filesystem>
#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "src/core/startup/QuorrelSettings.h"

namespace zb {

/// The start-up kit's bootstrap object. It sits at the root of the bootstrap scene, survives
/// scene loads, and on creation runs the kit's start-up: first-run bookkeeping, then the daily
/// notifications. It never touches the game.
class QuorrelInternalBehaviour : public Component {
public:
    static constexpr const char* kNotAtRootError = "The Quorrel bootstrap object must sit at the root level.";
    static constexpr const char* kNoSettingsError = "Cannot find Quorrel settings file.";

    static Ref<QuorrelInternalBehaviour> instance;

    /// The settings asset (data/channel/QuorrelSettings.json under the game's data folder).
    std::filesystem::path settingsFile;
    QuorrelSettings settings;

    /// Set when creation stopped at one of its checks (the reason is logged).
    std::string startError;
    /// Set when the start-up routine ran to its end.
    bool initialized = false;

    void Awake() override;

private:
    Routine StartupRoutine();
    Routine TrackingConsentRoutine();
    Routine NotificationStartupRoutine(bool& ok);
    void Fail(const std::string& error);
};

}  // namespace zb
