/*
 * Runs the daily reward popup from the due check to the payout. A loaded level triggers
 * UpdateRewardState, which asks the streak whether a claim is due and opens the popup. Opening
 * draws every day and stores the current day's reward in _currentRewardData, and ClaimReward pays
 * that stored value. A skin claim then closes the popup after a delay, while a currency claim
 * offers a multiplier for watching a video. _claimId and _multiplyPaid tie a finished video to its
 * own claim and let it pay once.
 */
#include "src/meta/daily/DailyRewardScreen.h"

#include <string>

#include "engine/inject/Container.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "src/channel/OstrelManager.h"
#include "src/core/Clock.h"
#include "src/core/EventManager.h"
#include "src/meta/daily/DailyRewardItem.h"
#include "src/meta/daily/DailyRewardStreak.h"
#include "src/save/GameSaveManager.h"
#include "src/save/RewardCatalogue.h"
#include "src/ui/RewardButton.h"
#include "src/ui/RewardButtonTimer.h"
#include "src/ui/UIFacade.h"
#include "src/ui/UIScale.h"
#include "src/ui/hud/CurrencyAnimator.h"

namespace zb {
namespace {

// A null transform, or an object without a RectTransform, gives the point (0, 0, 0).
Vec3 ScreenPoint(const Transform* t) {
    const auto* rect = t ? t->gameObject().GetComponent<RectTransform>() : nullptr;
    const Vec2 at = rect ? rect->screenPosition() : Vec2{};
    return {at.x, at.y, 0};
}

void SetInteractable(const Ref<Button>& button, bool on) {
    if (button) button->interactable = on;
}

}  // namespace

DailyRewardScreen::DailyRewardScreen() = default;
// Defined here, where DailyRewardStreak is a complete type, as destroying the owned _streak
// requires.
DailyRewardScreen::~DailyRewardScreen() = default;

void DailyRewardScreen::Construct(GameSaveManager* gameSaveManager, CurrencyAnimator* currencyAnimator,
                                  UIFacade* uiFacade) {
    _gameSaveManager = gameSaveManager;
    _currencyAnimator = currencyAnimator;
    _uiFacade = uiFacade;
}

void DailyRewardScreen::Inject(const Container& container) {
    Construct(container.TryResolve<GameSaveManager>(), container.TryResolve<CurrencyAnimator>(),
              container.TryResolve<UIFacade>());
}

// The base table is indexed by day, the special one by position in SpecialDays.
void DailyRewardScreen::SetTables(const RewardCatalogue& catalogue) {
    _dailyRewardsDataBase = catalogue.dailyRewardsDataBase;
    _dailyRewardsDataSpecial = catalogue.dailyRewardsDataSpecial;
}

void DailyRewardScreen::Awake() {
    BaseMenuScreen::Awake();
    _prefs = world().services().TryResolve<Prefs>();
    // Without a preference store _streak stays null, and UpdateRewardState returns early on that.
    if (_prefs)
        _streak = std::make_unique<DailyRewardStreak>(
            *_prefs, DailyRewardStreak::Rules{_maxStreakCount, _claimCooldown, _claimDeadline});
    else
        Log::Error("DailyRewardScreen: no preference store bound; the daily reward never opens");
    for (size_t a = 0; a < _dailyRewardItems.size(); ++a)
        if (DailyRewardItem* item = _dailyRewardItems[a].get()) {
            // Day numbers are the tile index plus one, so index 0 reads as day 1. The titles were
            // built empty and get their text here.
            item->DayNumber = static_cast<int32_t>(a) + 1;
            item->RefreshTitles();
        }
}

void DailyRewardScreen::Start() {
    EventManager::Subscribe(EventName::LevelLoaded, this, &DailyRewardScreen::UpdateRewardState);
}

DailyRewardStreak* DailyRewardScreen::Streak() const { return _streak.get(); }

DateTime DailyRewardScreen::UtcNow() const { return Clock::From(world().services()).UtcNow(); }

int32_t DailyRewardScreen::_currentStreak() const { return _streak ? _streak->CurrentStreak() : 0; }

std::optional<DateTime> DailyRewardScreen::_lastClaimTime() const {
    return _streak ? _streak->LastClaimTime() : std::nullopt;
}

void DailyRewardScreen::UpdateRewardState() {
    if (!_gameSaveManager || !_streak) return;
    // OverallLevel 0 counts as level 1, hence the added one before the comparison.
    if (_gameSaveManager->GameSaveData.OverallLevel + 1 < FirstLevel) return;
    // Any answer except Wait makes a claim possible. ClaimReward clears the flag again.
    _canClaimReward = _streak->Check(UtcNow()) != DailyRewardStreak::Due::Wait;
    if (_canClaimReward) Open();
}

void DailyRewardScreen::Open() {
    BaseMenuScreen::Open();
    if (OstrelManager* channel = OstrelManager::instance.get()) {
        channel->CheckAdReady(MultiplyVideo, _rewardButtonUIScale ? &_rewardButtonUIScale->gameObject() : nullptr);
        channel->OnHideVesk();
    }
    // Cleared on every opening, so the coming claim can be multiplied once.
    _multiplyPaid = false;
    StopTimer();  // a countdown left paused by a failed video starts afresh
    // Fixes the reward to be claimed, so it has to run before the buttons accept a tap.
    UpdateRewardUI();
    SetButtons(true, true, false);
}

// Redraws all tiles from the streak. With a streak of 2, indexes 0 and 1 get the taken mark, index
// 2 gets the highlight and its reward is stored, and the later ones stay plain. Skins are drawn at
// random on each call, so an extra call changes what is on offer.
void DailyRewardScreen::UpdateRewardUI() {
    const int32_t s = _currentStreak();
    _currentRewardData = std::monostate{};
    for (size_t i = 0; i < _dailyRewardItems.size(); ++i) {
        DailyRewardItem* item = _dailyRewardItems[i].get();
        if (!item) continue;
        const int a = static_cast<int>(i);
        item->Reset();
        if (a < 7) {
            CurrentReward reward;
            for (size_t k = 0; k < std::size(SpecialDays); ++k) {
                // Passes over special days other than this one, and those without a table row or a
                // save manager to ask.
                if (SpecialDays[k] != a || k >= _dailyRewardsDataSpecial.size() || !_gameSaveManager) continue;
                // A copy, so the drawn SkinID does not end up in the table.
                SkinRewardData special = _dailyRewardsDataSpecial[k];
                std::vector<SkinDataSave*> locked = _gameSaveManager->GetRandomLockSkinDataSaveByType(special.SkinType);
                // The player owns every skin of this kind; leaving the loop with no reward lets
                // the base table fill the day.
                if (locked.empty()) break;
                special.SkinID = locked[random().Range(0, static_cast<int>(locked.size()))]->SkinID;
                reward = special;
            }
            // Reached by ordinary days and by special days that found no skin. A day beyond the
            // table keeps an empty reward.
            if (std::holds_alternative<std::monostate>(reward) && i < _dailyRewardsDataBase.size())
                reward = _dailyRewardsDataBase[i];
            std::visit(
                [item](const auto& r) {
                    // The empty alternative is no RewardData, so the call must be compiled out for
                    // it; such a tile keeps its earlier content.
                    if constexpr (!std::is_same_v<std::decay_t<decltype(r)>, std::monostate>) item->SetData(&r);
                },
                reward);
            if (a == s) {
                // Stored with the SkinID just drawn, so the claim grants the very skin the tile
                // reveals.
                _currentRewardData = reward;
                item->SetCurrentDayPrize();
            }
        }
        if (a < s) item->ClaimPrize();
    }
}

// Changes whether taps are accepted, not whether the buttons are visible; the UIScale animators do
// that.
void DailyRewardScreen::SetButtons(bool claim, bool reject, bool multiply) {
    SetInteractable(_claimButton, claim);
    SetInteractable(_rejectButton, reject);
    if (_rewardButton) SetInteractable(_rewardButton->Button, multiply);
}

void DailyRewardScreen::ClaimReward() {
    if (!_canClaimReward || !_streak || !_gameSaveManager) return;
    // Cleared at once, so a second tap returns at the check above.
    _canClaimReward = false;
    // The claim is on record before anything is paid: a crash now loses a day, never pays twice.
    const int32_t s = _streak->Claim(UtcNow());
    if (_prefs && !_prefs->Flush()) Log::Error("DailyRewardScreen: the claim could not be stored");
    // A new id makes callbacks from earlier claims stale: a video started under claim 3 pays
    // nothing once claim 4 is made.
    ++_claimId;
    // The cast turns a negative index into a huge one, so it fails the bound check as well and the
    // tile is null.
    DailyRewardItem* tile = size_t(s) < _dailyRewardItems.size() ? _dailyRewardItems[size_t(s)].get() : nullptr;
    // A skin without an id matches neither branch, nor does an empty reward; then just the claim
    // button goes and the close button keeps working.
    if (const auto* skin = std::get_if<SkinRewardData>(&_currentRewardData); skin && skin->SkinID) {
        if (tile) tile->ClaimPrize(false);
        _gameSaveManager->UseSkin(*skin->SkinID, skin->SkinType);
        SetButtons(false, false, false);
        StartRoutine(RejectRoutine(SkinCloseDelay));
    } else if (const auto* currency = std::get_if<CurrencyRewardData>(&_currentRewardData)) {
        if (tile) tile->ClaimPrize();
        _gameSaveManager->AddCurrency(currency->CurrencyType, currency->Amount);
        if (_currencyAnimator)
            _currencyAnimator->AnimateCollected(ScreenPoint(tile ? tile->IconTransform() : nullptr), currency->Amount,
                                                currency->CurrencyType);
        // The close button comes back after the multiply offer has had its moment.
        SetInteractable(_rejectButton, false);
        if (_rejectButtonUIScale) _rejectButtonUIScale->Hide();
        StartRoutine(ActiveButtons());
    }
    if (_claimButtonUIScale) _claimButtonUIScale->Hide();
    SetInteractable(_claimButton, false);
}

// Shows the multiply offer, then brings the close button back after the delay. CompleteMultiply
// stops this routine, so a paid multiply is not followed by a returning close button.
Routine DailyRewardScreen::ActiveButtons() {
    if (_rewardButton && _rewardButton->Timer) _rewardButton->Timer->SetStartAndStopValue(MultiplierFrom, MultiplierTo).Begin();
    if (_rewardButtonUIScale) _rewardButtonUIScale->Play();
    if (_rewardButton) SetInteractable(_rewardButton->Button, true);
    co_await Wait(RejectButtonDelay);
    if (_rejectButtonUIScale) _rejectButtonUIScale->Play();
    SetInteractable(_rejectButton, true);
}

void DailyRewardScreen::StopTimer() {
    if (RewardButtonTimer* timer = _rewardButton ? _rewardButton->Timer.get() : nullptr) {
        // The countdown is stopped before the reset, or a running step could change the values
        // again.
        timer->StopAllRoutines();
        timer->ResetTimer();
    }
}

// The timer holds the multiplier less one: RemainingDuration 4 means a multiplier of 5. Without a
// timer it is 1, which adds nothing.
int DailyRewardScreen::ShownMultiplier() const {
    const RewardButtonTimer* timer = _rewardButton ? _rewardButton->Timer.get() : nullptr;
    return timer ? timer->RemainingDuration + 1 : 1;
}

void DailyRewardScreen::MultiplyCoinsRewardCall_xTimer() {
    OstrelManager* channel = OstrelManager::instance.get();
    // A second tap while a video plays cannot happen (the video takes the screen); after a failed
    // video the same shown multiplier stays on offer.
    if (!channel || _multiplyPaid) return;
    if (!std::holds_alternative<CurrencyRewardData>(_currentRewardData)) return;
    RewardButtonTimer* timer = _rewardButton ? _rewardButton->Timer.get() : nullptr;
    // What is paid is fixed by what the button showed at the tap; the countdown waits for the video.
    const int extraTimes = ShownMultiplier() - 1;
    const uint32_t claimId = _claimId;
    if (timer && (channel->GetChannel() || channel->CheckAdReady(MultiplyVideo))) timer->SetPaused(true);
    // The callback may run after the screen is gone, so it holds a Ref and tests it first.
    Ref<DailyRewardScreen> self = this;
    channel->OnShowAd(MultiplyVideo, [self, extraTimes, claimId] {
        if (self) self->CompleteMultiply(extraTimes, claimId);
    });
}

void DailyRewardScreen::MultiplyCoinsRewardComplete_xTimer() {
    RewardButtonTimer* timer = _rewardButton ? _rewardButton->Timer.get() : nullptr;
    // RemainingDuration is already the multiplier less one, the same count of extra shares that
    // the tap handler passes.
    CompleteMultiply(timer ? timer->RemainingDuration : 1, _claimId);
}

void DailyRewardScreen::CompleteMultiply(int extraTimes, uint32_t claimId) {
    // Stops a video from an older claim and a second completion for the same one, before any
    // currency is added.
    if (claimId != _claimId || _multiplyPaid) {
        Log::Warning("DailyRewardScreen: a multiply video finished after its claim was over; nothing paid");
        return;
    }
    const auto* currency = std::get_if<CurrencyRewardData>(&_currentRewardData);
    if (currency && _gameSaveManager) {
        _multiplyPaid = true;
        const double amount = currency->Amount * extraTimes;
        _gameSaveManager->AddCurrency(currency->CurrencyType, amount);
        if (_currencyAnimator)
            _currencyAnimator->AnimateCollected(ScreenPoint(_rewardButton ? &_rewardButton->transform() : nullptr),
                                                amount, currency->CurrencyType);
    }
    // Must come before the closing routine starts, since it would stop that one too.
    StopAllRoutines();
    StopTimer();
    StartRoutine(RejectRoutine(MultipliedCloseDelay));
}

// Closes without a delay, after switching the buttons off so that no tap lands during the fade.
void DailyRewardScreen::Reject() {
    SetButtons(false, false, false);
    if (_uiFacade && _uiFacade->CheckIsOnMain())
        if (OstrelManager* channel = OstrelManager::instance.get()) channel->OnShowVesk();
    Close();
}

// The buttons are locked and shrunk before the wait, so nothing can be claimed or multiplied while
// the result stays on view.
Routine DailyRewardScreen::RejectRoutine(float delay) {
    SetButtons(false, false, false);
    for (UIScale* s : {_claimButtonUIScale.get(), _rejectButtonUIScale.get(), _rewardButtonUIScale.get()})
        if (s) s->Hide();
    co_await Wait(delay);
    Close();
}

}  // namespace zb
