#pragma once
#include "src/gameplay/collectibles/CollectedObject.h"

namespace zb {

/// A gem: one unit of hard currency.
class Gem : public CollectedObject {
public:
    static constexpr const char* _poolName = "GemPrefabs";

    Gem() { _currencyType = static_cast<int>(CurrencyType::Hard); }

protected:
    void SetPoolName() override;
};

}  // namespace zb
