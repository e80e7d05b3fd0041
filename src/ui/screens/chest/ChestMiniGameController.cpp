/*
 * Runs a visit to the chest room: it picks the best prize, decides and pays what each chest holds,
 * and offers more keys or the way out once the keys are gone. OnScreenOpen must run first, since
 * it clears the last visit and chooses the prize that later rolls can win. Each tap then comes in
 * through OnChestOpen, which pays, spends the key and, after the last one, starts the button
 * routine. A watched video raises the prize tier and refills the keys, until the last tier leaves
 * only the continue button.
 */
#include "src/ui/screens/chest/ChestMiniGameController.h"

#include <algorithm>
#include <string>

#include "engine/inject/Container.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/random/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "src/channel/OstrelManager.h"
#include "src/core/EventManager.h"
#include "src/feedback/VibrationService.h"
#include "src/save/GameSaveManager.h"
#include "src/save/RewardCatalogue.h"
#include "src/save/ShopService.h"
#include "src/ui/UIFacade.h"
#include "src/ui/UIScale.h"
#include "src/ui/hud/KeyIcons.h"
#include "src/ui/screens/chest/BestPrize.h"
#include "src/ui/screens/chest/ChestIcons.h"
#include "src/ui/screens/chest/ChestItem.h"
#include "src/ui/screens/chest/ChestMiniGameScreen.h"
#include "src/ui/skinpictures/SkinPictureCache.h"

