#pragma once

namespace zb {

/// Interface that sits on or follows the world as the camera sees it (off-screen arrows, labels
/// turned to the view). The UiSystem calls FollowCamera after the camera has moved for the frame
/// and before the frame is drawn, so it never lags the picture by a frame.
class ICameraFollower {
public:
    virtual ~ICameraFollower() = default;
    virtual void FollowCamera() = 0;
};

}  // namespace zb
