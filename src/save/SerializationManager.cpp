#include "src/save/SerializationManager.h"

#include <chrono>

#include "engine/log/Log.h"
#include "engine/prefs/BackgroundWriter.h"
#include "engine/prefs/DurableFile.h"
#include "engine/prefs/PosixFileSystem.h"
#include "src/save/GameSaveDataWriter.h"
#include "src/save/SaveRecordJson.h"

namespace zb {
namespace {
std::filesystem::path InDir(const std::filesystem::path& dir, const char* name) {
    return dir.empty() ? std::filesystem::path{} : dir / name;
}
}  // namespace

SerializationManager::SerializationManager(SaveSettings settings)
    : gameSaveDataPath(InDir(settings.dataDirectory, "SaveData.json")),
      settingsSaveDataPath(InDir(settings.dataDirectory, "Settings.json")),
      _fs(settings.fileSystem ? *settings.fileSystem : PosixFileSystem::Instance()),
      _gameWriter(std::make_unique<GameSaveDataWriter>()) {
    if (settings.writeInBackground && !settings.dataDirectory.empty())
        _writer = std::make_unique<BackgroundWriter>(_fs, settings.minWriteInterval);
}

SerializationManager::~SerializationManager() = default;  // the writer flushes as it goes

bool SerializationManager::SaveGameData(const GameSaveData& data, bool atOnce) {
    return Write(gameSaveDataPath, _gameWriter->Write(data), atOnce);
}

bool SerializationManager::SaveSettingsData(const SettingsSaveData& data) {
    return Write(settingsSaveDataPath, SaveRecordJson::Write(data), true);
}

bool SerializationManager::Write(const std::filesystem::path& file, std::string bytes, bool atOnce) {
    if (file.empty()) return true;
    if (_writer) {
        _writer->Submit(file, std::move(bytes), atOnce ? BackgroundWriter::When::Now : BackgroundWriter::When::Soon);
        return true;
    }
    DurableFile::WriteResult r = DurableFile::Replace(_fs, file, bytes);
    if (!r.ok()) Log::Error(r.Describe(file));
    return r.ok();
}

bool SerializationManager::Flush() { return _writer ? _writer->Flush() : true; }

std::string SerializationManager::GetByteStringFromSaveFile(const std::filesystem::path& filePath) {
    DurableFile::ReadResult r = DurableFile::Read(_fs, filePath, kMaxSaveFileBytes);
    if (r.status == DurableFile::ReadStatus::Error) {
        Log::Error("The save file in " + filePath.string() + " was invalid!");
        Log::Error(filePath.string() + ": " + r.error.message());
    }
    return r.text;
}

void SerializationManager::ReportInvalid(const std::filesystem::path& file, const std::string& why) {
    Log::Error("The save file in " + file.string() + " was invalid!");
    std::error_code e;
    auto moved = DurableFile::MoveAside(_fs, file, std::chrono::system_clock::now(), e);
    if (moved)
        Log::Error(file.string() + ": " + why + "; kept as " + moved->string() + ", starting from defaults");
    else
        Log::Error(file.string() + ": " + why + "; could not move it aside (" + e.message() +
                   "), starting from defaults");
}

std::string SerializationManager::ReadForLoad(const std::filesystem::path& file) {
    if (file.empty()) return {};
    DurableFile::ReadResult r = DurableFile::Read(_fs, file, kMaxSaveFileBytes);
    if (r.status == DurableFile::ReadStatus::Error) {
        ReportInvalid(file, "cannot be read: " + r.error.message());
        return {};
    }
    return r.text;
}

GameSaveData SerializationManager::LoadGameData() {
    std::string text = ReadForLoad(gameSaveDataPath);
    if (text.empty()) return {};
    std::string error;
    std::vector<std::string> notes;
    std::optional<GameSaveData> d = SaveRecordJson::ReadGameSaveData(text, error, notes);
    if (!d) {
        ReportInvalid(gameSaveDataPath, "does not parse: " + error);
        return {};
    }
    for (auto& n : notes) Log::Warning(gameSaveDataPath.string() + ": " + n);
    return *d;
}

SettingsSaveData SerializationManager::LoadSettingsData() {
    std::string text = ReadForLoad(settingsSaveDataPath);
    if (text.empty()) return {};
    std::string error;
    std::vector<std::string> notes;
    std::optional<SettingsSaveData> d = SaveRecordJson::ReadSettingsSaveData(text, error, notes);
    if (!d) {
        ReportInvalid(settingsSaveDataPath, "does not parse: " + error);
        return {};
    }
    for (auto& n : notes) Log::Warning(settingsSaveDataPath.string() + ": " + n);
    return *d;
}

}  // namespace zb
