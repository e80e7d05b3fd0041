#pragma once
#include "src/channel/CoinWallet.h"
#include "src/channel/LevelCounter.h"

namespace zb {

class GameSaveManager;

/// Lets the channel services pay coins and read the level counter through the save manager,
/// without the channel layer knowing the save records.
class SaveManagerChannelAdapter : public CoinWallet, public LevelCounter {
public:
    explicit SaveManagerChannelAdapter(GameSaveManager& save) : _save(save) {}
    void AddCoins(int amount) override;
    int OverallLevel() const override;

private:
    GameSaveManager& _save;
};

}  // namespace zb
