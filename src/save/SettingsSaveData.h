#pragma once
#include "src/save/BaseSaveData.h"

namespace zb {

/// The settings record, written as Settings.json.
struct SettingsSaveData : BaseSaveData {
    bool SoundEnabled = true;
    bool MusicEnabled = true;
    bool VibrationsEnabled = false;
    bool operator==(const SettingsSaveData&) const = default;
};

}  // namespace zb
