#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "src/save/CurrencyType.h"

namespace zb {

class BarPointer;
class Button;
class ContentLoader;
class CurrencyAnimator;
class GameObject;
class GameSaveManager;
class GameStateManager;
class LevelFacade;
class Localization;
class OstrelManager;
class Text;
class Transform;
class UIScale;
class UiFactory;

/// The reward panel of the level-complete screen. The coins and gems of a level are paid while it
/// is played; this panel shows them and offers, for a rewarded video, to multiply them by the zone
/// the sweeping pointer is in (the ×10 best offer on every fifth level to a player who took no
/// multiplier), or on a bonus level to play on for more time. Every way out advances the level
/// counter and loads the next level, once.
///
/// A reward is paid only inside the completion of its video, once per panel: a second completion,
/// a second video asked for by a double tap, or one that arrives after the panel moved on pays
/// nothing.
class LevelCompleteRewards : public Component {
public:
    static constexpr int BonusSeconds = 15;  ///< the continue button's label (the level sets the real time)
    static constexpr int BestOfferEvery = 5;
    static constexpr int BestOfferMultiplier = 10;
    static constexpr const char* MsgSlot = "load_msg";
    static constexpr const char* OpenInterstitial = "game_in_oppo";
    static constexpr const char* NextInterstitial = "game_win";
    static constexpr const char* MultiplyVideo = "double_mfzs";
    static constexpr const char* BestOfferVideo = "level_win_mfzs";
    static constexpr const char* ContinueBonusVideo = "fast_mfzs";

    GameSaveManager* _gameSaveManager = nullptr;
    GameStateManager* _gameStateManager = nullptr;
    ContentLoader* _contentLoader = nullptr;
    CurrencyAnimator* _currencyAnimator = nullptr;

    /// Set when the player paid to play a bonus level on; the level-complete screen clears it once
    /// the panel has been shown again, and every level load clears it.
    bool IsBonusLevelContinue = false;

    Ref<BarPointer> _barPointer;
    int32_t _rewardButtonMultiplier = 2;

    Ref<UIScale> _rewardPlaneUIScale;  ///< the statistics panel
    Ref<UIScale> _buttonPlaneUIScale;  ///< the button area

    Ref<GameObject> _bonusUI;
    Ref<Button> _continueBonusLevelButton;
    Ref<UIScale> _continueBonusLevelButtonUIScale;
    Ref<Button> _rejectBonusLevelButton;
    Ref<UIScale> _rejectBonusLevelButtonUIScale;

    Ref<GameObject> _baseUI;
    Ref<Button> _multiplyRewardButton;
    Ref<UIScale> _multiplyRewardButtonUIScale;
    Ref<Button> _nextLevelButton;
    Ref<UIScale> _nextLevelButtonUIScale;
    Ref<GameObject> _killedEnemiesField;
    Ref<GameObject> _destroyedBoxesField;
    Ref<GameObject> bar;
    Ref<GameObject> point;

    Ref<GameObject> _bestOfferUI;
    Ref<Button> _multiplyX10RewardButton;
    Ref<UIScale> _multiplyX10RewardButtonUIScale;
    Ref<Button> _rejectBestOfferButton;
    Ref<UIScale> _rejectBestOfferButtonUIScale;

    Ref<Text> _coinsCollectedText;
    Ref<Text> _gemsCollectedText;
    Ref<Text> _killedEnemiesText;
    Ref<Text> _destroyedBoxesText;
    Ref<Text> _coinsOnRewardButton;
    Ref<Text> _gemsOnRewardButton;
    Ref<Text> _rewardButtonMultiplierTMP;
    Ref<Text> _secCountTMP;

    Ref<LevelFacade> _levelFacade;
    double _coinsOnStartLevel = 0;
    double _gemsOnStartLevel = 0;
    int32_t _killedEnemies = 0;
    int32_t _destroyedBoxes = 0;
    bool _isRewardViewed = false;

    /// Builds the panel (statistics, the bar with its pointer, the three button sets) under
    /// `parent`, every animator at its hidden start.
    static LevelCompleteRewards& Build(UiFactory& ui, Transform& parent);

    void Construct(GameSaveManager* gameSaveManager, ContentLoader* contentLoader,
                   GameStateManager* gameStateManager);
    void Inject(const Container& container) override;
    /// Subscribes the level statistics and the language change; writes the continue label.
    void Awake() override;
    void OnDestroy() override;

    /// Fills the texts and opens the flow of the loaded level's kind.
    void ShowUI();
    /// Every button non-interactive and every animator back at its start; the flows stop.
    void Reset();
    /// The balance of Soft or Hard gained since the level started (never below 0); 0 for others.
    double GetCoinsCollectedOnLevel(CurrencyType type);
    /// The multiply button's extra amounts and caption for the current multiplier.
    void UpdateRewardButtonUI();

    // --- Button handlers ---
    void MultiplierLevelRewardCall();
    void NextLevelCall();
    void ContinueLevelRewardCall();
    void RejectBonusLevelReward();
    void MultiplierLevelRewardX10Call();
    void RejectBestOffer();

    /// The level number the player sees (OverallLevel + 1).
    int Level() const;
    /// The panel is on its way to the next level.
    bool leaving() const { return _leaving; }

private:
    void OnLevelLoaded();
    void OnEnemyDeath();
    void OnDestroyBox();
    void OnLevelStart();
    void OnLanguageChanged();

    void ShowBaseUI();
    void ShowBonusUI();
    void ShowBestOfferUI();
    void HideUI();
    Routine BaseSequence();
    Routine BonusSequence();
    Routine BestOfferSequence();
    Routine RejectBonusSequence();
    Routine LeaveSequence();

    /// Asks for the video `title`; `grant` runs once it was watched, unless the panel was reset
    /// meanwhile.
    void AskForVideo(const char* title, std::function<void()> grant);
    void PayMultiplier(int32_t multiplier);
    void PayBestOffer();
    void ContinueBonusLevel();
    /// Pays `times` the collected amounts more; the icons fly from `from`.
    void Pay(int32_t times, const Ref<Button>& from);
    void RefreshCollectedTexts();
    void ShowPanels(bool base, bool bonus, bool bestOffer);
    std::string Translate(const std::string& term) const;
    static OstrelManager* Channel();
    /// The six offer buttons and their animators, in the same order.
    std::array<Ref<Button>*, 6> Buttons();
    std::array<Ref<UIScale>*, 6> ButtonScales();

    Localization* _localization = nullptr;
    int _languageListener = 0;
    uint32_t _panelGeneration = 0;  // bumped by Reset: video completions of an earlier panel pay nothing
    bool _leaving = false;
};

}  // namespace zb
