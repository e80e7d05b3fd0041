/*
 * Runs the panel at the end of a won level, from counting what was gained to loading the next
 * level. Level events keep the counters and starting balances; ShowUI then picks the base or the
 * bonus flow, each a routine that brings its buttons in over time. Video buttons go through
 * AskForVideo, whose grant pays or continues the level. `_isRewardViewed` allows one paid video
 * per panel, `_leaving` one way out, and `_panelGeneration` drops videos asked for by an earlier
 * panel. Reset clears the first two and raises the third, so it must run before the panel is used
 * again.
 */
#include "src/ui/screens/levelend/LevelCompleteRewards.h"

#include <algorithm>
#include <array>
#include <functional>
#include <initializer_list>

#include "engine/inject/Container.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/text/Concat.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/channel/AttributionEventSender.h"
#include "src/channel/OstrelManager.h"
#include "src/core/EventManager.h"
#include "src/core/GameStateManager.h"
#include "src/core/TextFormattingExtensions.h"
#include "src/core/level/LevelFacade.h"
#include "src/core/loading/ContentLoader.h"
#include "src/save/GameSaveManager.h"
#include "src/ui/UIScale.h"
#include "src/ui/hud/CurrencyAnimator.h"
#include "src/ui/screens/levelend/BarPointer.h"

