#pragma once
#include <functional>

namespace zb {

/// What the channel manager needs of a settings-panel button: show or hide it, and give it one
/// click handler in place of any it had.
class ChannelButton {
public:
    virtual ~ChannelButton() = default;
    virtual void SetShown(bool shown) = 0;
    virtual void ReplaceClickHandlers(std::function<void()> onClick) = 0;
};

}  // namespace zb
