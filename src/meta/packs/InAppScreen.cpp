/*
 * Builds the pack screen in code and handles its opening and closing. Build lays out two daily
 * cards, the all-skins card and one card per entry of SkinSets::All; MakeCard gives each an
 * InAppButton and wires the video button to it. Claiming and paying are left to those components,
 * which the screen keeps in appList to refresh them on Open and to find one by product.
 */
#include "src/meta/packs/InAppScreen.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/IconSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/channel/OstrelManager.h"
#include "src/meta/packs/InAppButton.h"
#include "src/meta/packs/SkinSets.h"
#include "src/meta/shops/ShopSprites.h"
#include "src/meta/shops/ShopWidgets.h"
#include "src/ui/ScreenShell.h"
#include "src/ui/UIAnimationSequence.h"
#include "src/ui/UIFade.h"
#include "src/ui/kit/LocalizedText.h"
#include "src/ui/kit/UiFactory.h"

namespace zb {
namespace {

const Color kCard{0.93f, 0.95f, 1, 0.12f};

// The two parts of a finished card that Build still works on: its pack component, and the panel
// transform that icons and labels are parented to.
struct Card {
    InAppButton& pack;
    Transform& face;
};

// A card with its name, the video button (hidden once claimed) and the claimed mark.
Card MakeCard(UiFactory& ui, Transform& parent, InAppProductIds id, const char* term, Vec2 pos, Vec2 size) {
    Image& card = ui.Panel(std::string("Pack_") + std::string(ToString(id)), parent, UiFactory::kCentre, pos,
                           size, kCard);
    Transform& t = card.transform();
    ui.Term("Name", t, UiFactory::kTop, {0, -45}, {size.x - 30, 64}, term, 44, ui.theme().title).wrap = false;
    auto& pack = card.gameObject().AddComponent<InAppButton>();
    pack.inAppProductId = id;
    // The width is the card's less 40, capped at 360: a 460 wide card gives 420 and a 940 wide one
    // 900, so both end at 360.
    ShopWidgets::Offer video = ShopWidgets::VideoOffer(ui, "VideoButton", t, UiFactory::kBottom, {0, 70},
                                                       {std::min(size.x - 40, 360.0f), 110}, nullptr);
    pack.button = &video.button;
    pack.costText = &video.amount;
    pack.notPurchasedObjects.push_back(&video.button.gameObject());
    // Shares the video button's spot at the bottom of the card, so just one of the two may show.
    // It starts hidden, and InAppButton::UpdateUI switches between them through the two object
    // lists.
    Text& claimed = ui.Term("Claimed", t, UiFactory::kBottom, {0, 70}, {size.x - 40, 90}, "CLAIMED", 48,
                            ui.theme().progressFill);
    claimed.gameObject().SetActive(false);
    pack.purchasedObjects.push_back(&claimed.gameObject());
    ShopWidgets::OnClick(video.button, pack, &InAppButton::ButtonPress);
    return {pack, t};
}

}  // namespace

InAppScreen& InAppScreen::Build(UiFactory& ui, Transform& parent) {
    ScreenShell shell = ScreenShell::Build(ui, parent, "InAppScreen");
    auto& screen = shell.object.AddComponent<InAppScreen>();
    Transform& c = shell.content.transform();
    Image& dim =
        ui.Picture("Backdrop", c, UiFactory::kCentre, {}, {}, IconSprites::kWhite, ui.theme().backdrop);
    dim.rectTransform().Stretch();
    // The stretched backdrop takes the touches that miss the panel, keeping them from what lies
    // behind the screen.
    dim.raycastTarget = true;
    Image& panel = ui.Panel("Panel", c, UiFactory::kCentre, {0, -40}, {1000, 1480}, ui.theme().panel);
    Transform& p = panel.transform();
    ShopWidgets::Title(ui, p, UiFactory::kTop, {0, -70}, "PACKS");

    // Coins go left at x -240, gems right at x 240.
    for (int i = 0; i < 2; ++i) {
        const bool coins = i == 0;
        Card card =
            MakeCard(ui, p, coins ? InAppProductIds::dailycoins : InAppProductIds::dailygems,
                     coins ? "DAILY_COINS" : "DAILY_GEMS", {-240.0f + 480.0f * float(i), 450}, {460, 330});
        ui.Picture("Icon", card.face, UiFactory::kCentre, {-70, 10}, {100, 100},
                   coins ? IconSprites::kCoin : IconSprites::kGem);
        // Left empty here; Awake writes the number through the screen's reference.
        Text& amount =
            ui.Label("Amount", card.face, UiFactory::kCentre, {50, 10}, {200, 90}, "", 60, Color::White());
        (coins ? screen.dailyCoins : screen.dailyGems) = &amount;
        // SetPrices writes no text for daily packs, so this localized term stays as the button's
        // label.
        card.pack.costText->gameObject().AddComponent<LocalizedText>().term = "CLAIM";
        screen.appList.push_back(&card.pack);
    }
    Card all = MakeCard(ui, p, InAppProductIds::allskins, "ALL_SKINS", {0, 160}, {940, 220});
    screen.appList.push_back(&all.pack);

    int n = 0;
    for (const SkinSet& set : SkinSets::All()) {
        // Two columns, filled row by row: sets 0 and 1 sit at x -240 and 240 on y -170, sets 2 and
        // 3 at the same x on y -540.
        const Vec2 pos{-240.0f + 480.0f * float(n % 2), -170.0f - 370.0f * float(n / 2)};
        Card card = MakeCard(ui, p, set.product, set.titleTerm, pos, {460, 350});
        // Each id needs its type beside it, because ids repeat across types: the golden set uses 5
        // for body form, hat and material alike.
        const std::pair<SkinType, int> skins[] = {{SkinType::Weapon, set.weapon},
                                                  {SkinType::BodyForm, set.bodyForm},
                                                  {SkinType::Hat, set.hat},
                                                  {SkinType::Material, set.material}};
        // Steps of 110 from -165 place the four icons at -165, -55, 55 and 165, evenly about the
        // card's centre.
        float x = -165;
        for (const auto& [type, id] : skins) {
            ui.Picture("Skin", card.face, UiFactory::kCentre, {x, 30}, {100, 100}, nullptr).sprite =
                ShopSprites::Skin(ui.scene(), type, id);
            x += 110;
        }
        screen.appList.push_back(&card.pack);
        ++n;
    }

    Button& close = ui.IconButton("CloseButton", p, UiFactory::kTopRight, {-40, -40}, 110, ui.theme().off,
                                  IconSprites::kCross);
    ShopWidgets::OnClick(close, screen, &InAppScreen::Close);
    screen._closeButton = &close;

    Ref<UIFade> fade = &shell.fade;
    shell.sequence.openSequence = {{{PlayOf(fade)}, 0.0f}};
    shell.sequence.closeSequence = {{{HideOf(fade)}, 0.0f}};
    return screen;
}

void InAppScreen::Awake() {
    BaseMenuScreen::Awake();
    // These texts repeat InAppButton's DailyCoinsAmount and DailyGemsAmount by hand; change them
    // together, or the card shows a different sum from the one paid.
    if (dailyCoins) dailyCoins->text = "2000";
    if (dailyGems) dailyGems->text = "200";
}

void InAppScreen::Open() {
    // Paired with OnShowVesk in Close; both are skipped when there is no channel.
    if (OstrelManager* channel = OstrelManager::instance.get()) channel->OnHideVesk();
    BaseMenuScreen::Open();
    // Counters and flags can change while the screen is closed, since the skin sets share theirs
    // with other screens, so every card is redrawn.
    for (const Ref<InAppButton>& b : appList)
        if (b) b->UpdateUI();
}

void InAppScreen::Close() {
    if (OstrelManager* channel = OstrelManager::instance.get()) channel->OnShowVesk();
    BaseMenuScreen::Close();
}

// The pointer is borrowed from the scene; null when no live card carries the product.
InAppButton* InAppScreen::ButtonOf(InAppProductIds product) const {
    for (const Ref<InAppButton>& b : appList)
        if (b && b->inAppProductId == product) return b.get();
    return nullptr;
}

}  // namespace zb
