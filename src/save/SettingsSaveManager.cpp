/*
 * Holds the settings record in memory and writes it out after each change. Inject picks the save
 * location, Awake builds the serializer from it and loads the record, and from then on the toggles
 * and Reset change the record and save it on the caller's thread.
 */
#include "src/save/SettingsSaveManager.h"

#include "engine/inject/Container.h"
#include "src/save/SerializationManager.h"

namespace zb {

SettingsSaveManager::SettingsSaveManager() = default;
SettingsSaveManager::SettingsSaveManager(SaveSettings settings) : _settings(std::move(settings)) {}

SettingsSaveManager::~SettingsSaveManager() = default;

void SettingsSaveManager::Inject(const Container& container) {
    // Settings given to the constructor win over those bound in the container.
    if (!_settings)
        if (const SaveSettings* s = container.TryResolve<SaveSettings>()) _settings = *s;
}

void SettingsSaveManager::Awake() {
    // With neither source the default has an empty data directory, so the settings live in memory
    // only.
    SaveSettings s = _settings.value_or(SaveSettings{});
    // Settings change a few times a session at most; writing them directly keeps no thread around.
    s.writeInBackground = false;
    _serialization = std::make_unique<SerializationManager>(s);
    _data = _serialization->LoadSettingsData();
}

void SettingsSaveManager::OnDestroy() {
    Flush();
}

bool SettingsSaveManager::Flush() {
    return _serialization ? _serialization->Flush() : true;
}

void SettingsSaveManager::ToggleSound() {
    _data.SoundEnabled = !_data.SoundEnabled;
    SaveSettingsData();
}

void SettingsSaveManager::ToggleMusic() {
    _data.MusicEnabled = !_data.MusicEnabled;
    SaveSettingsData();
}

void SettingsSaveManager::ToggleVibrations() {
    _data.VibrationsEnabled = !_data.VibrationsEnabled;
    SaveSettingsData();
}

void SettingsSaveManager::SaveSettingsData() {
    // Before Awake there is no serializer, so a change is not written, and the load in Awake then
    // replaces it.
    if (_serialization) _serialization->SaveSettingsData(_data);
}

void SettingsSaveManager::Reset() {
    // The zb:: is needed because the member function SettingsSaveData hides the type of the same
    // name here.
    _data = zb::SettingsSaveData{};
    SaveSettingsData();
}

}  // namespace zb
