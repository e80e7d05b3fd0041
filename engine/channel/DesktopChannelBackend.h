#pragma once
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/channel/ChannelBackend.h"
#include "engine/channel/ChannelConfig.h"
#include "engine/channel/DesktopChannelSettings.h"
#include "engine/channel/StatsJournal.h"
#include "engine/channel/VideoOverlay.h"

namespace zb {

/// The channel SDK on a desktop: configured by channel.json in the persistent data directory,
/// plays a rewarded video as a short timed overlay that completes with result 0, and appends
/// statistics events to stats.jsonl. A missing channel.json is written with the defaults; a
/// broken one is reported field by field (see `loadErrors`) and the defaults are used.
class DesktopChannelBackend : public ChannelBackend {
public:
    explicit DesktopChannelBackend(DesktopChannelSettings settings);

    bool IsVideoReady(const std::string& title) const override;
    void PlayVideo(const std::string& title, VideoDone done) override;
    bool IsAllowedAtLevel(const std::string& title, int level) const override;
    void ShowInterstitial(const std::string& title) override;
    void OpenSlot(const std::string& title) override;
    void CloseSlot(const std::string& title) override;
    void FillRect(const std::string& title, bool whenReady) override;

    std::string ChannelName() const override { return _config.channel; }
    void FetchConfig(ConfigDone done) override;
    std::optional<std::string> ConfigValue(const std::string& key) const override;
    void OpenUserAgreement() override;
    void OpenPrivacyPolicy() override;

    void SendStat(const StatEvent& event) override;

    bool HasExitDialog() const override { return _config.hasExitDialog; }
    void OpenExitDialog() override;
    void OpenMoreGames() override;
    void QuitGame() override;

    void Pump(double realSeconds) override;

    // --- what the UI draws ---
    /// The rewarded video on screen, if any.
    const std::optional<VideoOverlay>& overlay() const { return _overlay; }
    /// The interstitial on screen, if any (dismissed by the next Pump after its second).
    const std::optional<std::string>& interstitial() const { return _interstitial; }
    /// Slots open now ("banner", "mini_video", "load_msg").
    const std::set<std::string>& openSlots() const { return _openSlots; }
    double now() const { return _now; }

    const ChannelConfig& config() const { return _config; }
    /// Problems found in channel.json, each naming the file and the field.
    const std::vector<std::string>& loadErrors() const { return _loadErrors; }
    const StatsJournal& journal() const { return _journal; }

    static constexpr double kInterstitialSeconds = 1.0;

private:
    void Open(const std::string& what, const std::string& url);

    DesktopChannelSettings _settings;
    ChannelConfig _config;
    std::vector<std::string> _loadErrors;
    StatsJournal _journal;

    double _now = 0;
    std::optional<VideoOverlay> _overlay;
    VideoDone _overlayDone;
    std::optional<std::string> _interstitial;
    double _interstitialUntil = 0;
    std::set<std::string> _openSlots;
    std::vector<std::function<void()>> _due;  // completions for the next Pump
};

}  // namespace zb
