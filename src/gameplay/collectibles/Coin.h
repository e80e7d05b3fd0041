#pragma once
#include "src/gameplay/collectibles/CollectedObject.h"

namespace zb {

/// A coin: one unit of soft currency.
class Coin : public CollectedObject {
public:
    static constexpr const char* _poolName = "CoinPrefabs";

    Coin() { _currencyType = static_cast<int>(CurrencyType::Soft); }

protected:
    void SetPoolName() override;
};

}  // namespace zb
