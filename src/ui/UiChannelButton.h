#pragma once
#include <functional>

#include "engine/scene/Component.h"
#include "src/channel/ChannelButton.h"

namespace zb {

/// A settings-panel button the channel manager shows, hides and wires.
class UiChannelButton : public Component, public ChannelButton {
public:
    void SetShown(bool shown) override;
    /// Replaces the handler given before; the button's own click feedback stays.
    void ReplaceClickHandlers(std::function<void()> onClick) override;

private:
    int _handler = 0;
};

}  // namespace zb
