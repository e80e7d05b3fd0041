/*
 * Turns finished rewarded videos into pack rewards and keeps a pack card's look in step with the
 * saved flags. A press goes through ProcessPurchase to the channel's ad call, whose callback
 * reaches Reward; that records the claim in the preferences, pays through GameSaveManager and has
 * UpdateUI redraw the card. UpdateUI also runs on the PurchaseComplete event, and from Update when
 * a daily pack's return time comes. The lasting state is in the preferences, while _returnsAt only
 * caches when to look again.
 */
#include "src/meta/packs/InAppButton.h"

#include <algorithm>
#include <string>

#include "engine/inject/Container.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/channel/OstrelManager.h"
#include "src/core/Clock.h"
#include "src/core/EventManager.h"
#include "src/meta/packs/DailyPack.h"
#include "src/meta/packs/SkinSets.h"
#include "src/save/GameSaveManager.h"
#include "src/save/PrefKeys.h"
#include "src/save/ShopService.h"

namespace zb {
namespace {

// Null means the pack is not a daily one; Reward and ShowNextDayTime choose their path by it.
const DailyPack* DailyOf(InAppProductIds id) {
    if (id == InAppProductIds::dailycoins) return &DailyPack::Coins;
    if (id == InAppProductIds::dailygems) return &DailyPack::Gems;
    return nullptr;
}

}  // namespace

void InAppButton::Consturct(GameSaveManager* save, ShopService* shop) {
    gameSaveManager = save;
    shopService = shop;
}

void InAppButton::Inject(const Container& container) {
    Consturct(container.TryResolve<GameSaveManager>(), container.TryResolve<ShopService>());
}

void InAppButton::Awake() {
    EventManager::Subscribe(EventName::PurchaseComplete, this, &InAppButton::UpdateUI);
}

void InAppButton::OnDestroy() {
    EventManager::Unsubscribe(EventName::PurchaseComplete, this, &InAppButton::UpdateUI);
}

Prefs* InAppButton::prefs() const {
    return world().services().TryResolve<Prefs>();
}

const Clock* InAppButton::clock() const {
    return &Clock::From(world().services());
}

// The key is the product's name, so a flag InAppPurchaseService sets under that name counts here
// too. Without preferences the pack reads as unclaimed.
bool InAppButton::Claimed() const {
    Prefs* p = prefs();
    return p && p->GetInt(std::string(ProductId()), 0) == 1;
}

void InAppButton::Update() {
    // UpdateUI recomputes _returnsAt, which falls back to -1 once the pack is available, so the
    // refresh does not repeat every frame.
    if (_returnsAt >= 0 && clock()->UtcNow().ToSeconds() >= _returnsAt) UpdateUI();
}

void InAppButton::ButtonPress() {
    ProcessPurchase(ProductId());
}

void InAppButton::ProcessPurchase(std::string_view productId) {
    const std::optional<InAppProductIds> product = ParseInAppProductId(productId);
    OstrelManager* channel = OstrelManager::instance.get();
    if (!product || *product == InAppProductIds::removeads || !channel) return;
    // Must run before the Claimed test: it reaches DailyPack::Available, which clears a daily flag
    // whose midnight has passed. Otherwise a press just after midnight could be refused.
    UpdateUI();
    if (Claimed()) return;
    const bool set = SkinSets::Find(*product) != nullptr;
    // The callback may run after the button is gone, so it holds a Ref and tests it before paying.
    Ref<InAppButton> self = this;
    const InAppProductIds id = *product;
    channel->OnShowAd(set ? SetVideo : ItemVideo, [self, id] {
        if (self) self->Reward(id);
    });
}

void InAppButton::Reward(InAppProductIds product) {
    Prefs* p = prefs();
    if (!p || !gameSaveManager) return;
    if (const DailyPack* daily = DailyOf(product)) {
        // A second video finishing the same day finds the pack claimed and pays nothing.
        if (!daily->Available(*p, *clock())) {
            Log::Warning("packs: " + std::string(ToString(product)) +
                         " was already claimed today; not paid again");
            return UpdateUI();
        }
        daily->Claim(*p, *clock());
        const bool coins = product == InAppProductIds::dailycoins;
        gameSaveManager->AddCurrency(coins ? CurrencyType::Soft : CurrencyType::Hard,
                                     coins ? DailyCoinsAmount : DailyGemsAmount);
    } else if (product == InAppProductIds::allskins) {
        if (PrefKeys::AllSkinsClaimed.GetFlag(*p)) return UpdateUI();
        // With the default goal of 5, a stored 3 becomes 4 and only the counter moves; a stored 4
        // becomes 5, which sets the flag and unlocks the skins.
        const int count = PrefKeys::AllSkinCount.Get(*p) + 1;
        PrefKeys::AllSkinCount.Set(*p, count);
        if (count >= allSkinMaxCount) {
            PrefKeys::AllSkinsClaimed.SetFlag(*p, true);
            gameSaveManager->UnlockAllSkins();
        }
    } else if (const SkinSet* set = SkinSets::Find(product)) {
        // AddView is true only for the video that reaches the goal, so Claim is not tried earlier.
        // Claim then refuses a set already owned by another route, which keeps the coins from
        // being paid twice.
        if (SkinSets::AddView(*p, *set) && SkinSets::Claim(*p, *set)) {
            gameSaveManager->AddCurrency(CurrencyType::Soft, SetCoins);
            SkinSets::Wear(*gameSaveManager, *set);
        }
    }
    UpdateUI();
}

void InAppButton::ShowNextDayTime() {
    // Cleared first, so a pack that is available or not daily leaves no return time behind.
    _returnsAt = -1;
    const DailyPack* daily = DailyOf(inAppProductId);
    Prefs* p = prefs();
    if (daily && p && !daily->Available(*p, *clock()))
        if (auto at = daily->ReturnsAt(*p, *clock())) _returnsAt = at->ToSeconds();
}

void InAppButton::UpdateUI() {
    // Comes first because it can clear an expired daily flag, which Claimed reads next.
    ShowNextDayTime();
    const bool claimed = Claimed();
    if (button) button->interactable = !claimed;
    for (const Ref<GameObject>& go : notPurchasedObjects)
        if (go) go->SetActive(!claimed);
    for (const Ref<GameObject>& go : purchasedObjects)
        if (go) go->SetActive(claimed);
    SetPrices();
}

void InAppButton::SetPrices() {
    Prefs* p = prefs();
    // Daily packs match neither branch below and keep the label the screen gave them.
    if (!costText || !p) return;
    if (inAppProductId == InAppProductIds::allskins) {
        const int count = std::min(PrefKeys::AllSkinCount.Get(*p), allSkinMaxCount);
        costText->text = std::to_string(count) + "/" + std::to_string(allSkinMaxCount);
    } else if (const SkinSet* set = SkinSets::Find(inAppProductId)) {
        costText->text = SkinSets::Progress(*p, *set);
    }
}

}  // namespace zb
