#pragma once
#include <algorithm>
#include <string>

namespace zb {

/// A rewarded video on screen in the desktop channel: a timed full-screen state the UI draws.
struct VideoOverlay {
    std::string title;
    double startedAt = 0;  ///< real seconds
    double duration = 0;   ///< real seconds

    /// 0 at the start, 1 when the video ends.
    float Progress(double realNow) const {
        if (duration <= 0) return 1.0f;
        return static_cast<float>(std::clamp((realNow - startedAt) / duration, 0.0, 1.0));
    }
};

}  // namespace zb
