#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Ref.h"
#include "src/save/CurrencyRewardData.h"
#include "src/save/SkinRewardData.h"
#include "src/ui/BaseMenuScreen.h"

namespace zb {

class Button;
class CurrencyAnimator;
class DailyRewardItem;
class DailyRewardStreak;
class GameSaveManager;
class Prefs;
class RewardButton;
class Transform;
class UIFacade;
class UIScale;
class UiFactory;
struct DateTime;
struct RewardCatalogue;

/// The daily reward popup. From the fourth level on it opens after a level load while a claim is
/// due: one claim a day along a seven-day streak, a 24-hour cooldown, back to day 1 more than 48
/// hours after the last claim; days 2, 5 and 7 offer a mystery skin of a kind the player does not
/// own yet (else the day's currency). After a currency claim a video multiplies it by what the
/// countdown shows (x5 down to x2). Times are UTC from the game clock.
class DailyRewardScreen : public BaseMenuScreen {
public:
    static constexpr const char* MultiplyVideo = "sign_mfzs";
    static constexpr int FirstLevel = 4;
    static constexpr int MultiplierFrom = 5;
    static constexpr int MultiplierTo = 2;
    static constexpr float SkinCloseDelay = 3;
    static constexpr float MultipliedCloseDelay = 2;
    static constexpr float RejectButtonDelay = 3;
    /// The days (0-based) that offer a skin, in the order of _dailyRewardsDataSpecial.
    static constexpr int SpecialDays[] = {1, 4, 6};

    using CurrentReward = std::variant<std::monostate, CurrencyRewardData, SkinRewardData>;

    GameSaveManager* _gameSaveManager = nullptr;
    CurrencyAnimator* _currencyAnimator = nullptr;
    UIFacade* _uiFacade = nullptr;
    std::vector<CurrencyRewardData> _dailyRewardsDataBase;
    std::vector<SkinRewardData> _dailyRewardsDataSpecial;
    std::vector<Ref<DailyRewardItem>> _dailyRewardItems;
    Ref<Button> _claimButton;
    Ref<UIScale> _claimButtonUIScale;
    Ref<RewardButton> _rewardButton;
    Ref<UIScale> _rewardButtonUIScale;
    Ref<Button> _rejectButton;
    Ref<UIScale> _rejectButtonUIScale;
    /// What the next claim grants: a copy, never a pointer into the tables or the save record.
    CurrentReward _currentRewardData;
    bool _canClaimReward = false;
    int32_t _maxStreakCount = 7;
    float _claimCooldown = 24;
    float _claimDeadline = 48;

    /// Builds the popup (hidden) under `parent`, the switchboard's object, with the reward tables
    /// of data/catalogues/rewards.json. Call it while the interface is instantiated.
    static DailyRewardScreen& Build(UiFactory& ui, Transform& parent);

    DailyRewardScreen();
    ~DailyRewardScreen() override;

    void Construct(GameSaveManager* gameSaveManager, CurrencyAnimator* currencyAnimator, UIFacade* uiFacade);
    void Inject(const Container& container) override;
    /// Day titles and numbers of the tiles.
    void Awake() override;
    /// Subscribes to LevelLoaded here, after every Awake of the interface, so the switchboard's
    /// handler (which closes this popup) runs first and this one's Open() is not cancelled.
    void Start() override;
    void SetTables(const RewardCatalogue& catalogue);

    /// On every level load: opens the popup when a claim is due.
    void UpdateRewardState();
    void Open() override;
    void UpdateRewardUI();
    void ClaimReward();
    void MultiplyCoinsRewardCall_xTimer();
    void MultiplyCoinsRewardComplete_xTimer();
    void Reject();

    /// The stored streak (the day index the next claim pays).
    int32_t _currentStreak() const;
    std::optional<DateTime> _lastClaimTime() const;
    /// The multiplier the player pays for with a tap now: what the button shows.
    int ShownMultiplier() const;

private:
    Routine RejectRoutine(float delay);
    Routine ActiveButtons();
    void SetButtons(bool claim, bool reject, bool multiply);
    void CompleteMultiply(int extraTimes, uint32_t claimId);
    void StopTimer();
    DailyRewardStreak* Streak() const;
    DateTime UtcNow() const;

    Prefs* _prefs = nullptr;
    std::unique_ptr<DailyRewardStreak> _streak;
    uint32_t _claimId = 0;      // bumped per claim: a late video of an earlier claim pays nothing
    bool _multiplyPaid = false;
};

}  // namespace zb
