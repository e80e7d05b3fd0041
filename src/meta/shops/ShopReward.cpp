/*
 * Pays free coins or gems for a watched video and works out how much the next one gives. A reward
 * call asks for the video; its callback takes the current amount, grows and stores the next one,
 * then adds the taken amount to the balance. Amounts and view counts are kept in Prefs, and
 * SetCoinCountPerRewarded reloads both amounts into the members that the labels show.
 */
#include "src/meta/shops/ShopReward.h"

#include <cmath>
#include <string>

#include "engine/inject/Container.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/World.h"
#include "engine/text/Concat.h"
#include "engine/ui/Text.h"
#include "src/channel/OstrelManager.h"
#include "src/core/RemoteConfigs.h"
#include "src/save/GameSaveManager.h"
#include "src/save/PrefKeys.h"

namespace zb {

void ShopReward::Construct(GameSaveManager* gameSaveManager) {
    _gameSaveManager = gameSaveManager;
}

void ShopReward::Inject(const Container& container) {
    Construct(container.TryResolve<GameSaveManager>());
}

void ShopReward::Awake() {
    SetCoinCountPerRewarded();
}

Prefs* ShopReward::prefs() const {
    return world().services().TryResolve<Prefs>();
}

// Without Prefs the callers pass 0, which falls back to base, as do NaN, infinity, negatives and
// values above the cap. The cap itself passes, so the largest amount Grow returns is accepted on
// reload.
float ShopReward::Stored(float stored, float base) {
    if (!std::isfinite(stored) || stored <= 0 || stored > base * MaxBaseMultiple) return base;
    return stored;
}

// With amount 1000, base 500 and views 2, mode 0 gives 2000, mode 1 gives 1500, mode 3 gives 1000
// + 500 * 2 = 2000, and an unknown mode keeps 1000. Mode 2 doubles while views is at most
// doublingViews, then holds. The result is finally limited to the range from base to the cap.
float ShopReward::Grow(float amount, float base, int mode, int views, int doublingViews) {
    float next = amount;
    switch (mode) {
        case 0:
            next = amount * 2;
            break;
        case 1:
            next = amount + base;
            break;
        case 2:
            next = views <= doublingViews ? amount * 2 : amount;
            break;
        case 3:
            next = amount + base * static_cast<float>(views);
            break;
        default:
            break;
    }
    const float cap = base * MaxBaseMultiple;
    // The finite test is needed because NaN compares false and would slip past both limits.
    if (!std::isfinite(next) || next > cap) return cap;
    return next < base ? base : next;
}

namespace {
// Whole amounts in the invariant form: "+500", "+1000".
std::string Plus(float amount) {
    return Concat("+", std::to_string(static_cast<long long>(std::llround(amount))));
}
}  // namespace

void ShopReward::ShowTexts() {
    if (_coinsRewardButtonText) _coinsRewardButtonText->text = Plus(_coinCountPerRewarded);
    if (_gemsRewardButtonText) _gemsRewardButtonText->text = Plus(_gemCountPerRewarded);
}

void ShopReward::SetCoinCountPerRewarded() {
    if (OstrelManager* channel = OstrelManager::instance.get()) channel->CheckAdReady(GemsVideo, adBtn.get());
    Prefs* p = prefs();
    _coinCountPerRewarded =
        Stored(p ? PrefKeys::CoinCountPerRewarded.Get(*p) : 0, _coinCountPerRewardedBaseValue);
    _gemCountPerRewarded =
        Stored(p ? PrefKeys::GemCountPerRewarded.Get(*p) : 0, _gemCountPerRewardedBaseValue);
    ShowTexts();
}

void ShopReward::GetFreeCoinsRewardCall() {
    OstrelManager* channel = OstrelManager::instance.get();
    if (!channel) return;
    Ref<ShopReward> self = this;
    channel->OnShowAd(CoinsVideo, [self] {
        if (self) self->GetFreeCoins();
    });
}

void ShopReward::GetFreeGemsRewardCall() {
    OstrelManager* channel = OstrelManager::instance.get();
    if (!channel) return;
    Ref<ShopReward> self = this;
    channel->OnShowAd(GemsVideo, [self] {
        if (self) self->GetFreeGems();
    });
}

void ShopReward::GetFreeCoins() {
    // The grown amount is stored before the pay-out, so a crash between them cannot pay twice.
    const float amount = _coinCountPerRewarded;
    UpdateCoinCountPerRewarded();
    if (_gameSaveManager) _gameSaveManager->AddCurrency(CurrencyType::Soft, amount);
}

void ShopReward::GetFreeGems() {
    // Copied first, since the update replaces the member: a button showing +10 pays 10, and the
    // grown amount goes to the next video.
    const float amount = _gemCountPerRewarded;
    UpdateGemCountPerRewarded();
    if (_gameSaveManager) _gameSaveManager->AddCurrency(CurrencyType::Hard, amount);
}

void ShopReward::UpdateCoinCountPerRewarded() {
    if (OstrelManager* channel = OstrelManager::instance.get()) channel->CheckAdReady(GemsVideo, adBtn.get());
    Prefs* p = prefs();
    // With no coin label or no Prefs nothing grows, and GetFreeCoins pays the same amount again
    // next time.
    if (!_coinsRewardButtonText || !p) return;
    // n includes the view just finished, so in mode 2 coins double up to and including the fifth
    // view.
    const int n = PrefKeys::CountCoinRewardsViewed.Get(*p) + 1;
    PrefKeys::CountCoinRewardsViewed.Set(*p, n);
    _coinCountPerRewarded =
        Grow(_coinCountPerRewarded, _coinCountPerRewardedBaseValue, RemoteConfigs::ShopReward, n, 5);
    PrefKeys::CoinCountPerRewarded.Set(*p, _coinCountPerRewarded);
    ShowTexts();
}

void ShopReward::UpdateGemCountPerRewarded() {
    Prefs* p = prefs();
    if (!_gemsRewardButtonText || !p) return;
    // Gems follow the same steps as coins, but in mode 2 they stop doubling after the third view.
    const int n = PrefKeys::CountGemRewardsViewed.Get(*p) + 1;
    PrefKeys::CountGemRewardsViewed.Set(*p, n);
    _gemCountPerRewarded =
        Grow(_gemCountPerRewarded, _gemCountPerRewardedBaseValue, RemoteConfigs::ShopReward, n, 3);
    PrefKeys::GemCountPerRewarded.Set(*p, _gemCountPerRewarded);
    ShowTexts();
}

}  // namespace zb