namespace zb {
namespace {

// The pulse swings between scale 1 and 1.08, taking 0.45 each way, so one full beat lasts 0.9.
constexpr float kPulseScale = 1.08f;
constexpr float kPulseHalfPeriod = 0.45f;

struct LockedSkin {
    int id;
    SkinType type;
};

// The prize skin's own picture, else its catalogue icon or the kind's stand-in.
Sprite ChestPrizePicture(Scene& scene, const LockedSkin& pick, const SkinData* entry) {
    if (Sprite painted = SkinPictureCache::Picture(scene, pick.type, pick.id); painted.valid())
        return painted;
    return ChestIcons::Get(scene.world(), entry ? entry->Icon : "", ChestIcons::SkinFallback(pick.type));
}

void ShowButton(const Ref<Button>& button, const Ref<UIScale>& scale) {
    if (button) button->interactable = true;
    if (scale) scale->Play();
}

void HideButton(const Ref<Button>& button, const Ref<UIScale>& scale) {
    // The button stops taking clicks at once, not when the shrinking has ended.
    if (button) button->interactable = false;
    if (scale) scale->Hide();
}

}  // namespace

void ChestMiniGameController::Construct(GameSaveManager* gameSaveManager, ShopService* shopService,
                                        UIFacade* uiFacade) {
    _gameSaveManager = gameSaveManager;
    _shopService = shopService;
    _uiFacade = uiFacade;
}

void ChestMiniGameController::Inject(const Container& container) {
    Construct(container.TryResolve<GameSaveManager>(), container.TryResolve<ShopService>(),
              container.TryResolve<UIFacade>());
}

void ChestMiniGameController::Awake() {
    // Chests reach their controller only through this link; one that is not in _chestItems would
    // answer a tap with the no-keys tip.
    for (const Ref<ChestItem>& chest : _chestItems)
        if (chest) chest->ChestMiniGameController = this;
    EventManager::Subscribe(EventName::Reset, this, &ChestMiniGameController::Reset);
    HideButtons();
}

// The lists are copied, so later changes to the catalogue do not reach the room. They have to be
// in place before the screen opens, because the best prize is drawn from them then.
void ChestMiniGameController::SetAwards(const RewardCatalogue& catalogue) {
    _tierOneAwards = catalogue.tierOneAwards;
    _tierTwoAwards = catalogue.tierTwoAwards;
    _tierThreeAwards = catalogue.tierThreeAwards;
    _BestPrizeAwards = catalogue.bestPrizeAwards;
    _bestPrizeSkinTypes = catalogue.bestPrizeSkinTypes;
}

Prefs* ChestMiniGameController::prefs() const {
    return world().services().TryResolve<Prefs>();
}

bool ChestMiniGameController::_hasFirstBestPrizeAwarded() const {
    // The stored flag decides when Prefs exist; the in-memory copy serves only without them and so
    // lasts no longer than this object.
    if (Prefs* p = prefs()) return p->GetInt(kFirstBestPrizeKey, 0) == 1;
    return _firstBestPrizeFallback;
}

void ChestMiniGameController::SetHasFirstBestPrizeAwarded(bool value) {
    _firstBestPrizeFallback = value;
    if (Prefs* p = prefs()) p->SetInt(kFirstBestPrizeKey, value ? 1 : 0);
}

bool ChestMiniGameController::HasKeyForChest() const {
    // Read from the record: the save manager's getter logs every call.
    return _gameSaveManager && _gameSaveManager->GameSaveData.KeysForChests > 0;
}

// --- Opening ---

void ChestMiniGameController::StartVisit() {
    // A visit always starts fresh, even when no level load reset the room since the last one:
    // chests left open from then would leave nothing to spend the keys on.
    Reset();
    // The controller's Reset does not touch the chests. On the bus event they hear Reset
    // themselves, but a visit starts without that event, so they are reset here.
    for (const Ref<ChestItem>& chest : _chestItems)
        if (chest) chest->Reset();
}

void ChestMiniGameController::OnScreenOpen() {
    StartVisit();
    if (_rewardButton) {
        if (OstrelManager* channel = OstrelManager::instance.get())
            channel->CheckAdReady(kFreeKeysPlacement, &_rewardButton->gameObject());
        else
            _rewardButton->gameObject().SetActive(false);  // no channel, no video
    }
    VibrationService::OpenChestScreen();
    // Has to follow StartVisit, whose Reset would otherwise throw the chosen prize away.
    ChooseBestPrize();
    ShowKeys();
    // Opened without keys (a debug open) the way out comes at once instead of never.
    if (!HasKeyForChest()) StartButtonSequence();
}

void ChestMiniGameController::ShowKeys() {
    if (!_keyIcons) return;
    // The icons are first filled and then emptied one by one for the missing keys. If kKeysPerTier
    // is 3 and the save holds 1 key, the loop runs for 1 and 2 and two icons go out. A count below
    // 0 or above the tier's number is clamped, so the icons never go out of step with their row.
    _keyIcons->RestoreKeys();
    const int keys = _gameSaveManager ? _gameSaveManager->GameSaveData.KeysForChests : 0;
    for (int i = std::clamp(keys, 0, kKeysPerTier); i < kKeysPerTier; ++i) _keyIcons->UseTheKey();
}

void ChestMiniGameController::ChooseBestPrize() {
    // A locked skin is preferred; the currency awards are drawn from only when no skin could be
    // set on the card.
    _hasBestPrize = ChooseSkinPrize();
    if (_hasBestPrize || _BestPrizeAwards.empty()) {
        if (!_hasBestPrize)
            Log::Error("chest room: no locked skin and no best-prize award; chests pay tier awards only");
        return;
    }
    const ChestRewardData& award =
        _BestPrizeAwards[size_t(random().Range(0, static_cast<int>(_BestPrizeAwards.size())))];
    _bestRewardData = award;
    _hasBestPrize = true;
    if (_bestPrize)
        _bestPrize->SetBestPrize(
            award.Amount, award.CurrencyType,
            ChestIcons::Get(world(), award.Icon, ChestIcons::CurrencyFallback(award.CurrencyType)),
            award.Title);
}

bool ChestMiniGameController::ChooseSkinPrize() {
    if (!_gameSaveManager) return false;
    std::vector<LockedSkin> locked;
    for (SkinType type : _bestPrizeSkinTypes) {
        auto saves = _gameSaveManager->GetDataSaveByType(type);
        if (!saves) continue;
        // Locked skins of all the listed kinds go into one pool, so the draw is even per skin and
        // not per kind: with 9 locked in one kind and 1 in another, the first kind comes up 9
        // times in 10.
        for (const SkinDataSave& s : *saves)
            if (s.SkinState == SkinState::Lock) locked.push_back({s.SkinID, type});
    }
    if (locked.empty()) return false;
    const LockedSkin pick = locked[size_t(random().Range(0, static_cast<int>(locked.size())))];
    const std::vector<SkinData>* catalogue = _shopService ? _shopService->GetDataByType(pick.type) : nullptr;
    // The saved skin id doubles as the index into the kind's catalogue, so it is range-checked
    // first. An id outside it is still offered as a prize, with an empty title.
    const SkinData* entry = catalogue && pick.id >= 0 && size_t(pick.id) < catalogue->size()
                                ? &(*catalogue)[size_t(pick.id)]
                                : nullptr;
    if (!entry)
        Log::Error("chest room: saved skin " + std::to_string(pick.id) + " of kind " +
                   std::to_string(static_cast<int>(pick.type)) +
                   " has no catalogue entry; shown without its picture");
    if (_bestPrize)
        _bestPrize->SetBestPrize(pick.id, pick.type, ChestPrizePicture(scene(), pick, entry),
                                 entry ? entry->Title : "");
    else
        Log::Error("chest room: no best-prize card to hold the skin prize");
    // False without a card to hold the prize, which sends ChooseBestPrize on to the currency
    // awards.
    return _bestPrize.get() != nullptr;
}

bool ChestMiniGameController::HasBestPrize() const {
    // Both parts matter: a currency award can be chosen while there is no card, and
    // UnlockBestPrize reads the prize from the card.
    return _hasBestPrize && _bestPrize;
}

// --- A chest ---

void ChestMiniGameController::OnChestOpen(ChestItem& chest) {
    // The key is spent after the prize is paid, and the check for remaining keys must come after
    // the spending, or the last chest would not bring up the buttons.
    PayPrize(chest);
    if (_keyIcons) _keyIcons->UseTheKey();
    if (_gameSaveManager) _gameSaveManager->UseKeyForChest();
    if (!HasKeyForChest()) StartButtonSequence();
}

// `n` counts the rolls already made, from 0. Taken over three chests, the prize falls on the first
// in 3 of 9 cases, on the second in 4 of 9 (2/3 times 2/3) and on the third in the remaining 2 of
// 9.
ChestMiniGameController::Prize ChestMiniGameController::RollOnCount(int n) {
    // One in three on the first chest, two in three on the second, sure on the third; a prize
    // already won this visit is not won again.
    switch (n) {
        case 0:
            return !_isBestPrizeUnlock && random().Range(0, 3) == 2 ? Prize::Best : Prize::TierAward;
        case 1:
            return !_isBestPrizeUnlock && random().Range(0, 3) != 0 ? Prize::Best : Prize::TierAward;
        case 2:
            return !_isBestPrizeUnlock ? Prize::Best : Prize::TierAward;
        default:
            return Prize::None;
    }
}

ChestMiniGameController::Prize ChestMiniGameController::GetRandomPrize() {
    // Until the first best prize has been won, the rolls happen on tier 1; from then on they
    // happen on tier 3. A win on tier 1 sets the flag, so the next chest of that tier takes the
    // lower branch and pays a tier award. Should the same visit reach tier 3, RollOnCount still
    // refuses a second win because _isBestPrizeUnlock is set.
    if (!_hasFirstBestPrizeAwarded()) {
        if (_currentPrizeTier == 1) {
            const Prize prize = RollOnCount(_rollCountOnFirstTier++);
            if (prize == Prize::Best) SetHasFirstBestPrizeAwarded(true);
            return prize;
        }
        if (_currentPrizeTier == 2 || _currentPrizeTier == 3) return Prize::TierAward;
        return Prize::None;
    }
    if (_currentPrizeTier == 1 || _currentPrizeTier == 2) return Prize::TierAward;
    if (_currentPrizeTier == 3) return RollOnCount(_rollCountOnThirdTier++);
    return Prize::None;
}

void ChestMiniGameController::PayPrize(ChestItem& chest) {
    const Prize prize = GetRandomPrize();
    // A winning roll with no prize to give falls through to an ordinary award.
    if (prize == Prize::Best && HasBestPrize()) return UnlockBestPrize(chest);
    // A spent key always buys something: past the rolls or the tiers it buys the nearest tier's award.
    PayTierAward(std::clamp(_currentPrizeTier, 1, kLastTier), chest);
}

const std::vector<ChestRewardData>* ChestMiniGameController::AwardsOfTier(int tier) const {
    switch (tier) {
        case 1:
            return &_tierOneAwards;
        case 2:
            return &_tierTwoAwards;
        case 3:
            return &_tierThreeAwards;
        default:
            return nullptr;
    }
}

void ChestMiniGameController::PayTierAward(int tier, ChestItem& chest) {
    const std::vector<ChestRewardData>* awards = AwardsOfTier(tier);
    // The chest opens on an empty award here, so the tap still ends in an opened chest and the key
    // is still spent by OnChestOpen.
    if (!awards || awards->empty()) {
        Log::Error("chest room: tier " + std::to_string(tier) + " has no awards; the chest is empty");
        chest.ShowOrdinaryAward({});
        return;
    }
    const ChestRewardData& award = (*awards)[size_t(random().Range(0, static_cast<int>(awards->size())))];
    // Paid before it is shown: the flight the chest starts is only a picture of money already in
    // the save.
    if (_gameSaveManager) _gameSaveManager->AddCurrency(award.CurrencyType, award.Amount);
    chest.ShowOrdinaryAward(award);
}

void ChestMiniGameController::UnlockBestPrize(ChestItem& chest) {
    // Makes every later roll of this visit come out as a tier award. The card is used below
    // without a test, so callers must have checked HasBestPrize, as PayPrize does.
    _isBestPrizeUnlock = true;
    if (_gameSaveManager) {
        if (_bestPrize->AwardIsSkin()) {
            const auto [id, type] = _bestPrize->GetBestSkinPrize();
            _gameSaveManager->UseSkin(id, type);
        } else {
            _gameSaveManager->AddCurrency(_bestPrize->CurrencyType(), _bestPrize->Value());
        }
    }
    chest.ShowBestAward();
}

// --- Buttons ---

void ChestMiniGameController::StartButtonSequence() {
    // Ends a sequence still waiting, so two of them cannot bring up buttons side by side.
    StopRoutine(_buttonSequence);
    _buttonSequence = StartRoutine(ButtonSequence());
}

Routine ChestMiniGameController::ButtonSequence() {
    if (_keyIconsUIScale) _keyIconsUIScale->Hide();
    // On the last tier there is no further tier to sell keys for, so only the way on is shown.
    if (_currentPrizeTier >= kLastTier) {
        ShowButton(_continueButton, _continueButtonUIScale);
        co_return;
    }
    // Each offer gets its own number, by which a video's callback can tell whether it belongs to
    // the offer now open.
    ++_freeKeysOffer;
    _freeKeysOffered = true;
    ShowButton(_rewardButton, _rewardButtonUIScale);
    co_await Wait(_delayUntilPulse);
    StartPulse();
    // Both delays count from the start of the offer, so the second wait is only the difference:
    // with 1 and 3 the pulse starts at 1 and the reject button comes at 3. _delayUntilShow should
    // therefore not be the smaller one.
    co_await Wait(_delayUntilShow - _delayUntilPulse);
    ShowButton(_rejectButton, _rejectButtonUIScale);
}

void ChestMiniGameController::StartPulse() {
    GameObject* target = _rewardButtonPulseTarget.get();
    auto* tweens = world().services().TryResolve<TweenManager>();
    if (!target || !tweens) return;
    // HideButtons only pauses the pulse, so a later offer picks up the same tween instead of
    // stacking a second one on the target.
    if (_rewardButtonPulseScale.IsActive()) {
        _rewardButtonPulseScale.Play();
        return;
    }
    // The tween starts from the current scale, so it is set to 1 first to keep the swing between 1
    // and 1.08.
    target->transform().localScale = {1, 1, 1};
    _rewardButtonPulseScale = tweens->Scale(*target, kPulseScale, kPulseHalfPeriod)
                                  .SetEase(Ease::InOutSine)
                                  .SetLoops(-1, LoopType::Yoyo);
}

void ChestMiniGameController::HideButtons() {
    HideButton(_continueButton, _continueButtonUIScale);
    HideButton(_rewardButton, _rewardButtonUIScale);
    HideButton(_rejectButton, _rejectButtonUIScale);
    _rewardButtonPulseScale.Pause();
}

void ChestMiniGameController::GetFreeKeysRewardCall() {
    OstrelManager* channel = OstrelManager::instance.get();
    if (!channel || !_freeKeysOffered) return;
    Ref<ChestMiniGameController> self = this;
    // Captured by value: if offer 1's video reports while offer 2 is open, 1 differs from 2 and
    // the callback pays nothing.
    const int offer = _freeKeysOffer;
    channel->OnShowAd(kFreeKeysPlacement, [self, offer] {
        // A video that reports twice, or late after the keys were given or the room was left,
        // pays nothing more.
        if (!self || !self->_freeKeysOffered || self->_freeKeysOffer != offer) return;
        // The routine may still be waiting to show the reject button, so it is stopped before the
        // buttons are hidden; otherwise that button would come up over the refilled keys.
        self->StopRoutine(self->_buttonSequence);
        self->HideButtons();
        self->GrantFreeKeys();
    });
}

void ChestMiniGameController::RewardButtonRestoreKeys() {
    GrantFreeKeys();
}

void ChestMiniGameController::GrantFreeKeys() {
    // Closing the offer first is what turns away a second report of the same video.
    _freeKeysOffered = false;
    if (_keyIconsUIScale) _keyIconsUIScale->Play();
    // The new keys open chests of the next tier, which changes both the award list and whether
    // best-prize rolls take place.
    _currentPrizeTier += 1;
    if (_gameSaveManager) _gameSaveManager->AddKeyForChest(kKeysPerTier);
    if (_keyIcons) _keyIcons->RestoreKeys();
}

void ChestMiniGameController::Close() {
    // Withdraws the offer, so a video that finishes after the player has left gives no keys and no
    // tier.
    _freeKeysOffered = false;
    StopRoutine(_buttonSequence);
    HideButtons();
    if (_uiFacade) {
        _uiFacade->OpenLevelCompleteScreen();
        return;
    }
    // Without the switchboard the room still lets the player out.
    Log::Error("chest room: no switchboard to open the level-complete screen; the room only closes");
    if (auto* screen = gameObject().GetComponentInParent<ChestMiniGameScreen>()) screen->Close();
}

// Serves both the bus event and StartVisit. It leaves the room without a chosen prize, so
// ChooseBestPrize has to run again before a best prize can be paid. The pending routine is stopped
// before the buttons are hidden, so it cannot show one afterwards.
void ChestMiniGameController::Reset() {
    _bestRewardData.reset();
    _hasBestPrize = false;
    _isBestPrizeUnlock = false;
    _currentPrizeTier = 1;
    _rollCountOnThirdTier = 0;
    _freeKeysOffered = false;
    StopRoutine(_buttonSequence);
    HideButtons();
}

}  // namespace zb
