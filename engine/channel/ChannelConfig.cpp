/*
 * Supplies the built-in channel configuration, answers placement questions from it and writes it
 * out as JSON. Both lookups try the exact title first and then the wildcard entry, and answer no
 * when neither exists.
 */
#include "engine/channel/ChannelConfig.h"

#include <nlohmann/json.hpp>

namespace zb {

ChannelConfig ChannelConfig::Defaults() {
    ChannelConfig c;
    c.videoReady[kAnyTitle] = true;
    c.interstitials[kAnyTitle] = InterstitialRule{};
    return c;
}

bool ChannelConfig::IsVideoReady(const std::string& title) const {
    auto it = videoReady.find(title);
    // The wildcard is tried only for unlisted titles, so a title listed as false stays false even
    // when "*" is true.
    if (it == videoReady.end()) it = videoReady.find(kAnyTitle);
    return it != videoReady.end() && it->second;
}

bool ChannelConfig::IsAllowedAtLevel(const std::string& title, int level) const {
    auto it = interstitials.find(title);
    if (it == interstitials.end()) it = interstitials.find(kAnyTitle);
    return it != interstitials.end() && it->second.AllowsLevel(level);
}

std::string ChannelConfig::ToJson() const {
    // The ordered variant keeps insertion order, so fields appear in the file in the order they
    // are set here.
    nlohmann::ordered_json j;
    j["channel"] = channel;
    j["videoSeconds"] = videoSeconds;
    j["videoReady"] = nlohmann::ordered_json::object();
    for (auto& [k, v] : videoReady) j["videoReady"][k] = v;
    j["interstitials"] = nlohmann::ordered_json::object();
    for (auto& [k, r] : interstitials)
        j["interstitials"][k] = {{"fromLevel", r.fromLevel}, {"every", r.every}};
    j["remoteConfig"] = nlohmann::ordered_json::object();
    for (auto& [k, v] : remoteConfig) j["remoteConfig"][k] = v;
    j["hasExitDialog"] = hasExitDialog;
    j["secondVideo"] = secondVideo;
    return j.dump(2) + "\n";
}

}  // namespace zb
