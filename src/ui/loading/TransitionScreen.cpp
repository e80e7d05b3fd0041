/*
 * Builds and drives the full-screen curtain that covers the game during loading. Show blocks
 * touches and moves both curtains to their closed positions; Hide moves them apart and, once they
 * are open, releases touches and stops drawing. Between SetAsyncOperationHandle and
 * AsyncOperationHandleFinish, Update copies the request's progress to the bar while a routine
 * animates the caption. Both movements share the two stored tween handles, so each cancels
 * whatever the other left running.
 */
#include "src/ui/loading/TransitionScreen.h"

#include "engine/assets/AssetLoader.h"
#include "engine/inject/Container.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/text/Localization.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/IconSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "src/core/loading/ContentLoader.h"
#include "src/ui/kit/UiFactory.h"

namespace zb {
namespace {

// Drawn above the game's interface; only the channel's overlays go higher.
constexpr int kSortOrder = 100;
// Tall enough to cover a 9:21 phone (a 2520-unit canvas) from either half.
constexpr float kCurtainHeight = 1500;
// Curtains are the screen's width plus this, so their soft sides stay off the screen.
constexpr float kCurtainOverhang = 120;

}  // namespace

TransitionScreen& TransitionScreen::Build(UiFactory& ui, GameObject& root) {
    const UiTheme& theme = ui.theme();
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>().sortOrder = kSortOrder;
    root.AddComponent<CanvasScaler>();
    root.AddComponent<CanvasGroup>();
    root.AddComponent<zb::GraphicRaycaster>();
    Transform& r = root.transform();

    // The lower curtain hangs from the screen's middle; the upper one reaches well below it, so
    // their soft edges never leave a seam the world shows through.
    // Both reach past the sides of any screen, a tablet's wide canvas too.
    Image& lower = ui.Picture("DownCurtain", r, UiFactory::kCentre, {0, kClosedLower},
                              {kCurtainOverhang, kCurtainHeight}, IconSprites::kWhite, theme.curtain);
    lower.raycastTarget = true;
    // With the pivot on its top edge, the curtain's position is the height of that edge and the
    // rest hangs below.
    lower.rectTransform().pivot = {0.5f, 1.0f};
    Image& upper = ui.Picture("UpperCurtain", r, UiFactory::kCentre, {0, kClosedUpper},
                              {kCurtainOverhang, kCurtainHeight}, IconSprites::kWhite, theme.curtain);
    upper.raycastTarget = true;
    // A fifth of the height lies below the pivot: 0.2 * 1500 = 300 units under the curtain's
    // position and 1200 above it.
    upper.rectTransform().pivot = {0.5f, 0.2f};
    // Stretching the anchors across the parent turns the width given above into an addition to the
    // parent's width: 1080 + 120 = 1200, or 60 past each side. The vertical anchors are kept.
    for (RectTransform* curtain : {&lower.rectTransform(), &upper.rectTransform()}) {
        curtain->anchorMin = {0, curtain->anchorMin().y};
        curtain->anchorMax = {1, curtain->anchorMax().y};
    }
    // The trim, logo and title are children of the upper curtain, and the caption and bar of the
    // lower one, so they travel with the curtains and need no tweens of their own.
    ui.Picture("Trim", upper.transform(), UiFactory::kBottom, {0, 170}, {1200, 24}, IconSprites::kWhite,
               theme.curtainTrim);

    Image& logoImage = ui.Picture("Logo", upper.transform(), UiFactory::kBottom, {0, 630}, {260, 260},
                                  IconSprites::kStar, theme.curtainTrim);
    ui.Label("Title", upper.transform(), UiFactory::kBottom, {0, 410}, {900, 140}, "ZIPBRAWL",
             theme.titleSize * 1.3f, theme.title);

    Text& caption = ui.Label("LoadingText", lower.transform(), UiFactory::kTop, {0, -300}, {800, 90}, "",
                             theme.headingSize, theme.text);
    caption.alignment = TextAlignment::MiddleCenter;
    Image& back = ui.Panel("ProgressBack", lower.transform(), UiFactory::kTop, {0, -420}, {760, 56},
                           theme.progressBack);
    // Panel makes its image a touch target; the bar is only for show, and the curtain behind it
    // already takes touches.
    back.raycastTarget = false;
    Image& fill = ui.Picture("ProgressFill", back.transform(), UiFactory::kCentre, {}, {},
                             IconSprites::kWhite, theme.progressFill);
    fill.rectTransform().Stretch(10);
    // The Filled type is what lets fillAmount, written by Update, show as the bar's length.
    fill.type = Image::Type::Filled;
    fill.fillMethod = Image::FillMethod::Horizontal;

    auto& screen = root.AddComponent<TransitionScreen>();
    screen.canvasGroup = root.GetComponent<CanvasGroup>();
    screen.graphicRaycaster = root.GetComponent<zb::GraphicRaycaster>();
    screen.downCurtain = &lower.rectTransform();
    screen.upperCurtain = &upper.rectTransform();
    screen.loadingText = &caption;
    screen.fillImage = &fill;
    screen.logo = &logoImage;
    // Kept so that Awake can put this picture back on the logo.
    screen.logoBaseSprite = logoImage.sprite;
    if (auto* uiSystem = root.scene().world().services().TryResolve<UiSystem>())
        screen.logoCNSprite = uiSystem->sprites().Get(IconSprites::kStar);
    return screen;
}

void TransitionScreen::Construct(ContentLoader* loader) {
    contentLoader = loader;
}

void TransitionScreen::Inject(const Container& container) {
    Construct(container.TryResolve<ContentLoader>());
}

// The starting state matches the closed curtains Build lays out: touches blocked, the bar empty
// and the caption hidden until a request is handed over.
void TransitionScreen::Awake() {
    if (fillImage) fillImage->fillAmount = 0;
    if (loadingText) loadingText->gameObject().SetActive(false);
    SetRaycastBlocker(true);
    if (logo) logo->sprite = logoBaseSprite;
}

void TransitionScreen::Update() {
    if (isLevelLoading && AsyncOperationHandle && fillImage)
        fillImage->fillAmount = AsyncOperationHandle->progress();
}

void TransitionScreen::SetRaycastBlocker(bool value) {
    // This flag follows the blocking state: true while the screen takes touches, false once it has
    // opened.
    transitionHidden = value;
    if (canvasGroup) canvasGroup->blocksRaycasts = value;
    if (graphicRaycaster) graphicRaycaster->SetEnabled(value);
}

void TransitionScreen::KillCurtainTweens() {
    // A close that starts while the last open is still moving must not be undone (or unblocked)
    // by it.
    _lowerTween.Kill(false);
    _upperTween.Kill(false);
}

// Starts a vertical move and returns its handle. With no tween manager the curtain jumps straight
// to y, and the empty handle tells Hide that there is nothing to wait for.
TweenHandle TransitionScreen::MoveCurtain(const Ref<RectTransform>& curtain, float y, float duration) {
    if (!curtain) return {};
    auto* tweens = world().services().TryResolve<TweenManager>();
    if (!tweens) {
        curtain->anchoredPosition = {curtain->anchoredPosition().x, y};
        return {};
    }
    // The callbacks hold their own copy of the reference and test it on every call, so they do
    // nothing to a curtain that is gone.
    Ref<RectTransform> c = curtain;
    return tweens->AnchorPosY(
        curtain.get(), [c] { return c ? c->anchoredPosition : Vec2{}; },
        [c](Vec2 p) {
            if (c) c->anchoredPosition = p;
        },
        y, duration);
}

void TransitionScreen::SetDrawn(bool drawn) {
    // Switches only the Canvas component; the object itself stays active.
    if (auto* canvas = gameObject().GetComponent<Canvas>()) canvas->SetEnabled(drawn);
}

void TransitionScreen::Show() {
    KillCurtainTweens();
    // Drawing and blocking come back before the curtains start to move, so the closing is visible
    // and no touch reaches the game during it.
    SetDrawn(true);
    SetRaycastBlocker(true);
    _lowerTween = MoveCurtain(downCurtain, kClosedLower, showDuration);
    _upperTween = MoveCurtain(upperCurtain, kClosedUpper, showDuration);
}

void TransitionScreen::Hide() {
    KillCurtainTweens();
    // The delay equals the duration, so opening takes twice hideDuration in all: with 0.5 the
    // curtains rest for 0.5 seconds and then move for 0.5. Touches stay blocked throughout.
    _lowerTween = MoveCurtain(downCurtain, kOpenLower, hideDuration).SetDelay(hideDuration);
    _upperTween = MoveCurtain(upperCurtain, kOpenUpper, hideDuration).SetDelay(hideDuration);
    // Open curtains wait off the screen undrawn.
    auto opened = [this] {
        SetRaycastBlocker(false);
        SetDrawn(false);
    };
    // Both tweens have the same delay and duration, so the upper one's end stands for both. If it
    // is not running, no completion would ever arrive, so the final step is done at once.
    if (_upperTween.IsActive())
        _upperTween.OnComplete(opened);
    else
        opened();
}

void TransitionScreen::SetAsyncOperationHandle(std::shared_ptr<const AssetRequest> handle) {
    if (loadingText) loadingText->gameObject().SetActive(true);
    // This routine never ends by itself; AsyncOperationHandleFinish has to be called to stop it.
    StartRoutine(LoadingDots());
    AsyncOperationHandle = std::move(handle);
    isLevelLoading = true;
}

void TransitionScreen::AsyncOperationHandleFinish() {
    // The routine must stop before the caption is hidden, because each of its steps activates the
    // caption again.
    StopAllRoutines();
    if (loadingText) loadingText->gameObject().SetActive(false);
    // Clearing the flag ends the polling in Update; the request stays referenced until the next
    // handle replaces it.
    isLevelLoading = false;
}

Routine TransitionScreen::LoadingDots() {
    for (;;) {
        // Looked up and translated afresh on each cycle, so a language change shows from the next
        // cycle on.
        auto* localization = world().services().TryResolve<Localization>();
        std::string caption = localization ? localization->Translate("LOADING") : "LOADING";
        // The pieces accumulate: entries of "." would give "LOADING.", then "LOADING..", before
        // the cycle restarts. The only wait is inside this loop, so the list needs at least one
        // entry for the routine to yield.
        for (const std::string& dot : loadingTextDots) {
            caption += dot;
            if (loadingText) {
                loadingText->text = caption;
                loadingText->gameObject().SetActive(true);
            }
            co_await Wait(kDotSeconds);
        }
    }
}

}  // namespace zb
