/*
 * Answers queries with false or nothing and ignores commands, except that video and configuration
 * requests still get their callback, reporting failure. Those callbacks are queued in _due and run
 * by Pump. A caller therefore hears back after its own call has returned, and not until Pump runs.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/channel/ChannelBackend.h"

namespace zb {

/// A build without a channel SDK: an ordinary channel with no videos, no interstitials and no
/// configuration; statistics go nowhere.
class NullChannelBackend : public ChannelBackend {
public:
    bool IsVideoReady(const std::string&) const override { return false; }
    void PlayVideo(const std::string&, VideoDone done) override {
        // The code is non-zero, so the caller sees a failed video and not a watched one. An empty
        // done is not queued, since calling an empty std::function throws.
        if (done) _due.push_back([done] { done(VideoResult{VideoResult::kNoFill, false}); });
    }
    bool IsAllowedAtLevel(const std::string&, int) const override { return false; }
    void ShowInterstitial(const std::string&) override {}
    void OpenSlot(const std::string&) override {}
    void CloseSlot(const std::string&) override {}
    void FillRect(const std::string&, bool) override {}
    std::string ChannelName() const override { return {}; }
    void FetchConfig(ConfigDone done) override {
        if (done) _due.push_back([done] { done(false); });
    }
    std::optional<std::string> ConfigValue(const std::string&) const override { return std::nullopt; }
    void OpenUserAgreement() override {}
    void OpenPrivacyPolicy() override {}
    void SendStat(const StatEvent&) override {}
    bool HasExitDialog() const override { return false; }
    void OpenExitDialog() override {}
    void OpenMoreGames() override {}
    void QuitGame() override {}
    void Pump(double) override {
        std::vector<std::function<void()>> due;
        // Emptying _due first means a callback that asks again is served by the next Pump, not in
        // this loop.
        due.swap(_due);
        for (auto& f : due) f();
    }

private:
    std::vector<std::function<void()>> _due;
};

}  // namespace zb
