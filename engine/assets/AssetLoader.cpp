/*
 * Reads text files below a data directory, either at once on the calling thread or through one
 * worker. An asynchronous request sits in two lists: _queue, shared with the worker under _mutex,
 * and _pending, which belongs to the main thread. The worker fills in the result and sets _done
 * last; Pump then takes finished requests out of _pending and runs their callbacks. Both ways of
 * reading, and the folder listing, pass their path through Resolve first.
 */
#include "engine/assets/AssetLoader.h"

#include <algorithm>
#include <fstream>
#include <optional>

#include "engine/prefs/DurableFile.h"
#include "engine/scene/World.h"
#include "engine/time/FrameLoop.h"

namespace zb {

AssetLoader::AssetLoader(std::filesystem::path dataDir) : _dataDir(std::move(dataDir)) {
    _worker = std::thread([this] { WorkerMain(); });
}

AssetLoader::~AssetLoader() {
    {
        std::lock_guard lock(_mutex);
        // Set under the mutex so the worker cannot miss it between testing its wait condition and
        // going to sleep.
        _stop = true;
    }
    _wake.notify_all();
    // The worker uses the members, so it must end before they are destroyed. It finishes the file
    // in hand; requests still queued are not read and their callbacks do not run.
    if (_worker.joinable()) _worker.join();
}

bool AssetLoader::Resolve(const AssetRef& ref, std::filesystem::path& out, std::string& error) const {
    std::filesystem::path rel(ref.path);
    if (ref.path.empty() || rel.is_absolute()) {
        error = "asset path '" + ref.path + "' must be relative to the data directory";
        return false;
    }
    // Compares whole path parts: "levels/../a.json" is refused even though it would stay inside,
    // while "a..b.json" passes.
    for (const auto& part : rel)
        if (part == "..") {
            error = "asset path '" + ref.path + "' leaves the data directory";
            return false;
        }
    out = _dataDir / rel;
    return true;
}

AssetText AssetLoader::Load(const AssetRef& ref) const {
    AssetText r;
    r.ref = ref;
    std::filesystem::path p;
    if (!Resolve(ref, p, r.error)) return r;
    std::optional<std::string> text = DurableFile::ReadText(p, DurableFile::kMaxDataFileBytes, r.error);
    if (!text) return r;
    r.text = std::move(*text);
    r.ok = true;
    return r;
}

std::shared_ptr<AssetRequest> AssetLoader::LoadAsync(const AssetRef& ref,
                                                     std::function<void(const AssetText&)> onComplete) {
    auto req = std::make_shared<AssetRequest>();
    req->_result.ref = ref;
    req->_onComplete = std::move(onComplete);
    {
        // The request's fields are filled in before this point; once it is queued the worker may
        // start on it at any moment.
        std::lock_guard lock(_mutex);
        _queue.push_back(req);
    }
    _pending.push_back(req);
    _wake.notify_one();
    return req;
}

void AssetLoader::WorkerMain() {
    for (;;) {
        std::shared_ptr<AssetRequest> req;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [&] { return _stop || !_queue.empty(); });
            // Tested before the queue, so stopping wins over waiting requests.
            if (_stop) return;
            req = _queue.front();
            _queue.pop_front();
        }
        AssetText& r = req->_result;
        std::filesystem::path p;
        if (Resolve(r.ref, p, r.error)) {
            // Checked before opening: a FIFO would block the worker, a device never ends.
            std::error_code ec;
            const bool regular = std::filesystem::is_regular_file(p, ec);
            const auto bytes = regular ? std::filesystem::file_size(p, ec) : 0;
            std::ifstream in;
            if (regular && !ec && bytes <= DurableFile::kMaxDataFileBytes)
                in.open(p, std::ios::binary | std::ios::ate);
            if (!regular) {
                r.error =
                    p.string() + ": " + (std::filesystem::exists(p, ec) ? "not a regular file" : "missing");
            } else if (bytes > DurableFile::kMaxDataFileBytes) {
                r.error =
                    p.string() + ": larger than " + std::to_string(DurableFile::kMaxDataFileBytes) + " bytes";
            } else if (!in) {
                r.error = "cannot open " + p.string();
            } else {
                // Read in chunks so a caller can show real progress on big files.
                auto size = static_cast<size_t>(in.tellg());
                in.seekg(0);
                r.text.resize(size);
                size_t done = 0;
                constexpr size_t chunk = 64 * 1024;
                while (done < size && in) {
                    // A file of 150000 bytes is read as 65536, 65536 and 18928 bytes, with
                    // progress going 0.44, 0.87, 1.
                    size_t n = std::min(chunk, size - done);
                    in.read(r.text.data() + done, static_cast<std::streamsize>(n));
                    done += static_cast<size_t>(in.gcount());
                    req->_progress.store(static_cast<float>(done) / static_cast<float>(size));
                }
                // An empty file skips the loop and succeeds with empty text, which also avoids
                // dividing by a zero size.
                if (done == size) {
                    r.ok = true;
                } else {
                    r.text.clear();
                    r.error = "short read of " + p.string();
                }
            }
        }
        // Failed loads reach 1 as well, so progress alone does not tell success; `ok` does.
        req->_progress.store(1.0f);
        {
            std::lock_guard lock(_mutex);
            // Must follow the last write to the result, because the main thread reads it once
            // isDone is true. Holding the mutex keeps Pump from missing the notification between
            // its check and its sleep.
            req->_done.store(true);
        }
        _finished.notify_all();
    }
}

void AssetLoader::Pump() {
    if (_lockstep && !_pending.empty()) {
        std::unique_lock lock(_mutex);
        _finished.wait(lock, [&] {
            return std::all_of(_pending.begin(), _pending.end(), [](const auto& r) { return r->isDone(); });
        });
    }
    // Deliver in request order; a callback may queue more loads.
    // Take the done ones in one pass: the worker may finish another one meanwhile.
    std::vector<std::shared_ptr<AssetRequest>> ready;
    // Finished requests leave _pending before any callback runs, since a callback that calls
    // LoadAsync appends to that vector. Such a new load is left for a later Pump.
    std::erase_if(_pending, [&](const auto& r) {
        if (!r->isDone()) return false;
        ready.push_back(r);
        return true;
    });
    for (auto& r : ready) {
        if (r->_onComplete) r->_onComplete(r->_result);
    }
}

std::vector<AssetRef> AssetLoader::List(const std::string& folder, const std::string& extension) const {
    std::vector<AssetRef> out;
    std::filesystem::path dir;
    std::string error;
    // A refused folder gives an empty list, and so does one that cannot be opened; neither is
    // reported to the caller.
    if (!Resolve({folder}, dir, error)) return out;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(dir, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == extension)
            out.push_back({(std::filesystem::path(folder) / it->path().filename()).generic_string()});
    // Directory iteration has no specified order, so sorting keeps the result repeatable.
    std::sort(out.begin(), out.end(), [](const AssetRef& a, const AssetRef& b) { return a.path < b.path; });
    return out;
}

void AssetLoader::Install(World& world, FrameLoop& loop) {
    world.services().Bind<AssetLoader>(*this);
    loop.AddHook(FrameLoop::Phase::EndOfFrame, [this] { Pump(); });
}

}  // namespace zb
