#pragma once
#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/AssetRef.h"

namespace zb {

class World;
class FrameLoop;

/// Result of reading one data file: its text, or an error naming the file.
struct AssetText {
    AssetRef ref;
    bool ok = false;
    std::string text;
    std::string error;
};

/// Progress of one asynchronous load; read it from the main thread each frame.
class AssetRequest {
public:
    /// 0..1: bytes read so far over the file's size (1 when done).
    float progress() const { return _progress.load(); }
    bool isDone() const { return _done.load(); }
    const AssetText& result() const { return _result; }

private:
    friend class AssetLoader;
    std::atomic<float> _progress{0};
    std::atomic<bool> _done{false};
    AssetText _result;
    std::function<void(const AssetText&)> _onComplete;
};

/// Reads game data files. `LoadAsync` reads on a worker thread and reports progress; completion
/// callbacks run on the main loop (Pump, hooked into the frame's end), never on the worker.
/// Paths are confined to the data directory: absolute paths and ".." are refused.
class AssetLoader {
public:
    explicit AssetLoader(std::filesystem::path dataDir);
    ~AssetLoader();
    AssetLoader(const AssetLoader&) = delete;
    AssetLoader& operator=(const AssetLoader&) = delete;

    const std::filesystem::path& dataDir() const { return _dataDir; }

    /// Reads a file now, on the calling thread.
    AssetText Load(const AssetRef& ref) const;
    /// Queues a read; `onComplete` runs on the main loop once it finished.
    std::shared_ptr<AssetRequest> LoadAsync(const AssetRef& ref,
                                            std::function<void(const AssetText&)> onComplete = {});
    /// Delivers finished loads' callbacks. Called once per frame by the frame loop.
    void Pump();
    /// Headless runs step frames faster than a disk: in lockstep mode Pump waits for every queued
    /// read, so a load always completes at the end of the frame that asked for it and a run
    /// replays frame for frame.
    void SetLockstep(bool lockstep) { _lockstep = lockstep; }
    /// Lists files under a folder of the data directory (sorted), e.g. ("levels", ".json").
    std::vector<AssetRef> List(const std::string& folder, const std::string& extension) const;

    /// Binds this loader in the world's services and pumps it at the end of every frame. The
    /// caller keeps ownership and must outlive the loop.
    void Install(World& world, FrameLoop& loop);

private:
    bool Resolve(const AssetRef& ref, std::filesystem::path& out, std::string& error) const;
    void WorkerMain();

    std::filesystem::path _dataDir;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::shared_ptr<AssetRequest>> _queue;
    std::vector<std::shared_ptr<AssetRequest>> _pending;  // main-thread side, awaiting delivery
    std::condition_variable _finished;
    bool _stop = false;
    bool _lockstep = false;
    std::thread _worker;
};

}  // namespace zb
