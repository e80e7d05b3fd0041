/*
 * Runs the button of one skin set that is earned by watching videos. A press on an owned set puts
 * its skins on; on another set it asks the channel for a video, whose callback adds a view, claims
 * the set once the count is enough, and redraws the button. Counts and ownership are read from
 * Prefs through SkinSets, so the button keeps no copy of them.
 */
#include "src/meta/shops/PremiumShopSetRewardButton.h"

#include "engine/inject/Container.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/channel/OstrelManager.h"
#include "src/meta/packs/SkinSets.h"
#include "src/save/GameSaveManager.h"

namespace zb {

void PremiumShopSetRewardButton::Inject(const Container& container) {
    _gameSaveManager = container.TryResolve<GameSaveManager>();
}

void PremiumShopSetRewardButton::Start() {
    UpdateUI();
}

Prefs* PremiumShopSetRewardButton::prefs() const {
    return world().services().TryResolve<Prefs>();
}

int PremiumShopSetRewardButton::CurrentCountView() const {
    Prefs* p = prefs();
    return p && set ? SkinSets::Views(*p, *set) : 0;
}

int PremiumShopSetRewardButton::CountViewToUnlock() const {
    return set ? set->videosNeeded : 0;
}

std::string PremiumShopSetRewardButton::Key() const {
    return set ? set->Key : "";
}

void PremiumShopSetRewardButton::UpdateUI() {
    Prefs* p = prefs();
    if (!p || !set) return;
    // A set whose views are complete but which is not claimed yet counts as owned here, so this
    // same refresh already shows it that way.
    const bool owned = SkinSets::Owned(*p, *set) || SkinSets::Complete(*p, *set);
    // A count that reached its goal without the set being unlocked (an older save) unlocks it now, once.
    if (owned && !SkinSets::Owned(*p, *set)) UnlockSetPack();
    // An owned set's button stays to put it on again; a set still to earn needs a video ready.
    if (OstrelManager* channel = OstrelManager::instance.get(); channel && !owned)
        channel->CheckAdReady(SetVideo, btnAd ? &btnAd->gameObject() : nullptr);
    else if (btnAd)
        btnAd->gameObject().SetActive(true);
    for (const Ref<GameObject>* go : {&_adObject1, &_adObject2})
        if (*go) (*go)->SetActive(!owned);
    if (_use) _use->SetActive(owned);
    if (_title) _title->text = SkinSets::Progress(*p, *set);
}

void PremiumShopSetRewardButton::GetSetPack() {
    Prefs* p = prefs();
    if (!p || !set) return;
    if (SkinSets::Owned(*p, *set)) {
        if (_gameSaveManager) SkinSets::Wear(*_gameSaveManager, *set);
        return;
    }
    IncreaseCountViewRewardCall();
}

void PremiumShopSetRewardButton::UnlockSetPack() {
    Prefs* p = prefs();
    // Wearing the set and reporting it both wait on Claim returning true, since UpdateUI and the
    // video callback can both lead here.
    if (!p || !set || !SkinSets::Claim(*p, *set)) return;
    if (_gameSaveManager) SkinSets::Wear(*_gameSaveManager, *set);
    if (OstrelManager* channel = OstrelManager::instance.get()) channel->OnTjCustom("rare", "suit", set->Key);
}

void PremiumShopSetRewardButton::IncreaseCountViewRewardCall() {
    OstrelManager* channel = OstrelManager::instance.get();
    if (!channel) return;
    // The callback may run after this button is gone, so it holds a Ref and tests it instead of
    // using the raw pointer.
    Ref<PremiumShopSetRewardButton> self = this;
    channel->OnShowAd(SetVideo, [self] {
        if (self) self->IncreaseCountViewRewardComplete();
    });
}

void PremiumShopSetRewardButton::IncreaseCountViewRewardComplete() {
    Prefs* p = prefs();
    if (!p || !set) return;
    if (SkinSets::AddView(*p, *set)) UnlockSetPack();
    // Redraws after a possible unlock, so the title and the owned label match the new state.
    UpdateUI();
}

}  // namespace zb
