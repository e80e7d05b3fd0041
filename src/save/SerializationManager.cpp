/*
 * Turns the game and settings records into JSON bytes and passes them to one Write function, which
 * ignores them when there is no directory, queues them for the background worker, or replaces the
 * file on the caller's thread. Loading goes through ReadForLoad and then the JSON reader; if
 * either fails, the file is moved aside and defaults are returned. LoadGameData also remembers the
 * text it parsed, so KeepLoadedGameCopy can store the progress as it was before any repair.
 */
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
    // Joining an empty directory with "SaveData.json" would give the relative path "SaveData.json"
    // and so write into the working directory. The empty path returned instead is what Write and
    // ReadForLoad test for.
    return dir.empty() ? std::filesystem::path{} : dir / name;
}
}  // namespace

SerializationManager::SerializationManager(SaveSettings settings)
    : gameSaveDataPath(InDir(settings.dataDirectory, "SaveData.json")),
      settingsSaveDataPath(InDir(settings.dataDirectory, "Settings.json")),
      _fs(settings.fileSystem ? *settings.fileSystem : PosixFileSystem::Instance()),
      _utcNow(std::move(settings.utcNow)),
      _gameWriter(std::make_unique<GameSaveDataWriter>()) {
    // A null _writer is what selects direct writes later, so no worker is created when background
    // writing is off or there is nowhere to write.
    if (settings.writeInBackground && !settings.dataDirectory.empty())
        _writer = std::make_unique<BackgroundWriter>(_fs, settings.minWriteInterval);
}

SerializationManager::~SerializationManager() = default;  // the writer flushes as it goes

bool SerializationManager::SaveGameData(const GameSaveData& data, bool atOnce) {
    return Write(gameSaveDataPath, _gameWriter->Write(data), atOnce);
}

// Passes atOnce as true, so a queued settings save does not wait out the write interval.
bool SerializationManager::SaveSettingsData(const SettingsSaveData& data) {
    return Write(settingsSaveDataPath, SaveRecordJson::Write(data), true);
}

bool SerializationManager::Write(const std::filesystem::path& file, std::string bytes, bool atOnce) {
    // A memory-only run counts as a successful save.
    if (file.empty()) return true;
    if (_writer) {
        // True here means only that the bytes were queued; whether they reached the disk is known
        // from Flush().
        _writer->Submit(file, std::move(bytes),
                        atOnce ? BackgroundWriter::When::Now : BackgroundWriter::When::Soon);
        return true;
    }
    DurableFile::WriteResult r = DurableFile::Replace(_fs, file, bytes);
    if (!r.ok()) Log::Error(r.Describe(file));
    return r.ok();
}

// Without a worker nothing can be pending, since each direct write finished before its save call
// returned.
bool SerializationManager::Flush() {
    return _writer ? _writer->Flush() : true;
}

std::string SerializationManager::GetByteStringFromSaveFile(const std::filesystem::path& filePath) {
    // Unlike ReadForLoad, this leaves an unreadable file where it is and only logs the error. The
    // limit is 1 << 20, or 1,048,576 bytes.
    DurableFile::ReadResult r = DurableFile::Read(_fs, filePath, kMaxSaveFileBytes);
    if (r.status == DurableFile::ReadStatus::Error)
        Log::Error("The save file in " + filePath.string() + " cannot be read: " + r.Describe());
    return r.text;
}

void SerializationManager::ReportInvalid(const std::filesystem::path& file, const std::string& why) {
    Log::Error("The save file in " + file.string() + " was invalid!");
    MoveAsideAndLog(file, why);
}

void SerializationManager::ReportUnreadable(const std::filesystem::path& file, const std::string& why) {
    Log::Error("The save file in " + file.string() + " cannot be read: " + why);
    MoveAsideAndLog(file, "cannot be read");
}

void SerializationManager::MoveAsideAndLog(const std::filesystem::path& file, const std::string& why) {
    std::error_code e;
    auto moved = DurableFile::MoveAside(_fs, file, ReadUtcNow(_utcNow), e);
    if (moved)
        Log::Error(file.string() + ": " + why + "; kept as " + moved->string() + ", starting from defaults");
    else
        Log::Error(file.string() + ": " + why + "; could not move it aside (" + e.message() +
                   "), starting from defaults");
}

// A missing file is the normal first run: it yields empty text without a log entry, and the
// callers turn empty text into defaults.
std::string SerializationManager::ReadForLoad(const std::filesystem::path& file) {
    if (file.empty()) return {};
    DurableFile::ReadResult r = DurableFile::Read(_fs, file, kMaxSaveFileBytes);
    if (r.status == DurableFile::ReadStatus::Error) {
        // Too large is damaged content; anything else (permission, not a regular file) is access.
        if (r.error == std::errc::file_too_large)
            ReportInvalid(file, r.Describe());
        else
            ReportUnreadable(file, r.Describe());
        return {};
    }
    return r.text;
}

void SerializationManager::KeepLoadedGameCopy() {
    // Does nothing on a second call for the same load, or when the last load returned defaults and
    // left no text to keep. The flag is set before the copy is attempted, so a failed copy is
    // logged once and not retried, while gameDataRepaired() still answers true.
    if (_gameDataRepaired || _loadedGameText.empty()) return;
    _gameDataRepaired = true;
    std::error_code e;
    auto kept = DurableFile::CopyAside(_fs, gameSaveDataPath, _loadedGameText, ReadUtcNow(_utcNow), e);
    if (kept)
        Log::Warning(gameSaveDataPath.string() + " was repaired; the file as it was is kept as " +
                     kept->string());
    else
        Log::Error(gameSaveDataPath.string() +
                   " was repaired but could not be kept as it was: " + e.message());
}

GameSaveData SerializationManager::LoadGameData() {
    // Forgets the previous load first. If this one ends in defaults, the text stays empty and a
    // later KeepLoadedGameCopy cannot store progress from an earlier load.
    _loadedGameText.clear();
    _gameDataRepaired = false;
    std::string text = ReadForLoad(gameSaveDataPath);
    if (text.empty()) return {};
    std::string error;
    std::vector<std::string> notes;
    std::optional<GameSaveData> d = SaveRecordJson::ReadGameSaveData(text, error, notes);
    if (!d) {
        ReportInvalid(gameSaveDataPath, "does not parse: " + error);
        return {};
    }
    // Must come before KeepLoadedGameCopy below, which returns at once while this text is empty.
    _loadedGameText = std::move(text);
    for (auto& n : notes) Log::Warning(gameSaveDataPath.string() + ": " + n);
    if (!notes.empty()) KeepLoadedGameCopy();
    return *d;
}

// Repairs to the settings are only logged; no copy of the repaired file is kept, unlike for the
// progress file.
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
