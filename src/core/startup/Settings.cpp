/*
 * Keeps two switches in static memory and mirrors them to the preference store that Load
 * remembers. Before Load, or after Reset, the setters change memory only.
 */
#include "src/core/startup/Settings.h"

#include "engine/prefs/Prefs.h"

namespace zb {

void Settings::SetVibrationIsActive(bool on) {
    _vibration = on;
    if (_prefs) _prefs->SetInt(VIBRO_KEY, on ? 1 : 0);
}

void Settings::SetSoundIsActive(bool on) {
    _sound = on;
    if (_prefs) _prefs->SetInt(SOUND_KEY, on ? 1 : 0);
}

void Settings::Load(Prefs& prefs, const DateTime& now) {
    isLoad = true;
    _prefs = &prefs;
    // Both keys are needed to count as a later run. With "vibro" stored as 0 and "sound" absent,
    // both switches go back to 1 and IsFirstRun becomes true.
    if (prefs.HasKey(VIBRO_KEY) && prefs.HasKey(SOUND_KEY)) {
        _vibration = prefs.GetInt(VIBRO_KEY) != 0;
        _sound = prefs.GetInt(SOUND_KEY) != 0;
        return;
    }
    _vibration = true;
    _sound = true;
    IsFirstRun = true;
    prefs.SetInt(VIBRO_KEY, 1);
    prefs.SetInt(SOUND_KEY, 1);
    // Only ever the first run's date: losing one switch must not move it.
    if (!prefs.HasKey(START_GAME_STAMP)) prefs.SetString(START_GAME_STAMP, now.ToInvariantString());
}

DateTime Settings::GetStartGameDate(const Prefs& prefs) {
    if (!prefs.HasKey(START_GAME_STAMP)) return DateTime{};
    return DateTime::ParseInvariant(prefs.GetString(START_GAME_STAMP)).value_or(DateTime{});
}

// Clears memory only; what is stored in the preferences stays.
void Settings::Reset() {
    _vibration = true;
    _sound = true;
    _prefs = nullptr;
    IsFirstRun = false;
    isLoad = false;
}

}  // namespace zb
