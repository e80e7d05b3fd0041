/*
 * Lets the channel show a button and swap its click handler.
 */
#include "src/ui/UiChannelButton.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

namespace zb {

void UiChannelButton::SetShown(bool shown) {
    gameObject().SetActive(shown);
}

void UiChannelButton::ReplaceClickHandlers(std::function<void()> onClick) {
    auto* button = gameObject().GetComponent<Button>();
    if (!button) return;
    if (_handler) button->onClick.RemoveListener(_handler);
    // 0 means no handler is registered, so an empty function only removes the old one.
    _handler = onClick ? button->onClick.AddListener(std::move(onClick)) : 0;
}

}  // namespace zb
