#pragma once
#include <string>

#include "src/save/CurrencyType.h"

namespace zb {

/// One award a chest can pay.
struct ChestRewardData {
    std::string Icon;
    std::string Title;
    double Amount = 0.0;
    zb::CurrencyType CurrencyType = zb::CurrencyType::Soft;
};

}  // namespace zb
