#pragma once
#include <memory>
#include <optional>

#include "engine/scene/Component.h"
#include "src/save/SaveSettings.h"
#include "src/save/SettingsSaveData.h"

namespace zb {

class SerializationManager;

/// Owns the settings record (Settings.json). Project scope.
class SettingsSaveManager : public Component {
public:
    /// Settings may also come from a SaveSettings bound in the container.
    SettingsSaveManager();
    explicit SettingsSaveManager(SaveSettings settings);
    ~SettingsSaveManager() override;

    void Inject(const Container& container) override;
    /// Loads Settings.json.
    void Awake() override;
    void OnDestroy() override;

    const zb::SettingsSaveData& SettingsSaveData() const { return _data; }

    void ToggleSound();
    void ToggleMusic();
    void ToggleVibrations();
    void SaveSettingsData();
    /// Back to the defaults, written.
    void Reset();
    bool Flush();

private:
    std::optional<SaveSettings> _settings;
    std::unique_ptr<SerializationManager> _serialization;
    zb::SettingsSaveData _data;
};

}  // namespace zb
