/*
 * Builds the rating prompt and decides when it opens. Awake makes sure the preference flag exists,
 * and each level load then checks the level and the flag. Both marks write 0 to the flag, which
 * keeps later loads from opening the prompt again, and the good mark also asks for the store
 * review.
 */
#include "src/meta/offers/ReviewScreen.h"

#include "engine/inject/Container.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/IconSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/core/EventManager.h"
#include "src/core/startup/StoreReviewManager.h"
#include "src/meta/shops/ShopWidgets.h"
#include "src/save/GameSaveManager.h"
#include "src/save/PrefKeys.h"
#include "src/ui/ScreenShell.h"
#include "src/ui/UIAnimationSequence.h"
#include "src/ui/UIFade.h"
#include "src/ui/kit/UiFactory.h"

namespace zb {

ReviewScreen& ReviewScreen::Build(UiFactory& ui, Transform& parent) {
    ScreenShell shell = ScreenShell::Build(ui, parent, "ReviewScreen");
    auto& screen = shell.object.AddComponent<ReviewScreen>();
    Transform& c = shell.content.transform();
    Image& dim =
        ui.Picture("Backdrop", c, UiFactory::kCentre, {}, {}, IconSprites::kWhite, ui.theme().backdrop);
    dim.rectTransform().Stretch();
    dim.raycastTarget = true;
    Image& panel = ui.Panel("Panel", c, UiFactory::kCentre, {}, {860, 640}, ui.theme().panel);
    Transform& p = panel.transform();
    ShopWidgets::Title(ui, p, UiFactory::kTop, {0, -90}, "REVIEW_TITLE");
    // Five stars 130 apart around the centre: x runs -260, -130, 0, 130, 260.
    for (int i = 0; i < 5; ++i)
        ui.Picture("Star", p, UiFactory::kCentre, {-260.0f + 130.0f * float(i), 40}, {110, 110},
                   IconSprites::kStar);
    Button& good = ui.TextButton("GoodButton", p, UiFactory::kBottom, {190, 110}, {340, 130},
                                 ui.theme().progressFill, "REVIEW_GOOD", 52);
    Button& bad = ui.TextButton("BadButton", p, UiFactory::kBottom, {-190, 110}, {340, 130},
                                ui.theme().button, "REVIEW_BAD", 44);
    // The two marks are the only controls built here that close the prompt, so both handlers have
    // to end in Close.
    ShopWidgets::OnClick(good, screen, &ReviewScreen::SetGoodMark);
    ShopWidgets::OnClick(bad, screen, &ReviewScreen::SetBadMark);
    screen._goodButton = &good;
    screen._badButton = &bad;
    // The store's review flow lives beside the prompt that asks for it.
    shell.object.AddComponent<StoreReviewManager>();

    Ref<UIFade> fade = &shell.fade;
    shell.sequence.openSequence = {{{PlayOf(fade)}, 0.0f}};
    shell.sequence.closeSequence = {{{HideOf(fade)}, 0.0f}};
    return screen;
}

void ReviewScreen::Construct(GameSaveManager* gameSaveManager) {
    _gameSaveManager = gameSaveManager;
}

void ReviewScreen::Inject(const Container& container) {
    Construct(container.TryResolve<GameSaveManager>());
}

void ReviewScreen::Awake() {
    BaseMenuScreen::Awake();
    // The flag is written only when its key is absent. Setting it on every start would undo the 0
    // that a mark stored earlier and bring the prompt back.
    if (Prefs* prefs = world().services().TryResolve<Prefs>();
        prefs && !prefs->HasKey(PrefKeys::IsEnableToShow.key))
        PrefKeys::IsEnableToShow.Set(*prefs, 1);
    EventManager::Subscribe(EventName::LevelLoaded, this, &ReviewScreen::CheckShowReviewScreenCondition);
}

void ReviewScreen::OnDestroy() {
    // Names the same event and method as the subscription in Awake, so that a later level load
    // does not call a destroyed screen.
    EventManager::Unsubscribe(EventName::LevelLoaded, this, &ReviewScreen::CheckShowReviewScreenCondition);
}

bool ReviewScreen::isEnableToShow() const {
    Prefs* prefs = world().services().TryResolve<Prefs>();
    // Without preferences the answer is false, so the prompt stays closed when its flag could not
    // be stored.
    return prefs && PrefKeys::IsEnableToShow.Get(*prefs) == 1;
}

void ReviewScreen::CheckShowReviewScreenCondition() {
    // The level count starts at 0, so 1 is the second level. The test of Opened() keeps a repeated
    // load event from opening a prompt that is already up.
    if (_gameSaveManager && _gameSaveManager->GameSaveData.OverallLevel == 1 && isEnableToShow() && !Opened())
        Open();
}

void ReviewScreen::SetGoodMark() {
    // The flag is cleared before the review is requested, so the prompt counts as answered even
    // when no StoreReviewManager is found or the store shows nothing.
    if (Prefs* prefs = world().services().TryResolve<Prefs>()) PrefKeys::IsEnableToShow.Set(*prefs, 0);
    if (StoreReviewManager* review = StoreReviewManager::instance(world())) review->AskReview();
    Close();
}

void ReviewScreen::SetBadMark() {
    // A bad mark is kept nowhere; only the flag changes, and the store is not asked.
    if (Prefs* prefs = world().services().TryResolve<Prefs>()) PrefKeys::IsEnableToShow.Set(*prefs, 0);
    Close();
}

}  // namespace zb
