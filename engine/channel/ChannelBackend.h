#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/channel/StatEvent.h"
#include "engine/channel/VideoResult.h"

namespace zb {

/// What the distribution channel's SDK offers the game: advertising, statistics, the channel name
/// and remote configuration, its pages and its store dialogs. One is bound in the world's
/// services; the game's channel manager is its only caller.
///
/// Threading: every completion is delivered from Pump(), which the main loop calls once per
/// frame, never from inside the call that asked for it and never from another thread.
class ChannelBackend {
public:
    using VideoDone = std::function<void(const VideoResult&)>;
    using ConfigDone = std::function<void(bool ok)>;

    virtual ~ChannelBackend() = default;

    // --- Ads ---
    /// Whether a rewarded video for the placement `title` is ready to play now.
    virtual bool IsVideoReady(const std::string& title) const = 0;
    /// Plays the rewarded video for `title`; `done` is called once, later, from Pump().
    virtual void PlayVideo(const std::string& title, VideoDone done) = 0;
    /// Whether the interstitial `title` may appear at `level` (1-based, as shown to the player).
    virtual bool IsAllowedAtLevel(const std::string& title, int level) const = 0;
    virtual void ShowInterstitial(const std::string& title) = 0;
    /// Opens or closes a slot by title ("banner", "mini_video", "load_msg").
    virtual void OpenSlot(const std::string& title) = 0;
    virtual void CloseSlot(const std::string& title) = 0;
    /// Fills the host's screen rectangle with the slot `title`, now or as soon as it is ready.
    virtual void FillRect(const std::string& title, bool whenReady) = 0;

    // --- Core ---
    virtual std::string ChannelName() const = 0;
    /// Fetches the remote game configuration; `done(ok)` is called once from Pump().
    virtual void FetchConfig(ConfigDone done) = 0;
    /// A fetched configuration value; nullopt when the key is unknown.
    virtual std::optional<std::string> ConfigValue(const std::string& key) const = 0;
    virtual void OpenUserAgreement() = 0;
    virtual void OpenPrivacyPolicy() = 0;

    // --- Statistics ---
    virtual void SendStat(const StatEvent& event) = 0;

    // --- Store ---
    virtual bool HasExitDialog() const = 0;
    virtual void OpenExitDialog() = 0;
    virtual void OpenMoreGames() = 0;
    virtual void QuitGame() = 0;

    // --- Main loop ---
    /// Advances the SDK to `realSeconds` (the unscaled clock) and delivers due completions.
    /// Calling it more than once in a frame with the same time is harmless.
    virtual void Pump(double realSeconds) = 0;
};

}  // namespace zb
