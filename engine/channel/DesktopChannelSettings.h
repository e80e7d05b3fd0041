#pragma once
#include <filesystem>
#include <functional>
#include <string>

#include "engine/channel/ChannelLinks.h"
#include "engine/time/UtcNow.h"

namespace zb {

/// How the desktop channel backend is set up by the app.
struct DesktopChannelSettings {
    /// Persistent data directory: channel.json is read from and stats.jsonl written to it.
    std::filesystem::path dataDir{};
    /// Text of the shipped channel.json template, written when the player has none yet (empty:
    /// the built-in defaults).
    std::string channelTemplate{};
    /// Pages behind the user-agreement, privacy and more-games requests.
    ChannelLinks links{};
    /// Opens a web address (the platform's open-URL, which never goes through a shell). Empty:
    /// the request is only logged.
    std::function<void(const std::string& url)> openUrl{};
    /// Quits the application. Empty: only logged.
    std::function<void()> quit{};
    /// Videos complete on the next pump whatever channel.json says (headless runs, the bot).
    bool instantVideos = false;
    /// The game clock, which stamps each statistics event. Empty: the system clock.
    UtcNow utcNow{};
};

}  // namespace zb
