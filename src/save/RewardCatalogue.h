#pragma once
#include <vector>

#include "src/save/ChestRewardData.h"
#include "src/save/CurrencyRewardData.h"
#include "src/save/SkinRewardData.h"
#include "src/save/SkinType.h"

namespace zb {

/// The reward lists of data/catalogues/rewards.json (daily rewards and chests).
struct RewardCatalogue {
    /// One per day, day 1 first.
    std::vector<CurrencyRewardData> dailyRewardsDataBase;
    /// The skin kinds offered on days 2, 5 and 7.
    std::vector<SkinRewardData> dailyRewardsDataSpecial;
    std::vector<ChestRewardData> tierOneAwards, tierTwoAwards, tierThreeAwards;
    /// The best prize when no candidate skin is still locked.
    std::vector<ChestRewardData> bestPrizeAwards;
    std::vector<SkinType> bestPrizeSkinTypes;
};

}  // namespace zb
