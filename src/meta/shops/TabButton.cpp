/*
 * Keeps one shop tab's item count and look: the injected shop service supplies the list whose size
 * is the count, and selecting the tab hides its overlay and stretches it.
 */
#include "src/meta/shops/TabButton.h"

#include "engine/inject/Container.h"
#include "engine/scene/GameObject.h"
#include "src/save/ShopService.h"

namespace zb {

void TabButton::Construct(ShopService* shopService) {
    _shopService = shopService;
    const auto* list = shopService ? shopService->GetBaseDataByType(SkinType) : nullptr;
    // A missing service or list gives 0.
    maxItemsCount = list ? static_cast<int32_t>(list->size()) : 0;
}

void TabButton::Inject(const Container& container) {
    Construct(container.TryResolve<ShopService>());
}

void TabButton::SetActive() {
    if (foreground) foreground->SetActive(false);
    transform().localScale = {1, 1.1f, 1};
    _isActive = true;
}

void TabButton::SetInactive() {
    if (foreground) foreground->SetActive(true);
    transform().localScale = {1, 1, 1};
    _isActive = false;
}

}  // namespace zb
