#pragma once
#include "src/gameplay/collectibles/CollectedObject.h"

namespace zb {

/// A chest key: one key, whatever the amount says.
class Key : public CollectedObject {
public:
    static constexpr const char* _poolName = "KeyPrefabs";

    Key() { _currencyType = KeyCurrency; }

protected:
    void SetPoolName() override;
};

}  // namespace zb
