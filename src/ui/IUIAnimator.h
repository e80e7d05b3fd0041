#pragma once

namespace zb {

/// A widget animator an open or close list can play.
class IUIAnimator {
public:
    virtual ~IUIAnimator() = default;
    virtual void Play() = 0;
};

}  // namespace zb
