#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace zb {

class Prefs;

/// An integer preference (a flag is 1 or 0) with the value it reads as when missing.
struct IntPref {
    const char* key;
    int defaultValue;
    int Get(const Prefs& prefs) const;
    void Set(Prefs& prefs, int value) const;
    bool GetFlag(const Prefs& prefs) const { return Get(prefs) == 1; }
    void SetFlag(Prefs& prefs, bool value) const { Set(prefs, value ? 1 : 0); }
};

struct FloatPref {
    const char* key;
    float defaultValue;
    float Get(const Prefs& prefs) const;
    void Set(Prefs& prefs, float value) const;
};

/// A date-and-time text. What a missing key means is the owner's rule, named in `whenMissing`.
struct TimeStampPref {
    enum class WhenMissing { Now, None, WrittenOnFirstRun };
    enum class Culture { Invariant, Current, IsoUtc };
    const char* key;
    WhenMissing whenMissing;
    Culture culture;
};

/// Every key-value preference of the game, with its default, in one place. The owners read and
/// write through these so a key's text and default exist once.
struct PrefKeys {
    static constexpr IntPref IsAdRemoved{"IsAdRemoved", 0};  // written as 0 on first read
    static constexpr IntPref IsMusicEnabled{"isMusicEnabled", 1};
    static constexpr IntPref IsVibrationEnabled{"isVibrationEnabled", 1};
    static constexpr IntPref HasFirstBestPrizeAwarded{"_hasFirstBestPrizeAwarded", 0};
    static constexpr IntPref IsAvailableShowShopTutorial{"isAvailableShowShopTutorial", 0};
    static constexpr IntPref IsUpgradeTutorShowed{"_IsUpgradeTutorShowed", 0};
    static constexpr IntPref IsSkinShopTutorShowed{"_IsSkinShopTutorShowed", 0};
    static constexpr IntPref IsMetaTutorShowed{"_IsMetaTutorShowed", 0};
    static constexpr IntPref TutorialMetaBuildingId{"TutorialMetaBuildingId", 0};
    static constexpr IntPref HpLevel{"hpLevel", 1};
    static constexpr IntPref AttackLevel{"attackLevel", 1};
    static constexpr IntPref SpeedLevel{"speedLevel", 1};
    static constexpr IntPref SpeedRate{"speedRate", 100};
    // Videos watched toward a skin set, and toward the all-skins pack.
    static constexpr IntPref HypePackVideos{"HypePack", 0};
    static constexpr IntPref HellPackVideos{"HellPack", 0};
    static constexpr IntPref GirlfriendPackVideos{"GirlfriendPack", 0};
    static constexpr IntPref GoldPackVideos{"GoldPack", 0};
    static constexpr IntPref AllSkinCount{"allSkinCount", 0};
    // Pack granted; the key is the pack's product id name.
    static constexpr IntPref RemoveAdsClaimed{"removeads", 0};
    static constexpr IntPref DailyCoinsClaimed{"dailycoins", 0};
    static constexpr IntPref AllSkinsClaimed{"allskins", 0};
    static constexpr IntPref HypePackClaimed{"hypepack", 0};
    static constexpr IntPref HellPackClaimed{"hellpack", 0};
    static constexpr IntPref GirlfriendPackClaimed{"girlfriendpack", 0};
    static constexpr IntPref GoldenPackClaimed{"goldenpack", 0};
    static constexpr IntPref DailyGemsClaimed{"dailygems", 0};
    static constexpr TimeStampPref NextDayGenTime{"NextDayGenTime", TimeStampPref::WhenMissing::Now,
                                                  TimeStampPref::Culture::Invariant};
    static constexpr TimeStampPref NextDayTime{"NextDayTime", TimeStampPref::WhenMissing::Now,
                                               TimeStampPref::Culture::Invariant};
    static constexpr IntPref IsNewDay{"isNewDay", 1};
    static constexpr IntPref IsEnableToShow{"isEnableToShow", 1};
    static constexpr IntPref IsNewUser{"isNewUser", 1};
    static constexpr IntPref CurrentStreak{"currentStreak", 0};
    static constexpr TimeStampPref LastClaimedTime{"lastClaimedTime", TimeStampPref::WhenMissing::None,
                                                   TimeStampPref::Culture::IsoUtc};
    static constexpr FloatPref CoinCountPerRewarded{"CoinCountPerRewarded", 0.0f};  // 0: not yet set
    static constexpr FloatPref GemCountPerRewarded{"GemCountPerRewarded", 0.0f};
    static constexpr IntPref CountCoinRewardsViewed{"CountCoinRewardsViewed", 0};
    static constexpr IntPref CountGemRewardsViewed{"CountGemRewardsViewed", 0};
    static constexpr IntPref CurrentPercentValue{"currentPercentValue", 0};
    static constexpr IntPref IsAllSkinsPassed{"IsAllSkinsPassed", 0};
    static constexpr IntPref CurrentSkinProgressItem{"CurrentSkinProgressItem", 0};
    static constexpr IntPref Vibro{"vibro", 1};  // written as 1 on the first run
    static constexpr IntPref Sound{"sound", 1};  // written as 1 on the first run
    static constexpr TimeStampPref StartGameStamp{
        "start_game_stamp", TimeStampPref::WhenMissing::WrittenOnFirstRun, TimeStampPref::Culture::Current};

    /// building + "." + object + ".isPurchased": a flag, 0 when missing; one construction object
    /// of a town building bought.
    static std::string ConstructionObjectPurchasedKey(std::string_view building, std::string_view object);
    static constexpr int kConstructionObjectPurchasedDefault = 0;
    /// channel + "_" + number: the id of a scheduled local notification (no default).
    static std::string NotificationId(std::string_view channel, int number);

    /// The fixed keys (not the composed ones), for the debug tools and tests.
    static std::vector<std::string_view> AllFixedKeys();
};

}  // namespace zb
