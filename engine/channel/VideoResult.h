#pragma once

namespace zb {

/// How a rewarded video ended, as the channel SDK reports it.
struct VideoResult {
    /// 0: watched to the end. Anything else: failed or cancelled (see the codes below).
    int code = 0;
    /// The player chose to watch a second video after this one.
    bool watchedAgain = false;

    static constexpr int kSuccess = 0;
    static constexpr int kNoFill = 1;  ///< no video for the title after all
    static constexpr int kBusy = 2;    ///< another video is still on screen
    static constexpr int kClosed = 3;  ///< closed before the end
};

}  // namespace zb
