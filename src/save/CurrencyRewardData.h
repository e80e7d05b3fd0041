#pragma once
#include <string>

#include "src/save/CurrencyType.h"
#include "src/save/RewardData.h"

namespace zb {

/// A reward of an amount of one currency.
struct CurrencyRewardData : RewardData {
    zb::CurrencyType CurrencyType = zb::CurrencyType::Soft;
    double Amount = 0.0;
    std::string Icon;
    std::string Title;
    zb::GameRewardType gameRewardType = zb::GameRewardType::Currency;

    zb::GameRewardType GetGameRewardType() const override { return gameRewardType; }
};

}  // namespace zb
