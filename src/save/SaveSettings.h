#pragma once
#include <chrono>
#include <filesystem>

#include "engine/time/UtcNow.h"

namespace zb {

class FileSystem;

/// Where and how the save files are written. The app binds one (from --data-dir) in the world's
/// services; tests give a temp folder and, to inject faults, their own file system.
struct SaveSettings {
    /// The persistent data directory. Empty: nothing is read or written (a memory-only run).
    std::filesystem::path dataDirectory;
    /// nullptr: the real file system.
    FileSystem* fileSystem = nullptr;
    /// Hand the serialised bytes to a worker that fsyncs, instead of fsyncing on the caller's thread.
    bool writeInBackground = true;
    /// Background writes replace a file at most this often (flash wear); a level end, a purchase,
    /// pause and quit write at once.
    std::chrono::milliseconds minWriteInterval{1000};
    /// The game clock, which stamps a file kept aside (`.corrupt-`, `.repaired-`). Empty: the
    /// system clock.
    UtcNow utcNow{};
};

}  // namespace zb