namespace zb {
namespace {

constexpr float kFirstPanelDelay = 0.1f;
constexpr float kButtonAreaDelay = 0.15f;
constexpr float kNextButtonDelay = 2.5f;  // the multiply offer is seen first
constexpr float kDeclineDelay = 3.0f;
constexpr float kDeclineBonusStep = 0.15f;
constexpr float kLeaveDelay = 1.0f;

std::string Amount(double value) {
    return TextFormattingExtensions::GetNumberWithSuffix(value, 1, false);
}

// This helper and those below skip an empty reference, so a layout may leave out a widget without
// a check at each call.
void SetText(const Ref<Text>& text, const std::string& value) {
    if (text) text->text = value;
}
void Interactable(const Ref<Button>& button, bool on) {
    if (button) button->interactable = on;
}
void Play(const Ref<UIScale>& scale) {
    if (scale) scale->Play();
}
void Hide(const Ref<UIScale>& scale) {
    if (scale) scale->Hide();
}
void Rewind(const Ref<UIScale>& scale) {
    if (scale) scale->ResetToDefault();
}
void Show(const Ref<GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}
void CheckAdReady(const char* title, const Ref<GameObject>& go) {
    if (OstrelManager* channel = OstrelManager::instance.get(); channel && go)
        channel->CheckAdReady(title, go.get());
}
void CheckAdReady(const char* title, const Ref<Button>& button) {
    if (button) CheckAdReady(title, Ref<GameObject>(&button->gameObject()));
}

}  // namespace

// The instance is looked up at each use and may be null, so every caller tests it.
OstrelManager* LevelCompleteRewards::Channel() {
    return OstrelManager::instance.get();
}

// The array holds pointers to the fields, so a widget assigned later is still found. A new button
// belongs here and its scale in ButtonScales, or HideUI and Reset will pass it by.
std::array<Ref<Button>*, 6> LevelCompleteRewards::Buttons() {
    return {&_continueBonusLevelButton, &_rejectBonusLevelButton,  &_multiplyRewardButton,
            &_nextLevelButton,          &_multiplyX10RewardButton, &_rejectBestOfferButton};
}

std::array<Ref<UIScale>*, 6> LevelCompleteRewards::ButtonScales() {
    return {&_continueBonusLevelButtonUIScale, &_rejectBonusLevelButtonUIScale,
            &_multiplyRewardButtonUIScale,     &_nextLevelButtonUIScale,
            &_multiplyX10RewardButtonUIScale,  &_rejectBestOfferButtonUIScale};
}

void LevelCompleteRewards::Construct(GameSaveManager* gameSaveManager, ContentLoader* contentLoader,
                                     GameStateManager* gameStateManager) {
    _gameSaveManager = gameSaveManager;
    _contentLoader = contentLoader;
    _gameStateManager = gameStateManager;
}

void LevelCompleteRewards::Inject(const Container& container) {
    Construct(container.TryResolve<GameSaveManager>(), container.TryResolve<ContentLoader>(),
              container.TryResolve<GameStateManager>());
    _currencyAnimator = container.TryResolve<CurrencyAnimator>();
}

void LevelCompleteRewards::Awake() {
    // The statistics depend on these four events, which arrive during play, long before the panel
    // is shown.
    EventManager::Subscribe(EventName::LevelLoaded, this, &LevelCompleteRewards::OnLevelLoaded);
    EventManager::Subscribe(EventName::EnemyDeath, this, &LevelCompleteRewards::OnEnemyDeath);
    EventManager::Subscribe(EventName::DestroyBox, this, &LevelCompleteRewards::OnDestroyBox);
    EventManager::Subscribe(EventName::LevelStart, this, &LevelCompleteRewards::OnLevelStart);
    // The localization must be found before the text below is built, since Translate returns the
    // bare term without it.
    _localization = world().services().TryResolve<Localization>();
    if (_localization)
        _languageListener = _localization->AddLanguageChangedListener([this] { OnLanguageChanged(); });
    SetText(_secCountTMP, Concat("+", std::to_string(BonusSeconds), " ", Translate("SEC")));
    // This back reference lets the pointer push each new multiplier into the reward button.
    if (_barPointer) _barPointer->LevelCompleteRewards = this;
}

void LevelCompleteRewards::OnDestroy() {
    // The listener captures `this`, so it must be removed before the object goes. Clearing the
    // number makes a second call harmless.
    if (_localization && _languageListener) _localization->RemoveLanguageChangedListener(_languageListener);
    _languageListener = 0;
}

std::string LevelCompleteRewards::Translate(const std::string& term) const {
    return _localization ? _localization->Translate(term) : term;
}

// The saved count starts at zero while levels are numbered from one: a saved 4 means level 5.
// Without a save the level is 1.
int LevelCompleteRewards::Level() const {
    return _gameSaveManager ? _gameSaveManager->GameSaveData.OverallLevel + 1 : 1;
}

// --- Level statistics ---

void LevelCompleteRewards::OnLevelLoaded() {
    // ShowUI reads the level type from this facade, so it must be renewed with each loaded level.
    _levelFacade = LevelFacade::Instance;
    // A continued bonus level that was lost instead of finished must not carry into the next one.
    IsBonusLevelContinue = false;
}

// The two counters go back to zero only in OnLevelStart; Reset leaves them alone.
void LevelCompleteRewards::OnEnemyDeath() {
    ++_killedEnemies;
}

void LevelCompleteRewards::OnDestroyBox() {
    ++_destroyedBoxes;
}

void LevelCompleteRewards::OnLevelStart() {
    // A bonus level played on adds to the same totals, so the second panel multiplies both parts.
    if (IsBonusLevelContinue || !_gameSaveManager) return;
    // The gain is later measured against these balances, so they must be taken before anything is
    // collected.
    _coinsOnStartLevel = _gameSaveManager->GetCurrency(CurrencyType::Soft);
    _gemsOnStartLevel = _gameSaveManager->GetCurrency(CurrencyType::Hard);
    _killedEnemies = 0;
    _destroyedBoxes = 0;
}

// Both texts are joined from translated words and numbers, so they have to be put together again
// in the new language.
void LevelCompleteRewards::OnLanguageChanged() {
    SetText(_secCountTMP, Concat("+", std::to_string(BonusSeconds), " ", Translate("SEC")));
    UpdateRewardButtonUI();
}

// The gain is the present balance less the one at level start: 500 then and 620 now gives 120.
// Anything added meanwhile counts too, including a reward paid by Pay. Other currency types give
// 0.
double LevelCompleteRewards::GetCoinsCollectedOnLevel(CurrencyType type) {
    if (!_gameSaveManager) return 0;
    double gained = 0;
    if (type == CurrencyType::Soft)
        gained = _gameSaveManager->GetCurrency(CurrencyType::Soft) - _coinsOnStartLevel;
    else if (type == CurrencyType::Hard)
        gained = _gameSaveManager->GetCurrency(CurrencyType::Hard) - _gemsOnStartLevel;
    // A balance that fell during the level (a debug reset, say) must not turn a reward into a charge.
    return std::max(gained, 0.0);
}

void LevelCompleteRewards::UpdateRewardButtonUI() {
    // The collected amount is already in the balance, so the button shows only what the video
    // adds: 120 coins at x3 show 240.
    const int32_t extra = _rewardButtonMultiplier - 1;
    SetText(_coinsOnRewardButton, Amount(GetCoinsCollectedOnLevel(CurrencyType::Soft) * extra));
    SetText(_gemsOnRewardButton, Amount(GetCoinsCollectedOnLevel(CurrencyType::Hard) * extra));
    SetText(_rewardButtonMultiplierTMP, Translate("CLAIM") + " x" + std::to_string(_rewardButtonMultiplier));
}

// Called again after a payment, this shows the multiplied total, because the payment has raised
// the balance: 120 collected and 480 paid at x5 read 600.
void LevelCompleteRewards::RefreshCollectedTexts() {
    SetText(_coinsCollectedText, Amount(GetCoinsCollectedOnLevel(CurrencyType::Soft)));
    SetText(_gemsCollectedText, Amount(GetCoinsCollectedOnLevel(CurrencyType::Hard)));
}

// --- Opening ---

void LevelCompleteRewards::ShowUI() {
    if (OstrelManager* channel = Channel()) {
        channel->OnShowMSG(MsgSlot);
        channel->OnShowAdPlaqueOppo(OpenInterstitial, Level());
    }
    // The channel is asked about each video button before the flow below brings any of them in.
    CheckAdReady(MultiplyVideo, _multiplyRewardButton);
    CheckAdReady(BestOfferVideo, _multiplyX10RewardButton);
    CheckAdReady(ContinueBonusVideo, _continueBonusLevelButton);

    RefreshCollectedTexts();
    SetText(_killedEnemiesText, std::to_string(_killedEnemies));
    SetText(_destroyedBoxesText, std::to_string(_destroyedBoxes));
    // The button shows this level's amounts from the first frame, whatever zone the pointer is in.
    if (_barPointer) _rewardButtonMultiplier = _barPointer->Multiplier;
    UpdateRewardButtonUI();

    // With no level facade the panel falls back to the base flow.
    const LevelType type = _levelFacade ? _levelFacade->LevelType : LevelType::BaseLevel;
    // A bonus level offers to continue once. When it ends again after being continued,
    // IsBonusLevelContinue sends it to the base flow, where the reward for both parts is claimed.
    const bool bonus = type == LevelType::BonusLevelWithCoins || type == LevelType::BonusLevelWithGems;
    Show(_killedEnemiesField, !bonus);
    Show(_destroyedBoxesField, bonus);
    // Boss levels of the three coloured kinds get the base flow too, so no level ends without a way on.
    if (bonus && !IsBonusLevelContinue)
        ShowBonusUI();
    else
        ShowBaseUI();
}

// Each caller passes a single true, so one of the three panels is visible at a time.
void LevelCompleteRewards::ShowPanels(bool base, bool bonus, bool bestOffer) {
    Show(_bestOfferUI, bestOffer);
    Show(_bonusUI, bonus);
    Show(_baseUI, base);
}

void LevelCompleteRewards::ShowBaseUI() {
    if (_barPointer) _barPointer->StartAnim();
    // The buttons of the other flows, and the next button, are switched off and rewound so nothing
    // left from an earlier panel can be pressed.
    for (const Ref<Button>* b :
         {&_continueBonusLevelButton, &_multiplyX10RewardButton, &_rejectBonusLevelButton, &_nextLevelButton})
        Interactable(*b, false);
    for (const Ref<UIScale>* s : {&_continueBonusLevelButtonUIScale, &_multiplyX10RewardButtonUIScale,
                                  &_rejectBonusLevelButtonUIScale, &_nextLevelButtonUIScale})
        Rewind(*s);
    // An older sequence still waiting would wake later and enable its own buttons, so it is
    // stopped first.
    StopAllRoutines();
    StartRoutine(BaseSequence());
}

// From the start, the reward area appears after 0.1 s, the multiply button after 0.25 s and the
// next button after 2.75 s. Each button becomes pressable just as its pop begins.
Routine LevelCompleteRewards::BaseSequence() {
    ShowPanels(true, false, false);
    CheckAdReady(BestOfferVideo, bar);
    CheckAdReady(BestOfferVideo, point);
    co_await Wait(kFirstPanelDelay);
    Play(_rewardPlaneUIScale);
    co_await Wait(kButtonAreaDelay);
    Play(_buttonPlaneUIScale);
    Interactable(_multiplyRewardButton, true);
    Play(_multiplyRewardButtonUIScale);
    co_await Wait(kNextButtonDelay);
    Interactable(_nextLevelButton, true);
    Play(_nextLevelButtonUIScale);
}

void LevelCompleteRewards::ShowBonusUI() {
    // The multiply and next buttons belong to the base panel and stay off until the bonus offer
    // has been declined.
    Interactable(_multiplyRewardButton, false);
    Interactable(_nextLevelButton, false);
    Rewind(_multiplyRewardButtonUIScale);
    Rewind(_nextLevelButtonUIScale);
    StopAllRoutines();
    StartRoutine(BonusSequence());
}

// The continue offer is pressable at once; the reject button follows three seconds later.
Routine LevelCompleteRewards::BonusSequence() {
    ShowPanels(false, true, false);
    Play(_rewardPlaneUIScale);
    Play(_buttonPlaneUIScale);
    Interactable(_continueBonusLevelButton, true);
    Play(_continueBonusLevelButtonUIScale);
    co_await Wait(kDeclineDelay);
    Interactable(_rejectBonusLevelButton, true);
    Play(_rejectBonusLevelButtonUIScale);
}

// Reached from NextLevelCall in place of leaving. `_leaving` stays false, so the offer can still
// be bought or rejected.
void LevelCompleteRewards::ShowBestOfferUI() {
    ShowPanels(false, false, true);
    Interactable(_multiplyRewardButton, false);
    Interactable(_nextLevelButton, false);
    Hide(_multiplyRewardButtonUIScale);
    Hide(_nextLevelButtonUIScale);
    StopAllRoutines();
    StartRoutine(BestOfferSequence());
}

Routine LevelCompleteRewards::BestOfferSequence() {
    Interactable(_multiplyX10RewardButton, true);
    Play(_multiplyX10RewardButtonUIScale);
    co_await Wait(kDeclineDelay);
    Interactable(_rejectBestOfferButton, true);
    Play(_rejectBestOfferButtonUIScale);
}

// --- Buttons ---

void LevelCompleteRewards::AskForVideo(const char* title, std::function<void()> grant) {
    OstrelManager* channel = Channel();
    // Without a channel there is no video and so no grant; the panel stays as it is.
    if (_leaving || !channel) return;
    channel->OnHideMSG(MsgSlot);
    // The number is copied at the press and compared when the video reports. If it was 4 and Reset
    // has since made it 5, the video pays nothing.
    const uint32_t generation = _panelGeneration;
    // The grants capture a plain `this`, so they may run only after this Ref has shown that the
    // panel still exists.
    Ref<LevelCompleteRewards> self = this;
    channel->OnShowAd(title, [self, generation, title, grant = std::move(grant)] {
        if (!self) return;
        if (generation != self->_panelGeneration) {
            Log::Warning(std::string("LevelCompleteRewards: a \"") + title +
                         "\" video of an earlier panel completed; ignored");
            return;
        }
        grant();
    });
}

// The pointer is read at the press, because the stored value is only as fresh as the pointer's
// last Update.
void LevelCompleteRewards::MultiplierLevelRewardCall() {
    if (_barPointer) _rewardButtonMultiplier = _barPointer->Multiplier;
    // The multiplier the button showed at the press is the one paid, wherever the pointer sweeps
    // while the video plays.
    const int32_t shown = _rewardButtonMultiplier;
    AskForVideo(MultiplyVideo, [this, shown] { PayMultiplier(shown); });
}

void LevelCompleteRewards::PayMultiplier(int32_t multiplier) {
    // The same press can lead to more than one finished video, and the best offer may have paid
    // already; the flag lets only the first through.
    if (_isRewardViewed || _leaving) {
        Log::Warning(
            "LevelCompleteRewards: a multiplier video completed after its reward was settled; nothing paid");
        return;
    }
    _isRewardViewed = true;
    _rewardButtonMultiplier = multiplier;
    // One share is already in the balance, so x5 pays four more.
    Pay(multiplier - 1, _multiplyRewardButton);
    RefreshCollectedTexts();
    if (_barPointer) _barPointer->StopAnim();
    Interactable(_multiplyRewardButton, false);
    Hide(_multiplyRewardButtonUIScale);
    // HideUI does nothing once `_leaving` is set, which the check at the top has ruled out here.
    HideUI();
}

// `times` counts the extra shares and not the multiplier, so a multiplier of 1 gives 0 and pays
// nothing.
void LevelCompleteRewards::Pay(int32_t times, const Ref<Button>& from) {
    if (!_gameSaveManager || times <= 0) return;
    // Both amounts are worked out before either is added, as the gain is read from the live
    // balance and a payment would change it.
    const double coins = GetCoinsCollectedOnLevel(CurrencyType::Soft) * times;
    const double gems = GetCoinsCollectedOnLevel(CurrencyType::Hard) * times;
    if (coins > 0) _gameSaveManager->AddCurrency(CurrencyType::Soft, coins);
    if (gems > 0) _gameSaveManager->AddCurrency(CurrencyType::Hard, gems);
    // What was paid flies from the button to the currency bar.
    auto* rect = from ? from->gameObject().GetComponent<RectTransform>() : nullptr;
    // The flight is only for show: the currency has been added by now, so a missing animator or
    // button costs the player nothing.
    if (!_currencyAnimator || !rect) return;
    const Vec2 at = rect->screenPosition();
    if (coins > 0) _currencyAnimator->AnimateCollected(Vec3{at.x, at.y, 0}, coins, CurrencyType::Soft);
    if (gems > 0) _currencyAnimator->AnimateCollected(Vec3{at.x, at.y, 0}, gems, CurrencyType::Hard);
}

void LevelCompleteRewards::NextLevelCall() {
    // Further presses are ignored while the panel is on its way out.
    if (_leaving) return;
    if (OstrelManager* channel = Channel()) {
        channel->OnShowAdPlaqueNoOppo(NextInterstitial, Level());
        channel->OnHideMSG(MsgSlot);
    }
    // On each level divisible by BestOfferEvery the best offer comes before leaving, unless a
    // video has already paid for this panel.
    if (Level() % BestOfferEvery == 0 && !_isRewardViewed)
        ShowBestOfferUI();
    else
        HideUI();
}

void LevelCompleteRewards::MultiplierLevelRewardX10Call() {
    AskForVideo(BestOfferVideo, [this] { PayBestOffer(); });
}

void LevelCompleteRewards::PayBestOffer() {
    if (_isRewardViewed || _leaving) {
        Log::Warning(
            "LevelCompleteRewards: a best-offer video completed after its reward was settled; nothing paid");
        return;
    }
    // Set before paying, so a second report of the video stops at the check above.
    _isRewardViewed = true;
    if (OstrelManager* channel = Channel()) channel->OnHideMSG(MsgSlot);
    Pay(BestOfferMultiplier - 1, _multiplyX10RewardButton);
    RefreshCollectedTexts();
    // Bought or rejected, the offer ends the same way, so the payment reuses the reject path to
    // leave.
    RejectBestOffer();
}

void LevelCompleteRewards::RejectBestOffer() {
    if (_leaving) return;
    // This path starts the leave routine itself; with the flag set, neither HideUI nor another
    // press can start a second one.
    _leaving = true;
    StopAllRoutines();
    Interactable(_rejectBestOfferButton, false);
    Interactable(_multiplyX10RewardButton, false);
    Hide(_rejectBestOfferButtonUIScale);
    Hide(_multiplyX10RewardButtonUIScale);
    Hide(_buttonPlaneUIScale);
    StartRoutine(LeaveSequence());
}

void LevelCompleteRewards::ContinueLevelRewardCall() {
    AskForVideo(ContinueBonusVideo, [this] { ContinueBonusLevel(); });
}

void LevelCompleteRewards::ContinueBonusLevel() {
    // A second report for the same offer finds IsBonusLevelContinue already set and does not
    // restart the level again.
    if (_leaving || IsBonusLevelContinue) {
        Log::Warning("LevelCompleteRewards: a continue video completed after the panel moved on; ignored");
        return;
    }
    // The flag must be set before the state change below: OnLevelStart reads it to keep the
    // starting balances and counters. Reset does not clear it.
    IsBonusLevelContinue = true;
    Reset();
    // Gameplay raises LevelStart again: the bonus level's countdown starts over.
    if (_gameStateManager) _gameStateManager->SetGameState(GameState::Gameplay);
}

// Declining does not leave the level; it swaps the bonus panel for the base one, where the reward
// can still be multiplied.
void LevelCompleteRewards::RejectBonusLevelReward() {
    if (_leaving) return;
    if (OstrelManager* channel = Channel()) {
        channel->OnHideMSG(MsgSlot);
        channel->OnShowAdPlaqueNoOppo(NextInterstitial, Level());
    }
    // Stops the bonus sequence, which could otherwise still be waiting to bring in its reject
    // button.
    StopAllRoutines();
    StartRoutine(RejectBonusSequence());
}

Routine LevelCompleteRewards::RejectBonusSequence() {
    Interactable(_rejectBonusLevelButton, false);
    Interactable(_continueBonusLevelButton, false);
    Hide(_rejectBonusLevelButtonUIScale);
    Hide(_continueBonusLevelButtonUIScale);
    Hide(_buttonPlaneUIScale);
    // The button area is hidden first, and the panels are swapped after this short pause, while it
    // is out of the way.
    co_await Wait(kDeclineBonusStep);
    Show(_bestOfferUI, false);
    Rewind(_multiplyRewardButtonUIScale);
    Rewind(_nextLevelButtonUIScale);
    CheckAdReady(BestOfferVideo, bar);
    CheckAdReady(BestOfferVideo, point);
    Show(_baseUI, true);
    Show(_bonusUI, false);
    Play(_buttonPlaneUIScale);
    // The bonus flow does not start the pointer, so it is set going here, before the multiply
    // button can be pressed.
    if (_barPointer) _barPointer->StartAnim();
    Interactable(_multiplyRewardButton, true);
    Play(_multiplyRewardButtonUIScale);
    // The next button waits as long after the multiply button as in BaseSequence, 2.65 s from the
    // start of this routine.
    co_await Wait(kNextButtonDelay);
    Interactable(_nextLevelButton, true);
    Play(_nextLevelButtonUIScale);
}

void LevelCompleteRewards::HideUI() {
    if (_leaving) return;
    // Set first, so that of several calls only one reaches the routine that raises the level.
    _leaving = true;
    // This must come before StartRoutine below, or it would stop the leave sequence as well.
    StopAllRoutines();
    for (const Ref<Button>* b : Buttons()) Interactable(*b, false);
    for (const Ref<UIScale>* s : ButtonScales()) Hide(*s);
    Hide(_rewardPlaneUIScale);
    Hide(_buttonPlaneUIScale);
    StartRoutine(LeaveSequence());
}

Routine LevelCompleteRewards::LeaveSequence() {
    // A Reset during this second stops the routine, and then the level is neither raised nor
    // loaded.
    co_await Wait(kLeaveDelay);
    // Every way on from a won level (next, the multiplier, the x10 offer) is a completion for
    // the attribution service, sent with the level just won.
    if (AttributionEventSender* attribution = AttributionEventSender::instance.get())
        attribution->SendValueLevelComplete();
    // The level is raised after the attribution event, which reports the one just won, and before
    // the load that moves on to the next.
    if (_gameSaveManager) _gameSaveManager->IncreaseLevel();
    if (_contentLoader) _contentLoader->LoadNextLevel();
}

// Returns the widgets and the per-panel flags to their starting state. Counters, starting balances
// and IsBonusLevelContinue stay, because a continued bonus level still needs them.
void LevelCompleteRewards::Reset() {
    StopAllRoutines();
    // From here on, a video asked for before the reset no longer matches and is ignored.
    ++_panelGeneration;
    _isRewardViewed = false;
    _leaving = false;
    Rewind(_rewardPlaneUIScale);
    Rewind(_buttonPlaneUIScale);
    // Everything starts off and rewound; the flow chosen by the next ShowUI enables the buttons it
    // needs.
    for (const Ref<Button>* b : Buttons()) Interactable(*b, false);
    for (const Ref<UIScale>* s : ButtonScales()) Rewind(*s);
}

}  // namespace zb
