#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "src/save/ChestRewardData.h"
#include "src/save/SkinType.h"

namespace zb {

class BestPrize;
class Button;
class ChestItem;
class GameObject;
class GameSaveManager;
class KeyIcons;
class Prefs;
class ShopService;
class UIFacade;
class UIScale;
struct RewardCatalogue;

/// The rules of the chest room. Each visit starts at tier 1 with the three keys the level ended
/// with and offers one best prize (a locked skin of the candidate kinds, or a big currency award
/// when all are owned). Each chest pays an award of the current tier's list or the best prize: a
/// new player is sure to win the best prize within the first three chests of tier 1; after that
/// it can only come with the third tier's keys. When the keys run out a video buys three more
/// and raises the tier; after tier 3 only continue remains.
class ChestMiniGameController : public Component {
public:
    static constexpr const char* kFreeKeysPlacement = "box_mfzs";
    static constexpr const char* kNoKeysTip = "钥匙不足";
    static constexpr const char* kFirstBestPrizeKey = "_hasFirstBestPrizeAwarded";
    static constexpr int kKeysPerTier = 3;
    static constexpr int kLastTier = 3;

    GameSaveManager* _gameSaveManager = nullptr;
    ShopService* _shopService = nullptr;
    UIFacade* _uiFacade = nullptr;

    // Screen data: the award lists (data/catalogues/rewards.json).
    std::vector<ChestRewardData> _tierOneAwards, _tierTwoAwards, _tierThreeAwards;
    /// The best prize when no candidate skin is still locked.
    std::vector<ChestRewardData> _BestPrizeAwards;
    /// The kinds whose locked skins may be the best prize, in the order they are collected.
    std::vector<SkinType> _bestPrizeSkinTypes{SkinType::Weapon, SkinType::BodyForm, SkinType::Hat,
                                              SkinType::Material};

    // Screen data: the widgets (filled by the screen's Build).
    Ref<Button> _rewardButton;  ///< three keys for a "box_mfzs" video
    Ref<UIScale> _rewardButtonUIScale;
    Ref<GameObject> _rewardButtonPulseTarget;  ///< what the reward button's pulse scales
    float _delayUntilPulse = 0.35f;            ///< scaled seconds
    Ref<Button> _rejectButton;
    Ref<UIScale> _rejectButtonUIScale;
    float _delayUntilShow = 2;  ///< scaled seconds from the reward button to the reject button
    Ref<Button> _continueButton;
    Ref<UIScale> _continueButtonUIScale;
    Ref<zb::KeyIcons> _keyIcons;
    Ref<UIScale> _keyIconsUIScale;
    Ref<zb::BestPrize> _bestPrize;
    Ref<UIScale> _bestPrizeUIScale;
    std::vector<Ref<ChestItem>> _chestItems;

    void Construct(GameSaveManager* gameSaveManager, ShopService* shopService, UIFacade* uiFacade);
    void Inject(const Container& container) override;
    /// Gives every chest its back reference, subscribes Reset, hides the buttons.
    void Awake() override;

    /// Takes the award lists and the candidate kinds of a reward catalogue.
    void SetAwards(const RewardCatalogue& catalogue);

    /// The screen opened: a fresh visit at tier 1, the free-keys button only when a video is
    /// ready, the haptic, the visit's best prize and the key row.
    void OnScreenOpen();
    /// A chest with a key was tapped: decide and pay its prize, spend the key, and when it was
    /// the last one bring the buttons in.
    void OnChestOpen(ChestItem& chest);
    /// The reward button: three keys and the next tier once a "box_mfzs" video was watched, at
    /// most once per offer however often or late the video reports.
    void GetFreeKeysRewardCall();
    /// The same grant without a video (and without stopping the button sequence).
    void RewardButtonRestoreKeys();
    /// Continue and reject: on to the level-complete screen.
    void Close();
    /// Bus Reset: the visit's state back to tier 1 and the buttons hidden. The first-tier roll
    /// count lives as long as the running game.
    void Reset();

    /// Whether the player holds a key to open a chest with.
    bool HasKeyForChest() const;

    /// The first-best-prize flag, kept in the preferences (1 is true, anything else false).
    bool _hasFirstBestPrizeAwarded() const;
    void SetHasFirstBestPrizeAwarded(bool value);

    // What tests and the bot read.
    int currentPrizeTier() const { return _currentPrizeTier; }
    int rollCountOnFirstTier() const { return _rollCountOnFirstTier; }
    int rollCountOnThirdTier() const { return _rollCountOnThirdTier; }
    bool isBestPrizeUnlock() const { return _isBestPrizeUnlock; }
    const std::optional<ChestRewardData>& bestRewardData() const { return _bestRewardData; }
    /// The free-keys button can pay now (its offer is open).
    bool freeKeysOffered() const { return _freeKeysOffered; }

private:
    enum class Prize { Best, TierAward, None };

    void ChooseBestPrize();
    bool ChooseSkinPrize();
    bool HasBestPrize() const;
    Prize GetRandomPrize();
    Prize RollOnCount(int n);
    void PayPrize(ChestItem& chest);
    void PayTierAward(int tier, ChestItem& chest);
    void UnlockBestPrize(ChestItem& chest);
    const std::vector<ChestRewardData>* AwardsOfTier(int tier) const;
    Routine ButtonSequence();
    void StartButtonSequence();
    void HideButtons();
    void StartPulse();
    void GrantFreeKeys();
    void ShowKeys();
    void StartVisit();
    Prefs* prefs() const;

    int32_t _currentPrizeTier = 1;
    int32_t _rollCountOnThirdTier = 0;
    int32_t _rollCountOnFirstTier = 0;
    bool _isBestPrizeUnlock = false;
    std::optional<ChestRewardData> _bestRewardData;
    bool _hasBestPrize = false;
    TweenHandle _rewardButtonPulseScale;
    RoutineHandle _buttonSequence;
    /// Each offer of free keys gets a number; a video pays only the offer it was asked for.
    int _freeKeysOffer = 0;
    bool _freeKeysOffered = false;
    bool _firstBestPrizeFallback = false;  // without a preference store
};

}  // namespace zb
