#pragma once
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/channel/ChannelBackend.h"

namespace zb {

/// An in-memory channel SDK for tests: readiness, channel, level rules and configuration are
/// scripted; every call is recorded; videos complete only when the test says so.
class MemoryChannelBackend : public ChannelBackend {
public:
    struct VideoRequest {
        std::string title;
        VideoDone done;
        int completions = 0;  ///< how many times the test completed it
    };

    // --- scripting ---
    void SetChannel(std::string name) { _channel = std::move(name); }
    void SetVideoReady(const std::string& title, bool ready) { _ready[title] = ready; }
    /// Readiness of titles never set individually.
    void SetAllVideosReady(bool ready) { _allReady = ready; }
    /// Decides IsAllowedAtLevel (default: every title at every level).
    void SetAllowedRule(std::function<bool(const std::string& title, int level)> rule) {
        _allowed = std::move(rule);
    }
    void SetConfigValue(const std::string& key, std::string value) { _remote[key] = std::move(value); }
    void SetConfigFetchSucceeds(bool ok) { _fetchOk = ok; }
    void SetHasExitDialog(bool has) { _exitDialog = has; }

    /// Completes video request `index` with `result`. It may be called again for the same request
    /// to play an SDK that reports twice. Returns false for an unknown index.
    bool CompleteVideo(size_t index, VideoResult result = {});
    /// Completes the latest request.
    bool CompleteLastVideo(VideoResult result = {});

    // --- what was asked ---
    const std::vector<VideoRequest>& videoRequests() const { return _videos; }
    const std::vector<StatEvent>& stats() const { return _stats; }
    /// Every call, in order, as "Operation title" (e.g. "ShowInterstitial game_win").
    const std::vector<std::string>& calls() const { return _calls; }
    size_t CountCalls(const std::string& call) const;
    const std::set<std::string>& openSlots() const { return _openSlots; }
    double lastPump() const { return _lastPump; }

    // --- ChannelBackend ---
    bool IsVideoReady(const std::string& title) const override;
    void PlayVideo(const std::string& title, VideoDone done) override;
    bool IsAllowedAtLevel(const std::string& title, int level) const override;
    void ShowInterstitial(const std::string& title) override;
    void OpenSlot(const std::string& title) override;
    void CloseSlot(const std::string& title) override;
    void FillRect(const std::string& title, bool whenReady) override;
    std::string ChannelName() const override { return _channel; }
    void FetchConfig(ConfigDone done) override;
    std::optional<std::string> ConfigValue(const std::string& key) const override;
    void OpenUserAgreement() override { _calls.push_back("OpenUserAgreement"); }
    void OpenPrivacyPolicy() override { _calls.push_back("OpenPrivacyPolicy"); }
    void SendStat(const StatEvent& event) override { _stats.push_back(event); }
    bool HasExitDialog() const override { return _exitDialog; }
    void OpenExitDialog() override { _calls.push_back("OpenExitDialog"); }
    void OpenMoreGames() override { _calls.push_back("OpenMoreGames"); }
    void QuitGame() override { _calls.push_back("QuitGame"); }
    /// Delivers configuration fetches asked for before this call.
    void Pump(double realSeconds) override;

private:
    std::string _channel = "memory";
    std::map<std::string, bool> _ready;
    bool _allReady = false;
    std::function<bool(const std::string&, int)> _allowed;
    std::map<std::string, std::string> _remote;
    bool _fetchOk = true;
    bool _exitDialog = false;

    std::vector<VideoRequest> _videos;
    std::vector<StatEvent> _stats;
    std::vector<std::string> _calls;
    std::set<std::string> _openSlots;
    std::vector<ConfigDone> _fetches;
    double _lastPump = 0;
};

}  // namespace zb
