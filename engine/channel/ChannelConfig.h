#pragma once
#include <map>
#include <string>

#include "engine/channel/InterstitialRule.h"

namespace zb {

/// The desktop channel's configuration, kept as `channel.json` in the persistent data directory.
struct ChannelConfig {
    std::string channel = "desktop";
    /// Real seconds a rewarded video stays on screen.
    double videoSeconds = 3.0;
    /// Placements with a video ready. The entry "*" answers for titles not listed; a title with
    /// neither has no video.
    std::map<std::string, bool> videoReady;
    /// When each interstitial may appear; "*" answers for titles not listed, which otherwise never
    /// appear.
    std::map<std::string, InterstitialRule> interstitials;
    /// Remote configuration: key → text value.
    std::map<std::string, std::string> remoteConfig;
    bool hasExitDialog = false;
    /// Completions report that the player chose to watch a second video.
    bool secondVideo = false;

    /// The wildcard entry of `videoReady` and `interstitials`.
    static constexpr const char* kAnyTitle = "*";

    /// Every video ready, every interstitial from level 3 on, no remote values.
    static ChannelConfig Defaults();

    bool IsVideoReady(const std::string& title) const;
    bool IsAllowedAtLevel(const std::string& title, int level) const;

    /// The document as channel.json holds it (pretty-printed).
    std::string ToJson() const;

    bool operator==(const ChannelConfig&) const = default;
};

}  // namespace zb
