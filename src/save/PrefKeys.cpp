/*
 * Reads and writes single preferences through the key and default each descriptor carries, and
 * builds the keys that depend on runtime names. Get hands the descriptor's default to Prefs with
 * the key, so callers pass neither. Time stamps have no accessor here; their owners use the key
 * directly.
 */
#include "src/save/PrefKeys.h"

#include "engine/prefs/Prefs.h"

namespace zb {

int IntPref::Get(const Prefs& prefs) const {
    return prefs.GetInt(key, defaultValue);
}
void IntPref::Set(Prefs& prefs, int value) const {
    prefs.SetInt(key, value);
}
float FloatPref::Get(const Prefs& prefs) const {
    return prefs.GetFloat(key, defaultValue);
}
void FloatPref::Set(Prefs& prefs, float value) const {
    prefs.SetFloat(key, value);
}

// Each view is copied into a std::string because + does not join string_views. The parts go in
// unescaped: "Farm" and "Roof" give "Farm.Roof.isPurchased".
std::string PrefKeys::ConstructionObjectPurchasedKey(std::string_view building, std::string_view object) {
    return std::string(building) + "." + std::string(object) + ".isPurchased";
}

// The number is appended in plain decimal without padding: channel "daily" and 3 give "daily_3".
std::string PrefKeys::NotificationId(std::string_view channel, int number) {
    return std::string(channel) + "_" + std::to_string(number);
}

// The views point at string literals, so they stay valid for the whole run. The list is kept by
// hand: a new fixed preference must be added here too, or callers of this list will not see it.
std::vector<std::string_view> PrefKeys::AllFixedKeys() {
    return {IsAdRemoved.key,
            IsMusicEnabled.key,
            IsVibrationEnabled.key,
            HasFirstBestPrizeAwarded.key,
            IsAvailableShowShopTutorial.key,
            IsUpgradeTutorShowed.key,
            IsSkinShopTutorShowed.key,
            IsMetaTutorShowed.key,
            TutorialMetaBuildingId.key,
            HpLevel.key,
            AttackLevel.key,
            SpeedLevel.key,
            SpeedRate.key,
            HypePackVideos.key,
            HellPackVideos.key,
            GirlfriendPackVideos.key,
            GoldPackVideos.key,
            AllSkinCount.key,
            RemoveAdsClaimed.key,
            DailyCoinsClaimed.key,
            AllSkinsClaimed.key,
            HypePackClaimed.key,
            HellPackClaimed.key,
            GirlfriendPackClaimed.key,
            GoldenPackClaimed.key,
            DailyGemsClaimed.key,
            NextDayGenTime.key,
            NextDayTime.key,
            IsNewDay.key,
            IsEnableToShow.key,
            IsNewUser.key,
            CurrentStreak.key,
            LastClaimedTime.key,
            CoinCountPerRewarded.key,
            GemCountPerRewarded.key,
            CountCoinRewardsViewed.key,
            CountGemRewardsViewed.key,
            CurrentPercentValue.key,
            IsAllSkinsPassed.key,
            CurrentSkinProgressItem.key,
            Vibro.key,
            Sound.key,
            StartGameStamp.key};
}

}  // namespace zb
