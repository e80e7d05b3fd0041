/*
 * Answers queries from scripted state, records requests as text and holds callbacks until the test
 * releases them. PlayVideo keeps its callback in a list entry that CompleteVideo runs by index,
 * while FetchConfig queues callbacks that the next Pump drains. OpenSlot and FillRect both add the
 * title to the open set, and CloseSlot removes it.
 */
#include "engine/channel/MemoryChannelBackend.h"

#include <algorithm>

namespace zb {

bool MemoryChannelBackend::CompleteVideo(size_t index, VideoResult result) {
    if (index >= _videos.size()) return false;
    // Counted before the callback runs, so the callback already sees the new count.
    ++_videos[index].completions;
    // Copy: the callback may start another video and grow the list.
    VideoDone done = _videos[index].done;
    if (done) done(result);
    return true;
}

bool MemoryChannelBackend::CompleteLastVideo(VideoResult result) {
    return !_videos.empty() && CompleteVideo(_videos.size() - 1, result);
}

// Compares the whole text: "FillRect banner" does not count a call recorded as "FillRect banner
// whenReady".
size_t MemoryChannelBackend::CountCalls(const std::string& call) const {
    return static_cast<size_t>(std::count(_calls.begin(), _calls.end(), call));
}

bool MemoryChannelBackend::IsVideoReady(const std::string& title) const {
    auto it = _ready.find(title);
    // A title set to false stays not ready even when _allReady is true.
    return it != _ready.end() ? it->second : _allReady;
}

void MemoryChannelBackend::PlayVideo(const std::string& title, VideoDone done) {
    _calls.push_back("PlayVideo " + title);
    _videos.push_back({title, std::move(done), 0});
}

bool MemoryChannelBackend::IsAllowedAtLevel(const std::string& title, int level) const {
    return _allowed ? _allowed(title, level) : true;
}

void MemoryChannelBackend::ShowInterstitial(const std::string& title) {
    _calls.push_back("ShowInterstitial " + title);
}

void MemoryChannelBackend::OpenSlot(const std::string& title) {
    _calls.push_back("OpenSlot " + title);
    _openSlots.insert(title);
}

void MemoryChannelBackend::CloseSlot(const std::string& title) {
    _calls.push_back("CloseSlot " + title);
    _openSlots.erase(title);
}

void MemoryChannelBackend::FillRect(const std::string& title, bool whenReady) {
    _calls.push_back(std::string("FillRect ") + title + (whenReady ? " whenReady" : ""));
    _openSlots.insert(title);
}

void MemoryChannelBackend::FetchConfig(ConfigDone done) {
    _calls.push_back("FetchConfig");
    if (done) _fetches.push_back(std::move(done));
}

std::optional<std::string> MemoryChannelBackend::ConfigValue(const std::string& key) const {
    auto it = _remote.find(key);
    if (it == _remote.end()) return std::nullopt;
    return it->second;
}

void MemoryChannelBackend::Pump(double realSeconds) {
    _lastPump = realSeconds;
    std::vector<ConfigDone> fetches;
    // Swapped out first, so a fetch requested from inside a callback waits for the next Pump
    // instead of growing the vector being walked.
    fetches.swap(_fetches);
    for (auto& f : fetches) f(_fetchOk);
}

}  // namespace zb
