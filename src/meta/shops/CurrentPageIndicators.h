#pragma once
#include <array>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace zb {

class Image;

/// The dots under the skin shop's page: set 1 (one dot) for a single page, 2-3 for two pages and
/// 4-6 for three. More than three pages show no set; the shop is laid out for at most three.
class CurrentPageIndicators : public Component {
public:
    /// Indicator i (0-based here, 1 to 6 by name) and its dot.
    std::array<Ref<GameObject>, 6> _shopPageIndicator{};
    std::array<Ref<Image>, 6> _mpImage{};
    Color _inactiveIndicator{1, 1, 1, 0.39f};

    void InitPageIndicators(int maxItemOnOnePage, int allItems);
    void ActivatePage(int id);
    /// How many pages the shown set stands for (0: none shown).
    int VisiblePages() const;

private:
    void ShowSet(int first, int last);
    void Dot(int number, bool on);
};

}  // namespace zb
