/*
 * Simulates a channel SDK with timers and queued callbacks. The constructor reads the
 * configuration once, and later queries are answered from it. Video and config requests do not
 * call back directly: their completions wait in _due, or in _overlay and _overlayDone while a
 * video runs, until Pump moves the clock on and delivers them. The owner therefore has to keep
 * calling Pump, since _now changes nowhere else.
 */
#include "engine/channel/DesktopChannelBackend.h"

#include <algorithm>

#include "engine/channel/ChannelConfigLoader.h"
#include "engine/log/Log.h"

namespace zb {

// The journal takes its path and clock from _settings, because the parameter has already been
// moved from. Members are initialised in declaration order, so _settings must stay declared before
// _journal.
DesktopChannelBackend::DesktopChannelBackend(DesktopChannelSettings settings)
    : _settings(std::move(settings)), _journal(_settings.dataDir / "stats.jsonl", _settings.utcNow) {
    auto load = ChannelConfigLoader::FromFile(_settings.dataDir / "channel.json", _settings.channelTemplate);
    _config = std::move(load.config);
    // With a duration of 0 the overlay is due at the first Pump after PlayVideo, whatever the file
    // asked for.
    if (_settings.instantVideos) _config.videoSeconds = 0;
    _loadErrors = std::move(load.errors);
    for (auto& e : _loadErrors) Log::Error("channel: " + e);
    if (load.defaultsWritten)
        Log::Info("channel: wrote default " + (_settings.dataDir / "channel.json").string());
}

bool DesktopChannelBackend::IsVideoReady(const std::string& title) const {
    return _config.IsVideoReady(title);
}

void DesktopChannelBackend::PlayVideo(const std::string& title, VideoDone done) {
    // Calling an empty std::function throws, so a missing callback becomes one that does nothing
    // and Pump can call every completion unchecked.
    if (!done) done = [](const VideoResult&) {};
    if (!IsVideoReady(title)) {
        _due.push_back([done] { done(VideoResult{VideoResult::kNoFill, false}); });
        return;
    }
    if (_overlay) {
        // One video at a time, as on a phone: a second request fails instead of queueing.
        _due.push_back([done] { done(VideoResult{VideoResult::kBusy, false}); });
        return;
    }
    // The start is the time of the latest Pump, not of this call, so the duration is counted on
    // the same clock that ends it.
    _overlay = VideoOverlay{title, _now, _config.videoSeconds};
    _overlayDone = std::move(done);
    Log::Info("channel: playing video \"" + title + "\"");
}

bool DesktopChannelBackend::IsAllowedAtLevel(const std::string& title, int level) const {
    return _config.IsAllowedAtLevel(title, level);
}

void DesktopChannelBackend::ShowInterstitial(const std::string& title) {
    _interstitial = title;
    _interstitialUntil = _now + kInterstitialSeconds;
    Log::Info("channel: interstitial \"" + title + "\"");
}

// The set holds each title once: opening a slot twice still takes one CloseSlot, and closing a
// slot that is not open does nothing.
void DesktopChannelBackend::OpenSlot(const std::string& title) {
    _openSlots.insert(title);
}
void DesktopChannelBackend::CloseSlot(const std::string& title) {
    _openSlots.erase(title);
}
void DesktopChannelBackend::FillRect(const std::string& title, bool /*whenReady*/) {
    _openSlots.insert(title);
}

void DesktopChannelBackend::FetchConfig(ConfigDone done) {
    if (done) _due.push_back([done] { done(true); });
}

std::optional<std::string> DesktopChannelBackend::ConfigValue(const std::string& key) const {
    auto it = _config.remoteConfig.find(key);
    if (it == _config.remoteConfig.end()) return std::nullopt;
    return it->second;
}

void DesktopChannelBackend::Open(const std::string& what, const std::string& url) {
    // Load leaves a rejected link empty, which ends here. The address is checked again because the
    // settings can be filled without going through Load.
    if (url.empty() || !ChannelLinks::IsSafeUrl(url)) {
        Log::Warning("channel: no " + what + " page configured");
        return;
    }
    if (_settings.openUrl)
        _settings.openUrl(url);
    else
        Log::Info("channel: open " + what + " " + url);
}

void DesktopChannelBackend::OpenUserAgreement() {
    Open("user agreement", _settings.links.termsOfUseUrl);
}
void DesktopChannelBackend::OpenPrivacyPolicy() {
    Open("privacy policy", _settings.links.privacyPolicyUrl);
}
void DesktopChannelBackend::OpenMoreGames() {
    Open("more games", _settings.links.moreGamesUrl);
}

void DesktopChannelBackend::SendStat(const StatEvent& event) {
    _journal.Append(event);
}

void DesktopChannelBackend::OpenExitDialog() {
    // The desktop has no dialog of its own: leaving is the answer.
    Log::Info("channel: exit dialog");
    QuitGame();
}

void DesktopChannelBackend::QuitGame() {
    if (_settings.quit)
        _settings.quit();
    else
        Log::Info("channel: quit requested");
}

void DesktopChannelBackend::Pump(double realSeconds) {
    // The clock does not run backwards: after Pump(10), a Pump(9) leaves _now at 10.
    _now = std::max(_now, realSeconds);
    if (_interstitial && _now >= _interstitialUntil) _interstitial.reset();

    // Hand completions over before calling any, so a callback may ask for the next video.
    std::vector<std::function<void()>> due;
    // Whatever a callback queues lands in the emptied _due and waits for the next Pump. Adding to
    // the vector being walked below could invalidate the loop.
    due.swap(_due);
    // The small slack absorbs rounding: a start of 0.1 plus a duration of 0.2 gives slightly more
    // than 0.3, and would otherwise miss a Pump at 0.3.
    if (_overlay && _now + 1e-9 >= _overlay->startedAt + _overlay->duration) {
        VideoDone done = std::move(_overlayDone);
        // Cleared before the callback runs, or a PlayVideo made from inside it would be answered
        // with kBusy.
        _overlay.reset();
        _overlayDone = nullptr;
        VideoResult result{VideoResult::kSuccess, _config.secondVideo};
        due.push_back([done = std::move(done), result] { done(result); });
    }
    for (auto& f : due) f();
}

}  // namespace zb
