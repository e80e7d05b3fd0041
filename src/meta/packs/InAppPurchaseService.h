#pragma once
#include <string_view>

#include "engine/scene/Component.h"

namespace zb {

class GameSaveManager;

/// The store's direct grant of a pack (project scope). No button of the game reaches it: the
/// packs are earned by videos on the pack screen; this is what a store purchase would pay.
class InAppPurchaseService : public Component {
public:
    static constexpr double DailyCoins = 100000;
    static constexpr double DailyGems = 1000;
    static constexpr double SetCoins = 250000;

    GameSaveManager* _gameSaveManager = nullptr;

    void Inject(const Container& container) override;
    /// Sets the pack's claimed flag, grants it and raises PurchaseComplete; a name that is not
    /// a pack does nothing.
    void ProcessPurchase(std::string_view productId);
};

}  // namespace zb
