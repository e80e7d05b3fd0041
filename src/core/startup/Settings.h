#pragma once
#include "src/core/DateTime.h"

namespace zb {

class Prefs;

/// The start-up kit's first-run bookkeeping in the preferences: its own vibration and sound
/// switches and the date of the first run. The game's switches are the settings panel's.
class Settings {
public:
    static constexpr const char* VIBRO_KEY = "vibro";
    static constexpr const char* SOUND_KEY = "sound";
    static constexpr const char* START_GAME_STAMP = "start_game_stamp";

    /// Mirrors of "vibro" and "sound"; setting one writes the preference once loaded.
    static bool VibrationIsActive() { return _vibration; }
    static void SetVibrationIsActive(bool on);
    static bool SoundIsActive() { return _sound; }
    static void SetSoundIsActive(bool on);
    /// True once a first run has been detected.
    static inline bool IsFirstRun = false;
    static inline bool isLoad = false;

    /// Reads the switches; on a first run (either switch missing) sets both on, writes them, and
    /// stamps the first-run date unless one is already stored. `prefs` must outlive later writes
    /// through the setters (it is the world's store).
    static void Load(Prefs& prefs, const DateTime& now);
    /// The stored first-run date; 0001-01-01 00:00:00 when it is missing or does not parse.
    static DateTime GetStartGameDate(const Prefs& prefs);
    /// Back to the state before the first use (between tests).
    static void Reset();

private:
    static inline bool _vibration = true;
    static inline bool _sound = true;
    static inline Prefs* _prefs = nullptr;
};

}  // namespace zb
