#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "src/save/GameSaveData.h"
#include "src/save/SettingsSaveData.h"

namespace zb {

/// The JSON form of the saved records: compact, keys in field order, enumerations as numbers.
/// Reading takes keys in any order, ignores unknown ones and leaves missing ones at their
/// defaults. A field of the wrong type keeps its default, an entry that cannot be one is dropped,
/// and each such repair is reported in `notes` ("Currencies[1].CurrencyType: ...").
class SaveRecordJson {
public:
    static std::string Write(const GameSaveData& data);
    static std::string Write(const SettingsSaveData& data);

    /// nullopt, with the reason in `error`, when the text is not one JSON object.
    static std::optional<GameSaveData> ReadGameSaveData(std::string_view text, std::string& error,
                                                        std::vector<std::string>& notes);
    static std::optional<SettingsSaveData> ReadSettingsSaveData(std::string_view text, std::string& error,
                                                                std::vector<std::string>& notes);
};

}  // namespace zb
