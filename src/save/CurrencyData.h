#pragma once
#include "src/save/CurrencyType.h"

namespace zb {

/// One balance of the wallet.
struct CurrencyData {
    zb::CurrencyType CurrencyType = zb::CurrencyType::Soft;
    double Amount = 0.0;
    bool operator==(const CurrencyData&) const = default;
};

}  // namespace zb
