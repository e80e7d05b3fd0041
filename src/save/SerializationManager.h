#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "src/save/GameSaveData.h"
#include "src/save/SaveSettings.h"
#include "src/save/SettingsSaveData.h"

namespace zb {

class BackgroundWriter;
class GameSaveDataWriter;

/// Reads and writes SaveData.json and Settings.json in the persistent data directory. A save
/// serialises the record before it returns; the file is then replaced crash-safely, on a worker
/// thread unless the settings say otherwise. A file that exists but cannot be read or parsed is
/// moved aside (never overwritten), logged, and read as defaults.
class SerializationManager {
public:
    explicit SerializationManager(SaveSettings settings);
    /// Writes whatever is still queued.
    ~SerializationManager();
    SerializationManager(const SerializationManager&) = delete;
    SerializationManager& operator=(const SerializationManager&) = delete;

    /// Built once from the data directory ("<dir>/SaveData.json", "<dir>/Settings.json"); empty
    /// when there is no directory.
    const std::filesystem::path gameSaveDataPath;
    const std::filesystem::path settingsSaveDataPath;

    /// False (logged) when a direct write failed. A queued write reports through Flush(). A
    /// queued write waits out the interval since the file's last write unless `atOnce`.
    bool SaveGameData(const GameSaveData& data, bool atOnce = false);
    bool SaveSettingsData(const SettingsSaveData& data);
    GameSaveData LoadGameData();
    SettingsSaveData LoadSettingsData();

    /// The whole text of a file; empty if it is missing or unreadable (the latter is logged).
    std::string GetByteStringFromSaveFile(const std::filesystem::path& filePath);

    /// Keeps the progress file as it was read by the last LoadGameData beside it (once per load),
    /// before a repair replaces it; logged. LoadGameData calls it for the repairs it makes itself.
    void KeepLoadedGameCopy();
    /// True when the loaded progress file had to be repaired (and was kept aside).
    bool gameDataRepaired() const { return _gameDataRepaired; }

    /// Blocks until queued saves are on disk. False (logged) if the newest record of a file
    /// could not be written.
    bool Flush();

    /// Save files are a few kilobytes; a larger file is treated as damaged.
    static constexpr size_t kMaxSaveFileBytes = 1 << 20;

private:
    bool Write(const std::filesystem::path& file, std::string bytes, bool atOnce);
    /// The text to parse, or empty for defaults; a damaged file is reported and moved aside.
    std::string ReadForLoad(const std::filesystem::path& file);
    void ReportInvalid(const std::filesystem::path& file, const std::string& why);
    void ReportUnreadable(const std::filesystem::path& file, const std::string& why);
    void MoveAsideAndLog(const std::filesystem::path& file, const std::string& why);

    FileSystem& _fs;
    UtcNow _utcNow;
    std::unique_ptr<GameSaveDataWriter> _gameWriter;
    std::unique_ptr<BackgroundWriter> _writer;
    std::string _loadedGameText;
    bool _gameDataRepaired = false;
};

}  // namespace zb
