/*
 * Builds the try-a-skin offer and runs it while the game stands still. Open pauses the game and
 * TryToGetSkin picks one set the player lacks; the watch button leads through a video to Dress,
 * the skip button straight to Close. The world's time scale is the state to watch: Open sets 0,
 * Close sets 1, and Dress sets 0 again after closing until OnStart lets the game run.
 */
#include "src/meta/offers/TryScreen.h"

#include <vector>

#include "engine/inject/Container.h"
#include "engine/prefs/Prefs.h"
#include "engine/random/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/ui/IconSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/channel/OstrelManager.h"
#include "src/core/RoutineRunner.h"
#include "src/meta/packs/SkinSets.h"
#include "src/meta/shops/ShopSprites.h"
#include "src/meta/shops/ShopWidgets.h"
#include "src/save/GameSaveManager.h"
#include "src/save/ShopService.h"
#include "src/ui/ScreenShell.h"
#include "src/ui/UIAnimationSequence.h"
#include "src/ui/UIFade.h"
#include "src/ui/kit/LocalizedText.h"
#include "src/ui/kit/UiFactory.h"

namespace zb {

TryScreen& TryScreen::Build(UiFactory& ui, Transform& parent) {
    ScreenShell shell = ScreenShell::Build(ui, parent, "TryScreen", 0.2f);
    // It opens with the game paused, when a scaled fade would never run: it shows at once.
    shell.fade.fadeFrom = 1;
    auto& screen = shell.object.AddComponent<TryScreen>();
    Transform& c = shell.content.transform();
    Image& dim =
        ui.Picture("Backdrop", c, UiFactory::kCentre, {}, {}, IconSprites::kWhite, ui.theme().backdrop);
    dim.rectTransform().Stretch();
    dim.raycastTarget = true;
    Image& panel = ui.Panel("Panel", c, UiFactory::kCentre, {0, 60}, {900, 1000}, ui.theme().panel);
    Transform& p = panel.transform();
    ShopWidgets::Title(ui, p, UiFactory::kTop, {0, -80}, "TRY_TITLE");
    ui.Term("Hint", p, UiFactory::kTop, {0, -170}, {820, 70}, "TRY_NEXT_LEVEL", ui.theme().bodySize,
            ui.theme().textDim);

    // The slots are filled in the order of SkinSets::All, so that list has to name the sets in
    // this same order and hold no more than four, or the index below would run past the table.
    Ref<GameObject>* slots[] = {&screen.hypepackObj, &screen.hellpackObj, &screen.girlfriendpackObj,
                                &screen.goldenpackObj};
    int n = 0;
    for (const SkinSet& set : SkinSets::All()) {
        RectTransform& pack = ui.Node(std::string("Pack_") + std::string(ToString(set.product)), p,
                                      UiFactory::kCentre, {0, 40}, {800, 520});
        ui.Term("Name", pack.transform(), UiFactory::kTop, {0, -40}, {800, 80}, set.titleTerm, 60,
                ui.theme().title);
        const std::pair<SkinType, int> skins[] = {{SkinType::Weapon, set.weapon},
                                                  {SkinType::BodyForm, set.bodyForm},
                                                  {SkinType::Hat, set.hat},
                                                  {SkinType::Material, set.material}};
        // A two by two grid: i % 2 picks x = -190 or 190 and i / 2 picks y = 90 or -140. The hat,
        // i = 2, lands at the lower left.
        for (int i = 0; i < 4; ++i)
            ui.Picture("Skin", pack.transform(), UiFactory::kCentre,
                       {-190.0f + 380.0f * float(i % 2), 90.0f - 230.0f * float(i / 2)}, {200, 200}, nullptr)
                .sprite = ShopSprites::Skin(ui.scene(), skins[i].first, skins[i].second);
        // Every pack starts hidden; TryToGetSkin shows the one on offer.
        pack.gameObject().SetActive(false);
        *slots[n++] = &pack.gameObject();
    }
    ShopWidgets::Offer watch =
        ShopWidgets::VideoOffer(ui, "WatchButton", p, UiFactory::kBottom, {0, 170}, {560, 150}, nullptr);
    watch.amount.gameObject().AddComponent<LocalizedText>().term = "TRY_WATCH";
    ShopWidgets::OnClick(watch.button, screen, &TryScreen::ProcessPurchase);
    screen._watchButton = &watch.button;
    Button& skip = ui.TextButton("SkipButton", c, UiFactory::kBottom, {0, 250}, {460, 120}, {0, 0, 0, 0.35f},
                                 "NO_THANKS", 44);
    ShopWidgets::OnClick(skip, [s = Ref<TryScreen>(&screen)] {
        if (s) s->Close();
    });
    screen._skipButton = &skip;

    Ref<UIFade> fade = &shell.fade;
    shell.sequence.openSequence = {{{PlayOf(fade)}, 0.0f}};
    shell.sequence.closeSequence = {{{HideOf(fade)}, 0.0f}};
    return screen;
}

void TryScreen::Consturct(GameSaveManager* gameSaveManager, ShopService* shopService) {
    _gameSaveManager = gameSaveManager;
    _shopService = shopService;
}

void TryScreen::Inject(const Container& container) {
    Consturct(container.TryResolve<GameSaveManager>(), container.TryResolve<ShopService>());
}

void TryScreen::Open() {
    // Pausing and opening come before the choice of a set, because TryToGetSkin calls Close when
    // nothing is left to offer. That Close has to undo both, and with the pause set last the game
    // would stay frozen.
    world().time().timeScale = 0;
    BaseMenuScreen::Open();
    TryToGetSkin();
}

void TryScreen::Close() {
    // Every way out through this override sets the game running, which is why Dress has to pause
    // again after calling it.
    world().time().timeScale = 1;
    BaseMenuScreen::Close(true);
}

InAppProductIds TryScreen::GetRandomSkin() {
    Prefs* prefs = world().services().TryResolve<Prefs>();
    std::vector<InAppProductIds> candidates;
    // Without preferences nothing counts as owned and all four sets are candidates. The result of
    // Find is dereferenced untested, so each id listed here needs an entry in SkinSets.
    for (InAppProductIds id : {InAppProductIds::hellpack, InAppProductIds::hypepack,
                               InAppProductIds::girlfriendpack, InAppProductIds::goldenpack})
        if (!prefs || !SkinSets::Owned(*prefs, *SkinSets::Find(id))) candidates.push_back(id);
    if (candidates.empty()) return InAppProductIds::removeads;  // 0: nothing on offer
    // The size is passed as the upper bound, so the index relies on Range leaving that bound out.
    return candidates[size_t(random().Range(0, static_cast<int>(candidates.size())))];
}

void TryScreen::TryToGetSkin() {
    const Ref<GameObject>* objs[] = {&hypepackObj, &hellpackObj, &girlfriendpackObj, &goldenpackObj};
    // All packs are hidden first, since the one shown at an earlier opening may still be active.
    for (const Ref<GameObject>* o : objs)
        if (*o) (*o)->SetActive(false);
    curProductIds = static_cast<int>(GetRandomSkin());
    if (curProductIds == 0) return Close();
    // The product id becomes a table index by its distance from hypepack, which gives 0 for
    // hypepack itself. The four ids therefore have to be consecutive and in the order of objs.
    const int index = curProductIds - static_cast<int>(InAppProductIds::hypepack);
    if (const Ref<GameObject>& shown = *objs[index]) shown->SetActive(true);
}

void TryScreen::ProcessPurchase() {
    OstrelManager* channel = OstrelManager::instance.get();
    // Without a channel the press does nothing: the offer stays up and the game stays paused until
    // the player skips.
    if (!channel) return;
    Ref<TryScreen> self = this;
    channel->OnShowAd(TryVideo, [self] {
        if (self) self->Dress();
    });
}

void TryScreen::Dress() {
    // A video that completes after the offer has closed (skipped, or dressed by an earlier video)
    // dresses nobody.
    if (!Opened()) return;
    // If no set matches or there is no save manager, nobody is dressed, but the offer still closes
    // and the game still resumes.
    if (const SkinSet* set = SkinSets::Find(static_cast<InAppProductIds>(curProductIds));
        set && _gameSaveManager)
        SkinSets::TryOn(*_gameSaveManager, *set);
    Close();
    // This has to come after Close, which has just set the scale to 1; the other way round the
    // pause would be lost.
    world().time().timeScale = 0;
    // The runner carries the wait, so it does not depend on this closed screen. With no runner
    // nothing would end the pause, so the game resumes at once.
    if (RoutineRunner* runner = RoutineRunner::instance.get())
        runner->StartRoutine(OnStart(world()));
    else
        world().time().timeScale = 1;
}

// Hosted by the runner, so it reaches only the world, which outlives every scene.
Routine TryScreen::OnStart(World& world) {
    // The wait counts real time because scaled time stands still at a scale of 0 and would never
    // reach the end.
    co_await WaitRealtime(ResumeDelay);
    world.time().timeScale = 1;
}

}  // namespace zb
