#pragma once
#include <string>

namespace zb {

/// One advertising or statistics call of the channel manager and what came of it, for traces.
struct ChannelCall {
    std::string operation;  ///< "OnShowAd", "VideoDone", "OnShowAdPlaque", "OnTjCustom", ...
    std::string title;      ///< the placement or event id
    std::string result;     ///< e.g. "granted", "no_video", "shown", "new_user", "duplicate_ignored"
};

}  // namespace zb
