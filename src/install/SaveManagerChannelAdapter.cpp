/*
 * Forwards channel calls to the save manager: coins are added as Soft currency, the level is read
 * on demand.
 */
#include "src/install/SaveManagerChannelAdapter.h"

#include "src/save/CurrencyType.h"
#include "src/save/GameSaveManager.h"

namespace zb {

void SaveManagerChannelAdapter::AddCoins(int amount) {
    _save.AddCurrency(CurrencyType::Soft, amount);
}

int SaveManagerChannelAdapter::OverallLevel() const {
    return _save.GameSaveData.OverallLevel;
}

}  // namespace zb
