/*
 * Fills and animates the town's menu. Build lays out the widgets, Inject supplies the save manager
 * and the currency animator, and Open refreshes the figures before its routine pops the panels in.
 * The figures are copied into the texts from the save data or the lot's settings, so a later
 * change shows after the matching Update method runs again. A claim goes through GameSaveManager,
 * and the amounts it returns drive the flying icons. Close drops the selection, the buy buttons
 * and the light at once, while the town stays drawn a little longer.
 */
#include "src/meta/town/MetaScreen.h"

#include <charconv>
#include <cmath>

#include "engine/inject/Container.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/IconSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/channel/OstrelManager.h"
#include "src/meta/town/MetaBuilding.h"
#include "src/meta/town/MetaConfig.h"
#include "src/meta/town/MetaConstructionObject.h"
#include "src/meta/town/MetaManager.h"
#include "src/meta/town/TownScreenLayout.h"
#include "src/save/CurrencyType.h"
#include "src/save/GameSaveManager.h"
#include "src/ui/ScreenShell.h"
#include "src/ui/UIAnimationSequence.h"
#include "src/ui/UIFacade.h"
#include "src/ui/UIFade.h"
#include "src/ui/UIScale.h"
#include "src/ui/hud/CurrencyAnimator.h"

namespace zb {
namespace {

// to_chars writes the fewest digits that read back as the same double: 12.0 gives "12", 0.1 gives
// "0.1". Such text needs at most 24 characters, so the buffer cannot run out; no terminator is
// written, hence the string is built from the end pointer.
std::string ShortestText(double value) {
    char buf[40];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

// A whole number from a float, an exact half going to the even neighbour.
std::string RoundedText(double value) {
    // In the default rounding mode 12.5 gives "12" and 13.5 gives "14". A value such as -0.3
    // rounds to minus zero, which would print as "-0"; it compares equal to zero and is replaced
    // by plain 0.
    const float f = std::nearbyint(static_cast<float>(value));
    return ShortestText(static_cast<double>(f == 0.0f ? 0.0f : f));
}

// An unset widget is skipped, here and in Play and Hide, so the callers need not test each
// reference.
void SetText(const Ref<Text>& text, const std::string& value) {
    if (text) text->text = value;
}

void Play(const Ref<UIScale>& s) {
    if (s) s->Play();
}
void Hide(const Ref<UIScale>& s) {
    if (s) s->Hide();
}

}  // namespace

MetaScreen& MetaScreen::Build(UiFactory& ui, Transform& parent) {
    ScreenShell shell = ScreenShell::Build(ui, parent, "MetaScreen");
    auto& screen = shell.object.AddComponent<MetaScreen>();
    TownScreenLayout::Build(ui, shell.content.transform(), screen);
    // The fade is the one step of both sequences; the income panel, close button and claim buttons
    // are popped in by Opening instead.
    Ref<UIFade> f = &shell.fade;
    shell.sequence.openSequence = {{{PlayOf(f)}, 0.0f}};
    shell.sequence.closeSequence = {{{HideOf(f)}, 0.0f}};
    return screen;
}

void MetaScreen::Construct(zb::GameSaveManager* gameSaveManager, zb::CurrencyAnimator* currencyAnimator) {
    _gameSaveManager = gameSaveManager;
    _currencyAnimator = currencyAnimator;
}

void MetaScreen::Inject(const Container& container) {
    // Either service may be absent and leaves a null pointer, so the methods test before use.
    // Without the animator a claim is still paid, just with no icons flying.
    Construct(container.TryResolve<zb::GameSaveManager>(), container.TryResolve<zb::CurrencyAnimator>());
}

std::string MetaScreen::PerMinute(double value) const {
    const auto* loc = world().services().TryResolve<Localization>();
    return ShortestText(value) + (loc ? loc->Translate(PerMinuteTerm) : std::string());
}

void MetaScreen::Open() {
    OstrelManager* channel = OstrelManager::instance.get();
    if (channel) channel->CheckAdReady(BuyPlacement, buyWithAdButtonObject.get());
    // Comes before a lot can be selected here, because UpdateBuyButtonsUI leaves the icons alone
    // while a lot has no pictures.
    if (_metaManager) _metaManager->EnsurePictures();
    BaseMenuScreen::Open();
    UpdateIncomePanel();
    UpdateAccumulatedReward();
    // Id 0 means the very first lot is still the next one to build, so the hint shows.
    if (_metaManager && _metaManager->TutorialMetaBuildingId() == 0)
        TutorEnable();
    else
        TutorDisable();
    // Drops an Opening still waiting from an earlier open; otherwise two of them would play the
    // claim buttons.
    StopAllRoutines();
    StartRoutine(Opening());
    if (_metaDirectionalLight) _metaDirectionalLight->SetActive(true);
    if (_metaManager) _metaManager->SetTownShown(true);
    if (channel) channel->CheckAdReady(DoubleClaimPlacement, claimDoubleButtonObject.get());
}

Routine MetaScreen::Opening() {
    Play(_incomePanel);
    Play(_closeButton);
    co_await Wait(OpeningDelay);
    // Read after the wait, so income gathered in the meantime counts. One non-zero currency is
    // enough; with both at zero the claim buttons are not played.
    if (_gameSaveManager && (_gameSaveManager->GameSaveData.AccumulatedCoins != 0 ||
                             _gameSaveManager->GameSaveData.AccumulatedGems != 0)) {
        _isClaimButtonActive = true;
        Play(_claimButtonUIScale);
        Play(_claimDoubleButtonUIScale);
    }
}

void MetaScreen::Close() {
    TutorDisable();
    BaseMenuScreen::Close();
    // SelectMetaBuilding ignores the lot that is already selected, so without this a tap on the
    // same lot after reopening would not bring its buy buttons back.
    ClearCurrentSelectMetaBuilding();
    CloseBuyButtons();
    if (_metaDirectionalLight) _metaDirectionalLight->SetActive(false);
    if (_metaManager) _metaManager->SetTownShown(false, TownHideDelay);
}

void MetaScreen::ActivateClaimButton() {
    _isClaimButtonActive = true;
    Play(_claimButtonUIScale);
}

void MetaScreen::OpenBuyButtons(MetaBuilding& lot) {
    UpdateBuyButtonsUI(lot);
    Play(_buyWithCoinsButtonUIScale);
    Play(_buyWithGemsButtonUIScale);
    Play(_buyWithAdButtonUIScale);
}

void MetaScreen::CloseBuyButtons() {
    Hide(_buyWithCoinsButtonUIScale);
    Hide(_buyWithGemsButtonUIScale);
    Hide(_buyWithAdButtonUIScale);
}

void MetaScreen::UpdateBuyButtonsUI(MetaBuilding& lot) {
    const MetaConfig::BuildingSettings* s =
        _metaConfig ? _metaConfig->GetBuildingSettingsByID(lot.ID()) : nullptr;
    // A lot without settings keeps whatever the texts held before. The coin variant shows coin
    // income, the gem variant gem income, and the video variant both, with no price text of its
    // own.
    if (s) {
        SetText(_buyWithCoinsButtonIncomeCoins, PerMinute(s->CoinsIncomePerMin()));
        SetText(_buyWithGemsButtonIncomeGems, PerMinute(s->GemsIncomePerMin()));
        SetText(_buyWithAdButtonIncomeCoins, PerMinute(s->CoinsIncomePerMin()));
        SetText(_buyWithAdButtonIncomeGems, PerMinute(s->GemsIncomePerMin()));
        SetText(_buyWithCoinsButtonPrice, ShortestText(s->PriceInCoins()));
        SetText(_buyWithGemsButtonPrice, ShortestText(s->PriceInGems()));
    }
    // The video picture stands for all three: TownBuilder::DrawPictures assigns it last, after the
    // coin and gem ones.
    if (lot.ConstructionObjectForAdIcon().valid()) {
        if (_buyWithCoinsButtonIcon) _buyWithCoinsButtonIcon->sprite = lot.ConstructionObjectForCoinsIcon();
        if (_buyWithGemsButtonIcon) _buyWithGemsButtonIcon->sprite = lot.ConstructionObjectForGemsIcon();
        if (_buyWithAdButtonIcon) _buyWithAdButtonIcon->sprite = lot.ConstructionObjectForAdIcon();
    }
    UpdatePurchasedUI(lot);
}

void MetaScreen::UpdatePurchasedUI(MetaBuilding& lot) {
    struct Row {
        MetaBuildingState state;
        Ref<GameObject>& price;
        Ref<GameObject>& mark;
    };
    // Each row refers to the members themselves, not copies, and pairs a variant's price group
    // with its built mark. Exactly one of the two is switched on; a variant with no model counts
    // as not built.
    for (const Row& row : {Row{MetaBuildingState::BuildingForCoins, _coinsPriceGroup, _coinsBuiltMark},
                           Row{MetaBuildingState::BuildingForGems, _gemsPriceGroup, _gemsBuiltMark},
                           Row{MetaBuildingState::BuildingForAd, _adPriceGroup, _adBuiltMark}}) {
        const MetaConstructionObject* model = lot.GetConstructionObjectByState(row.state);
        const bool built = model && model->IsPurchased();
        if (row.price) row.price->SetActive(!built);
        if (row.mark) row.mark->SetActive(built);
    }
}

void MetaScreen::UpdateIncomePanel() {
    if (!_gameSaveManager) return;
    // Income is shown unrounded, as 0.5 for example, unlike the gathered amounts, which go through
    // RoundedText.
    SetText(_coinsIncome, ShortestText(_gameSaveManager->GameSaveData.CoinsIncomeValuePerMin));
    SetText(_gemsIncome, ShortestText(_gameSaveManager->GameSaveData.GemsIncomeValuePerMin));
}

void MetaScreen::UpdateAccumulatedReward() {
    if (!_gameSaveManager) return;
    SetText(_accumulatedCoins, RoundedText(_gameSaveManager->GameSaveData.AccumulatedCoins));
    SetText(_accumulatedGems, RoundedText(_gameSaveManager->GameSaveData.AccumulatedGems));
}

void MetaScreen::FlyIcons(const Ref<GameObject>& from, double amount, int iconDivisor, int currency) {
    if (!_currencyAnimator || amount <= 0) return;
    // Rounds up, so a small payout still sends one icon: 25 with a divisor of 10 gives 3, and 4
    // gives 1. Zero amounts have already returned above.
    const int count = static_cast<int>(std::ceil(amount / iconDivisor));
    const auto* rect = from ? from->GetComponent<RectTransform>() : nullptr;
    // With no source icon or no rectangle on it, the icons start from the screen position (0, 0).
    const Vec2 start = rect ? rect->screenPosition() : Vec2{};
    _currencyAnimator->AnimateCollected(Vec3{start.x, start.y, 0}, count,
                                        static_cast<CurrencyType>(currency));
}

void MetaScreen::Claim(double multiplier, int iconDivisor) {
    if (!_gameSaveManager) return;
    // The icons follow what was actually paid, not the texts on screen, which may lag behind the
    // save. The texts are refreshed last so that they show what the claim left.
    const GameSaveManager::TownClaim paid = _gameSaveManager->ClaimAccumulatedIncome(multiplier);
    FlyIcons(_accumulatedCoinsIcon, paid.coins, iconDivisor, static_cast<int>(CurrencyType::Soft));
    FlyIcons(_accumulatedGemsIcon, paid.gems, iconDivisor, static_cast<int>(CurrencyType::Hard));
    UpdateAccumulatedReward();
}

void MetaScreen::ClaimAccumulatedReward() {
    Claim(1, 10);
}

void MetaScreen::ClaimAccumulatedDoubleReward() {
    OstrelManager* channel = OstrelManager::instance.get();
    if (!channel) return;
    // The channel holds the callback while the video runs, and the screen may be destroyed by
    // then; the Ref turns empty in that case, where a bare this would dangle. With no channel
    // nothing is paid.
    Ref<MetaScreen> self = this;
    // The icons count the doubled amount in fives (the same number of icons as a plain claim).
    channel->OnShowAd(DoubleClaimPlacement, [self] {
        if (self) self->Claim(2, 10);
    });
}

void MetaScreen::ClearCurrentSelectMetaBuilding() {
    if (_metaManager) _metaManager->SetCurrentSelectMetaBuilding(nullptr);
}

void MetaScreen::TutorEnable() {
    if (_tutor) _tutor->SetActive(true);
}

void MetaScreen::TutorDisable() {
    if (_tutor) _tutor->SetActive(false);
}

void MetaScreen::Back() {
    // The facade is looked up among the parents at each press; outside one, the button does
    // nothing.
    if (UIFacade* facade = gameObject().GetComponentInParent<UIFacade>()) facade->MetaBackMainMenuScreen();
}

}  // namespace zb
