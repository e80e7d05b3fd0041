/*
 * Switches one gem shop tab between selected and idle: its page shows while it is selected, the
 * foreground object while it is idle.
 */
#include "src/meta/shops/PremiumTabButton.h"

#include "engine/inject/Container.h"
#include "engine/scene/GameObject.h"
#include "src/save/ShopService.h"

namespace zb {

void PremiumTabButton::Inject(const Container& container) {
    _shopService = container.TryResolve<ShopService>();
}

void PremiumTabButton::SetActive() {
    if (foreground) foreground->SetActive(false);
    if (_content) _content->SetActive(true);
    // The selected tab stands 10% taller; SetInactive puts the scale back to 1.
    transform().localScale = {1, 1.1f, 1};
    _isActive = true;
}

void PremiumTabButton::SetInactive() {
    if (foreground) foreground->SetActive(true);
    if (_content) _content->SetActive(false);
    transform().localScale = {1, 1, 1};
    _isActive = false;
}

}  // namespace zb
