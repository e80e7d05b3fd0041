/*
 * Shows the dot set that fits the page count and colours the dot of the current page.
 * InitPageIndicators picks the set, ActivatePage colours it, and VisiblePages reads the count back
 * from which objects are active.
 */
#include "src/meta/shops/CurrentPageIndicators.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

namespace zb {

void CurrentPageIndicators::ShowSet(int first, int last) {
    for (int n = 1; n <= 6; ++n)
        if (const Ref<GameObject>& go = _shopPageIndicator[size_t(n - 1)])
            go->SetActive(n >= first && n <= last);
}

void CurrentPageIndicators::InitPageIndicators(int maxItemOnOnePage, int allItems) {
    if (maxItemOnOnePage <= 0) return;
    if (maxItemOnOnePage >= allItems) return ShowSet(1, 1);
    // Divided as doubles so a part-filled page counts: 7 items at 3 a page give 2.33, hence dots 4
    // to 6, where whole-number division would give 2.
    const double pages = static_cast<double>(allItems) / maxItemOnOnePage;
    if (pages <= 2) return ShowSet(2, 3);
    if (pages <= 3) return ShowSet(4, 6);
}

void CurrentPageIndicators::Dot(int number, bool on) {
    if (const Ref<Image>& dot = _mpImage[size_t(number - 1)])
        dot->color = on ? Color::White() : _inactiveIndicator;
}

void CurrentPageIndicators::ActivatePage(int id) {
    switch (id) {
        case 0:
            // Colours the first dot of all three sets, so it need not know which one is shown.
            for (int n : {1, 2, 4}) Dot(n, true);
            for (int n : {3, 5, 6}) Dot(n, false);
            return;
        case 1:
            for (int n : {3, 5}) Dot(n, true);
            for (int n : {2, 4, 6}) Dot(n, false);
            return;
        case 2:
            Dot(6, true);
            for (int n : {4, 5}) Dot(n, false);
            return;
        default:
            return;
    }
}

int CurrentPageIndicators::VisiblePages() const {
    auto on = [this](int n) {
        const Ref<GameObject>& go = _shopPageIndicator[size_t(n - 1)];
        return go && go->activeSelf();
    };
    // The first dot of each set, 1, 2 or 4, identifies it.
    if (on(1)) return 1;
    if (on(2)) return 2;
    if (on(4)) return 3;
    return 0;
}

}  // namespace zb
