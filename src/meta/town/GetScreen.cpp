/*
 * Offers the next town lot in exchange for a video. Build creates the widgets and wires the two
 * buttons; after that each level load starts a routine that waits for the main menu and calls
 * Open, which the town manager can refuse. An open offer runs a second routine that reveals the
 * close button late. When the video has been watched, the callback has the town manager select and
 * build the lot, then closes the offer.
 */
#include "src/meta/town/GetScreen.h"

#include "engine/inject/Container.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/IconSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/channel/OstrelManager.h"
#include "src/core/EventManager.h"
#include "src/meta/town/MetaManager.h"
#include "src/save/GameSaveManager.h"
#include "src/save/ShopService.h"
#include "src/ui/ScreenShell.h"
#include "src/ui/UIAnimationSequence.h"
#include "src/ui/UIFacade.h"
#include "src/ui/UIFade.h"
#include "src/ui/UIScale.h"
#include "src/ui/kit/LocalizedText.h"
#include "src/ui/kit/UiFactory.h"
#include "src/ui/screens/levelend/LevelEndWidgets.h"

namespace zb {
namespace {

const Color kOfferGreen = Color::FromBytes(64, 196, 92);
const Color kRibbon = Color::FromBytes(246, 164, 42);

}  // namespace

GetScreen& GetScreen::Build(UiFactory& ui, Transform& parent) {
    const UiTheme& theme = ui.theme();
    ScreenShell shell = ScreenShell::Build(ui, parent, "GetScreen");
    auto& screen = shell.object.AddComponent<GetScreen>();
    Transform& c = shell.content.transform();
    LevelEndWidgets::Backdrop(ui, c, {0.02f, 0.03f, 0.08f, 0.72f});

    UIScale& card = LevelEndWidgets::PopIn(ui, "Card", c, {0, 60}, {920, 1100}, {0.5f, 0.5f, 1});
    Transform& k = card.transform();
    Image& panel = ui.Panel("Panel", k, UiFactory::kCentre, {}, {920, 1100}, theme.panel);
    panel.raycastTarget = true;
    LevelEndWidgets::Ribbon(ui, "Ribbon", k, {0, 500}, kRibbon, 80)
        .gameObject()
        .AddComponent<LocalizedText>()
        .term = "NEW BUILDING";
    Image& glow = ui.Picture("Glow", k, UiFactory::kCentre, {0, 90}, {640, 640}, IconSprites::kCircle,
                             {1, 0.9f, 0.5f, 0.16f});
    // Decoration only, so it must not take pointer hits.
    glow.raycastTarget = false;
    // Starts without a sprite; GetRandonMetaBuilding fills it at each opening.
    Image& picture = ui.Picture("Icon", k, UiFactory::kCentre, {0, 90}, {540, 540}, nullptr);
    picture.preserveAspect = true;
    screen.icon = &picture;
    Text& line = ui.Term("Text", k, UiFactory::kCentre, {0, -250}, {820, 120}, "GET_BUILDING_TEXT",
                         theme.bodySize, theme.textDim);
    line.wrap = true;
    LevelEndWidgets::Offer build =
        LevelEndWidgets::BigButton(ui, "BuildButton", k, {0, -420}, {660, 170}, kOfferGreen, "BUILD", true);
    screen.buyButton = &build.button;
    LevelEndWidgets::OnClick(build.button, screen, &GetScreen::BuyAd);
    Button& close =
        ui.IconButton("CloseButton", k, UiFactory::kCentre, {400, 490}, 110, theme.off, IconSprites::kCross);
    screen.closeBtn = &close.gameObject();
    screen.closeButton = &close;
    LevelEndWidgets::OnClick(close, screen, &GetScreen::Close);

    Ref<UIFade> f = &shell.fade;
    Ref<UIScale> cardScale = &card, buildScale = &build.scale;
    // The fade and the card start together and the build button pops in as a later step. Closing
    // only fades, with no scale animation for the card.
    shell.sequence.openSequence = {{{PlayOf(f), PlayOf(cardScale)}, 0.0f}, {{PlayOf(buildScale)}, 0.2f}};
    shell.sequence.closeSequence = {{{HideOf(f)}, 0.0f}};
    return screen;
}

void GetScreen::Consturct(GameSaveManager* gameSaveManager, ShopService* shopService, UIFacade* uIFacade) {
    _gameSaveManager = gameSaveManager;
    _shopService = shopService;
    _uIFacade = uIFacade;
}

void GetScreen::Inject(const Container& container) {
    Consturct(container.TryResolve<GameSaveManager>(), container.TryResolve<ShopService>(),
              container.TryResolve<UIFacade>());
}

void GetScreen::Awake() {
    BaseMenuScreen::Awake();
    EventManager::Subscribe(EventName::LevelLoaded, this, &GetScreen::OnLevelLoaded);
}

UIFacade* GetScreen::Facade() const {
    // Falls back to a facade found among the parents when none was injected.
    return _uIFacade ? _uIFacade : gameObject().GetComponentInParent<UIFacade>();
}

void GetScreen::OnLevelLoaded() {
    StartRoutine(OfferAfterLoad());
}

Routine GetScreen::OfferAfterLoad() {
    _waiting = true;
    co_await Wait(OfferDelay);
    // Only over the main menu itself: a popup over it first closes; once play starts it is too late.
    UIFacade* facade = Facade();
    // Checks once per frame and ends as soon as the main menu is clear or the summed frame times
    // reach MenuClearSeconds. Without a facade the loop is skipped.
    for (float waited = 0; facade && !facade->CheckIsOnMain() && waited < MenuClearSeconds;
         waited += time().deltaTime)
        co_await NextFrame();
    _waiting = false;
    // After a timeout the facade is still off the main menu, so this level load brings no offer.
    // With no facade there is nothing to ask, and Open is tried directly.
    if (!facade || facade->CheckIsOnMain()) Open();
}

void GetScreen::Open() {
    if (!_metaManager || !_metaManager->CheckCanShowMetaGet()) return;
    // Hidden before the base open, so a button left visible by the previous opening does not show
    // until ShowBtn runs.
    if (closeBtn) closeBtn->SetActive(false);
    BaseMenuScreen::Open();
    // Scheduled after the base open, which stops the screen's routines.
    _schedule = StartRoutine(Schedule());
    GetRandonMetaBuilding();
}

Routine GetScreen::Schedule() {
    co_await Wait(HideVeskSeconds);
    HideVesk();
    // The second wait is only the remainder: 3 - 1 = 2 seconds, which puts the close button 3
    // seconds after the routine starts.
    co_await Wait(ShowCloseSeconds - HideVeskSeconds);
    ShowBtn();
}

void GetScreen::Close() {
    if (OstrelManager* channel = OstrelManager::instance.get()) channel->OnShowVesk();
    BaseMenuScreen::Close(true);
}

void GetScreen::BuyAd() {
    OstrelManager* channel = OstrelManager::instance.get();
    if (!channel) return;
    // The video ends later than this call, so the callback holds a Ref and tests it, and the
    // manager, before using them.
    Ref<GetScreen> self = this;
    channel->OnShowAd(AdPlacement, [self] {
        if (!self || !self->_metaManager) return;
        MetaManager& town = *self->_metaManager;
        if (UIFacade* facade = self->Facade()) facade->OpenMetaScreen();
        // Selection must come before the purchase, because BuyMetaBuildingButton acts on the
        // manager's current selection. The id is read here, before the purchase moves it on to the
        // following lot.
        town.SelectMetaBuilding(town.TutorialMetaBuildingId());
        town.BuyMetaBuildingButton(MetaBuildingState::BuildingForAd);
        self->Close();
        // Must follow Close, which has just called OnShowVesk; in the other order that call would
        // have the last word.
        if (OstrelManager* c = OstrelManager::instance.get()) c->OnHideVesk();
    });
}

void GetScreen::HideVesk() {
    if (OstrelManager* channel = OstrelManager::instance.get()) channel->OnHideVesk();
}

void GetScreen::ShowBtn() {
    if (closeBtn) closeBtn->SetActive(true);
}

void GetScreen::GetRandonMetaBuilding() {
    if (!icon || !_metaManager) return;
    _metaManager->EnsurePictures();
    // The picture is not drawn by lot: GetRandomIcon returns the video variant of the next lot to
    // build. EnsurePictures runs first because that sprite is copied from the lot.
    icon->sprite = _metaManager->GetRandomIcon();
}

}  // namespace zb
