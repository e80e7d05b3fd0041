#pragma once
#include <memory>
#include <string>

#include "engine/scene/Ref.h"
#include "src/ui/BaseMenuScreen.h"

namespace zb {

class Button;
class CurrencyAnimator;
class GameSaveManager;
class Image;
class MetaBuilding;
class MetaConfig;
class MetaManager;
class Text;
class Transform;
class UIScale;
class UiFactory;

/// The town screen over the town: the income per minute, the gathered income with a claim and
/// a double claim for a video, and the three buy buttons (coins, gems, video) of the selected lot.
class MetaScreen : public BaseMenuScreen {
public:
    static constexpr const char* DoubleClaimPlacement = "mission_mfzs";
    static constexpr const char* BuyPlacement = "dj_mfzs";
    static constexpr const char* PerMinuteTerm = "PER.MIN";
    static constexpr float OpeningDelay = 0.15f;  ///< scaled seconds before the claim buttons pop in
    /// Scaled seconds the town stays drawn after the screen closes (the camera turns away first).
    static constexpr float TownHideDelay = 1.0f;

    std::shared_ptr<const zb::MetaConfig> _metaConfig;
    Ref<UIScale> _incomePanel;
    Ref<Text> _coinsIncome, _gemsIncome;
    Ref<UIScale> _buyWithCoinsButtonUIScale, _buyWithGemsButtonUIScale, _buyWithAdButtonUIScale;
    Ref<UIScale> _claimButtonUIScale, _claimDoubleButtonUIScale;
    Ref<UIScale> _closeButton;
    Ref<Text> _buyWithCoinsButtonIncomeCoins, _buyWithGemsButtonIncomeGems, _buyWithAdButtonIncomeCoins,
        _buyWithAdButtonIncomeGems;
    Ref<Text> _buyWithCoinsButtonPrice, _buyWithGemsButtonPrice;
    Ref<GameObject> _coinsPriceGroup, _gemsPriceGroup, _adPriceGroup;
    Ref<GameObject> _coinsBuiltMark, _gemsBuiltMark, _adBuiltMark;
    Ref<Image> _buyWithCoinsButtonIcon, _buyWithGemsButtonIcon, _buyWithAdButtonIcon;
    Ref<Text> _accumulatedCoins, _accumulatedGems;
    Ref<GameObject> _accumulatedCoinsIcon, _accumulatedGemsIcon;
    Ref<GameObject> _tutor;
    Ref<zb::MetaManager> _metaManager;
    /// The town's light: on only while the screen is open.
    Ref<GameObject> _metaDirectionalLight;
    /// The buttons (what the bot presses).
    Ref<Button> claimButton, claimDoubleButton, closeButton, buyWithCoinsButton, buyWithGemsButton,
        buyWithAdButton;
    /// The layer under every other widget that holds the lots' tap targets.
    Ref<GameObject> lotTargets;
    /// The video buy button's holder (shown only while a video is ready).
    Ref<GameObject> buyWithAdButtonObject, claimDoubleButtonObject;

    /// Builds the screen (hidden) under `parent`, the switchboard's object.
    static MetaScreen& Build(UiFactory& ui, Transform& parent);

    void Construct(zb::GameSaveManager* gameSaveManager, zb::CurrencyAnimator* currencyAnimator);
    void Inject(const Container& container) override;

    bool IsClaimButtonActive() const { return _isClaimButtonActive; }
    UIScale* ClaimButtonUIScale() const { return _claimButtonUIScale.get(); }
    /// Marks the claim buttons shown and pops them in (the first build does this).
    void ActivateClaimButton();

    void Open() override;
    void Close() override;
    using BaseMenuScreen::Close;

    void OpenBuyButtons(MetaBuilding& lot);
    void CloseBuyButtons();
    void UpdateBuyButtonsUI(MetaBuilding& lot);
    void UpdatePurchasedUI(MetaBuilding& lot);
    void UpdateIncomePanel();
    void UpdateAccumulatedReward();
    void ClaimAccumulatedReward();
    void ClaimAccumulatedDoubleReward();
    void ClearCurrentSelectMetaBuilding();
    void TutorEnable();
    void TutorDisable();
    /// Leaves for the main menu (the back button).
    void Back();

    /// "{0}{1}": a per-minute value in a double's shortest text, then the "PER.MIN" translation.
    std::string PerMinute(double value) const;

private:
    Routine Opening();
    void Claim(double multiplier, int iconDivisor);
    void FlyIcons(const Ref<GameObject>& from, double amount, int iconDivisor, int currency);

    zb::GameSaveManager* _gameSaveManager = nullptr;
    zb::CurrencyAnimator* _currencyAnimator = nullptr;
    bool _isClaimButtonActive = false;
};

}  // namespace zb
