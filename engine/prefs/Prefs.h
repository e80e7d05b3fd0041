#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>

#include "engine/time/UtcNow.h"

namespace zb {

class BackgroundWriter;
class FileSystem;

/// The key-value preference store (int, float, string) in the persistent data directory.
/// Reads are from memory; writes mark it dirty. EndFrame() hands a changed store to a background
/// writer, which replaces the file crash-safely at most about once a second; Flush() (pause and
/// quit) writes it at once. A file that does not parse is moved aside and logged; the store then
/// starts empty.
class Prefs {
public:
    using Value = std::variant<int, float, std::string>;
    /// Sees every write as it is made: the key and the new value, or nullptr when the key was
    /// deleted (the app's trace). One observer per store; empty to remove.
    using WriteObserver = std::function<void(const std::string& key, const Value* value)>;

    /// Loads `file` if it exists. An empty path keeps everything in memory (tests). `fs` defaults
    /// to the real file system; tests pass one that injects faults.
    explicit Prefs(std::filesystem::path file = {}, FileSystem* fs = nullptr);
    /// As above, with the shortest time between two writes of the file, and the clock that stamps
    /// a damaged file moved aside.
    Prefs(std::filesystem::path file, FileSystem* fs, std::chrono::steady_clock::duration minWriteInterval,
          UtcNow utcNow = {});
    ~Prefs();

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    void SetWriteObserver(WriteObserver observer) { _observer = std::move(observer); }

    bool dirty() const { return _dirty; }
    /// Writes that changed the store since it was opened: tells frames that change saved data
    /// from the steady ones (the allocation probe of real play).
    uint64_t changes() const { return _changes; }
    /// End of a frame: a changed store is serialised and queued; the writer picks its moment.
    void EndFrame();
    /// Has the store written at once (a change of this frame or one still queued), without
    /// waiting for the disk.
    void WriteNow();
    /// Writes the store now and waits for the disk. Returns false (the writer logs why) on
    /// failure; the store stays dirty so the next flush retries.
    bool Flush();

private:
    void Load();
    std::string Serialise() const;
    void Store(const std::string& key, Value value);
    void Notify(const std::string& key, const Value* value) const {
        if (_observer) _observer(key, value);
    }

    std::filesystem::path _file;
    FileSystem* _fs;
    UtcNow _utcNow;
    std::unique_ptr<BackgroundWriter> _writer;
    std::map<std::string, Value> _values;
    bool _dirty = false;
    uint64_t _changes = 0;
    WriteObserver _observer;
};

}  // namespace zb
