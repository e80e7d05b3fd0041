/*
 * Creates the town screen's widgets and stores references to them in MetaScreen, which gets its
 * texts, icons and buttons this way. Build lays down the tap layer, then two edge nodes from which
 * the income panel, claim buttons, buy cards, back button and hint are placed by offset. Later
 * siblings lie over earlier ones, so the order of creation is also the order of layers. Clicks go
 * to MetaScreen's methods, except on the buy cards, where each card's own BuyMetaBuildingButton
 * handles them.
 */
#include "src/meta/town/TownScreenLayout.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/IconSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/meta/town/BuyMetaBuildingButton.h"
#include "src/meta/town/MetaScreen.h"
#include "src/ui/UIScale.h"
#include "src/ui/kit/LocalizedText.h"
#include "src/ui/kit/UiFactory.h"
#include "src/ui/screens/levelend/LevelEndIcons.h"
#include "src/ui/screens/levelend/LevelEndWidgets.h"

namespace zb {
namespace {

constexpr Vec2 kLeft{0, 0.5f};
const Color kCoinCard = Color::FromBytes(246, 164, 42);
const Color kGemCard = Color::FromBytes(150, 92, 230);
const Color kVideoCard = Color::FromBytes(58, 186, 96);
const Color kClaimGreen = Color::FromBytes(64, 196, 92);
const Color kBackBlue = Color::FromBytes(56, 140, 240);

// A node of no height on an edge: its children sit at offsets from that edge.
Transform& Edge(UiFactory& ui, const char* name, Transform& parent, Vec2 anchor) {
    // With no height, the node's centre is the edge itself, so children anchored at the centre
    // keep their distance on any screen height. Offsets are negative below the top, as in -290 for
    // the income panel, and positive above the bottom.
    return ui.Node(name, parent, anchor, {}, {1080, 0}).transform();
}

// Makes a one-line number that starts as "0" until the screen writes a value. Left alignment keeps
// it next to the icon on its left as digits are added.
Text& Amount(UiFactory& ui, const std::string& name, Transform& parent, Vec2 pos, Vec2 size, float fontSize) {
    Text& t = ui.Label(name, parent, UiFactory::kCentre, pos, size, "0", fontSize, ui.theme().text);
    t.alignment = TextAlignment::MiddleLeft;
    t.wrap = false;
    return t;
}

Text& PerMinute(UiFactory& ui, const std::string& name, Transform& parent, Vec2 pos) {
    Text& per = ui.Term(name, parent, UiFactory::kCentre, pos, {130, 60}, "PER.MIN", ui.theme().smallSize,
                        ui.theme().textDim);
    per.alignment = TextAlignment::MiddleLeft;
    per.wrap = false;
    return per;
}

// One panel under the currency bar: the income per minute on the left, the gathered income on
// the right; the claim buttons pop in below it.
void BuildIncomePanel(UiFactory& ui, Transform& top, MetaScreen& screen) {
    const UiTheme& theme = ui.theme();
    // All the panel's widgets hang under this holder, so scaling it through the screen's
    // _incomePanel moves them as one.
    UIScale& holder = LevelEndWidgets::PopIn(ui, "IncomePanel", top, {0, -290}, {1000, 200}, {0.7f, 0.7f, 1});
    screen._incomePanel = &holder;
    Transform& h = holder.transform();
    Image& back = ui.Panel("Back", h, UiFactory::kCentre, {}, {1000, 200}, theme.panel);
    // Backgrounds do not take raycasts, so they cannot swallow taps meant for the lot targets
    // beneath.
    back.raycastTarget = false;
    Image& divider = ui.Picture("Divider", h, UiFactory::kCentre, {20, -8}, {4, 150}, IconSprites::kWhite,
                                {1, 1, 1, 0.15f});
    divider.raycastTarget = false;
    Text& title = ui.Term("Title", h, UiFactory::kCentre, {-235, 62}, {460, 60}, "TOWN INCOME",
                          theme.smallSize, theme.title);
    title.wrap = false;
    // Builds one line of icon, number and unit, and stores the number in the screen's field passed
    // as value. The names are built from name, for example CoinsIcon, CoinsIncome and CoinsPerMin.
    auto row = [&](const char* name, float y, const char* icon, Ref<Text>& value) {
        ui.Picture(std::string(name) + "Icon", h, UiFactory::kCentre, {-420, y}, {70, 70}, icon);
        Text& t = Amount(ui, std::string(name) + "Income", h, {-255, y}, {220, 70}, theme.bodySize);
        // Right alignment holds the number against its unit: the number's box ends at x = -145 and
        // the unit's begins at -135.
        t.alignment = TextAlignment::MiddleRight;
        value = &t;
        PerMinute(ui, std::string(name) + "PerMin", h, {-70, y});
    };
    row("Coins", -5, IconSprites::kCoin, screen._coinsIncome);
    row("Gems", -65, IconSprites::kGem, screen._gemsIncome);
    // The screen keeps the icon's object rather than its Image, so it can switch the whole icon on
    // or off.
    screen._accumulatedCoinsIcon =
        &ui.Picture("GatheredCoinsIcon", h, UiFactory::kCentre, {110, 40}, {84, 84}, IconSprites::kCoin)
             .gameObject();
    screen._accumulatedCoins = &Amount(ui, "GatheredCoins", h, {300, 40}, {280, 84}, theme.headingSize);
    screen._accumulatedGemsIcon =
        &ui.Picture("GatheredGemsIcon", h, UiFactory::kCentre, {110, -50}, {76, 76}, IconSprites::kGem)
             .gameObject();
    screen._accumulatedGems = &Amount(ui, "GatheredGems", h, {300, -50}, {280, 80}, theme.headingSize);
}

void BuildClaimButtons(UiFactory& ui, Transform& top, MetaScreen& screen) {
    // The two buttons leave a gap of 10 between them, from x = -5 to 5. Their top edge at -405
    // clears the income panel, which ends at -390.
    LevelEndWidgets::Offer claim = LevelEndWidgets::BigButton(ui, "ClaimButton", top, {-150, -460},
                                                              {290, 110}, kClaimGreen, "CLAIM", false);
    LevelEndWidgets::Offer twice = LevelEndWidgets::BigButton(ui, "ClaimDoubleButton", top, {170, -460},
                                                              {330, 110}, kClaimGreen, "CLAIM X2", true);
    claim.caption.fontSize = twice.caption.fontSize = ui.theme().bodySize;
    // The screen needs each button in two forms, the UIScale for its pop and the Button for its
    // clicks. The double claim also gives its holder object, so it can be shown or hidden alone.
    screen._claimButtonUIScale = &claim.scale;
    screen._claimDoubleButtonUIScale = &twice.scale;
    screen.claimButton = &claim.button;
    screen.claimDoubleButton = &twice.button;
    screen.claimDoubleButtonObject = &twice.scale.gameObject();
    LevelEndWidgets::OnClick(claim.button, screen, &MetaScreen::ClaimAccumulatedReward);
    LevelEndWidgets::OnClick(twice.button, screen, &MetaScreen::ClaimAccumulatedDoubleReward);
}

// Carries references to one card's widgets from BuildCard to BuildBuyCards. The scene's objects
// own the widgets; a Card is a short-lived handle and should not be stored.
struct Card {
    UIScale& scale;
    Button& button;
    Image& picture;
    Transform& face;
};

// The holder takes the pop scaling, while the node inside it carries the button and the buying
// logic. The state passed in tells that logic which way of paying the card stands for.
Card BuildCard(UiFactory& ui, const std::string& name, Transform& bottom, float x, Color color,
               MetaBuildingState state) {
    UIScale& holder = LevelEndWidgets::PopIn(ui, name + "Holder", bottom, {x, 315}, {300, 380});
    RectTransform& root = ui.Node(name, holder.transform(), UiFactory::kCentre, {}, {300, 380});
    Transform& r = root.transform();
    // The darker edge sits 12 lower than the face of the same size, so a strip of it shows below
    // like the side of a raised key. Together they fill the card's 380: the edge reaches -190 and
    // the face 190.
    Image& edge =
        ui.Panel("Edge", r, UiFactory::kCentre, {0, -6}, {300, 368}, LevelEndWidgets::Darker(color, 0.62f));
    edge.raycastTarget = false;
    Image& face = ui.Panel("Face", r, UiFactory::kCentre, {0, 6}, {300, 368}, color);
    Image& well =
        ui.Panel("Well", face.transform(), UiFactory::kCentre, {0, 68}, {262, 204}, {1, 1, 1, 0.22f});
    well.raycastTarget = false;
    // The picture starts without a sprite and is handed to the screen as the card's icon. Keeping
    // the aspect lets sprites of any shape fit the square without stretching.
    Image& picture = ui.Picture("Picture", well.transform(), UiFactory::kCentre, {}, {204, 204}, nullptr);
    picture.preserveAspect = true;
    auto& button = root.gameObject().AddComponent<Button>();
    // The button's graphic is the face alone, so the edge behind it is left out of its visual
    // states.
    button.targetGraphic = &face;
    if (ui.decorateButton) ui.decorateButton(button);
    auto& buy = root.gameObject().AddComponent<BuyMetaBuildingButton>();
    buy._state = state;
    Ref<BuyMetaBuildingButton> b = &buy;
    // The listener tests a Ref instead of holding the component itself, so a click after the
    // component is gone does nothing.
    button.onClick.AddListener([b] {
        if (b) b->ClickToBuyMetaBuilding();
    });
    return {holder, button, picture, face.transform()};
}

// "+30/min" under the picture, with the currency's icon.
Text& IncomeLine(UiFactory& ui, Transform& face, const char* icon, float y) {
    // At y = -58 the line fits between the picture well, which ends at -34, and the price plate,
    // which begins at -90.
    ui.Picture("IncomeIcon", face, UiFactory::kCentre, {-100, y}, {50, 50}, icon);
    Text& t = Amount(ui, "Income", face, {30, y}, {220, 56}, ui.theme().smallSize);
    return t;
}

// The price group and the built mark, in the card's lower part; one of them shows.
void PriceAndMark(UiFactory& ui, Transform& face, const char* icon, bool video, Ref<GameObject>& group,
                  Ref<Text>* price, Ref<GameObject>& mark) {
    const UiTheme& theme = ui.theme();
    Image& plate = ui.Panel("PriceGroup", face, UiFactory::kCentre, {0, -132}, {262, 84}, {0, 0, 0, 0.22f});
    plate.raycastTarget = false;
    group = &plate.gameObject();
    // The video card shows FREE and never touches price or icon, so both may be null there. Any
    // other card must pass a valid price, since it is written without a check.
    if (video) {
        Image& badge =
            ui.Picture("Video", plate.transform(), UiFactory::kCentre, {-86, 0}, {70, 70}, nullptr);
        badge.sprite = LevelEndIcons::Get(ui.scene().world(), LevelEndIcons::kVideo);
        Text& free = ui.Term("Free", plate.transform(), UiFactory::kCentre, {34, 0}, {170, 80}, "FREE",
                             theme.bodySize, theme.text);
        free.wrap = false;
    } else {
        ui.Picture("Icon", plate.transform(), UiFactory::kCentre, {-96, 0}, {66, 66}, icon);
        *price = &Amount(ui, "Price", plate.transform(), {34, 0}, {190, 80}, theme.bodySize);
    }
    // The mark has the same place and size as the price plate, so swapping them does not shift the
    // card's layout.
    Image& built = ui.Panel("BuiltMark", face, UiFactory::kCentre, {0, -132}, {262, 84}, {1, 1, 1, 0.9f});
    built.raycastTarget = false;
    ui.Picture("Check", built.transform(), UiFactory::kCentre, {-92, 0}, {64, 64}, IconSprites::kCheck,
               Color::FromBytes(52, 168, 83));
    Text& label = ui.Term("Built", built.transform(), UiFactory::kCentre, {30, 0}, {190, 80}, "BUILT",
                          theme.bodySize, Color::FromBytes(40, 60, 50));
    label.wrap = false;
    mark = &built.gameObject();
    // The mark starts hidden and the price group visible, so a new card reads as not yet bought.
    built.gameObject().SetActive(false);
}

void BuildBuyCards(UiFactory& ui, Transform& bottom, MetaScreen& screen) {
    // The cards are 300 wide and 340 apart, which leaves gaps of 40 and puts the outer edges at
    // 490, inside the edge node's half width of 540.
    Card coins = BuildCard(ui, "BuyWithCoins", bottom, -340, kCoinCard, MetaBuildingState::BuildingForCoins);
    Card gems = BuildCard(ui, "BuyWithGems", bottom, 0, kGemCard, MetaBuildingState::BuildingForGems);
    Card video = BuildCard(ui, "BuyWithAd", bottom, 340, kVideoCard, MetaBuildingState::BuildingForAd);
    screen._buyWithCoinsButtonUIScale = &coins.scale;
    screen._buyWithGemsButtonUIScale = &gems.scale;
    screen._buyWithAdButtonUIScale = &video.scale;
    screen.buyWithCoinsButton = &coins.button;
    screen.buyWithGemsButton = &gems.button;
    screen.buyWithAdButton = &video.button;
    screen.buyWithAdButtonObject = &video.scale.gameObject();
    screen._buyWithCoinsButtonIcon = &coins.picture;
    screen._buyWithGemsButtonIcon = &gems.picture;
    screen._buyWithAdButtonIcon = &video.picture;
    screen._buyWithCoinsButtonIncomeCoins = &IncomeLine(ui, coins.face, IconSprites::kCoin, -58);
    screen._buyWithGemsButtonIncomeGems = &IncomeLine(ui, gems.face, IconSprites::kGem, -58);
    screen._buyWithAdButtonIncomeCoins = &IncomeLine(ui, video.face, IconSprites::kCoin, -58);
    // The video variant pays coins; its gem line is kept for the table but not shown.
    Text& adGems = Amount(ui, "GemIncome", video.face, {30, -58}, {220, 56}, ui.theme().smallSize);
    // This line has the same position as the coin line, so the two would overlap if both were
    // active.
    adGems.gameObject().SetActive(false);
    screen._buyWithAdButtonIncomeGems = &adGems;
    PriceAndMark(ui, coins.face, IconSprites::kCoin, false, screen._coinsPriceGroup,
                 &screen._buyWithCoinsButtonPrice, screen._coinsBuiltMark);
    PriceAndMark(ui, gems.face, IconSprites::kGem, false, screen._gemsPriceGroup,
                 &screen._buyWithGemsButtonPrice, screen._gemsBuiltMark);
    PriceAndMark(ui, video.face, nullptr, true, screen._adPriceGroup, nullptr, screen._adBuiltMark);
    // This has to follow the PriceAndMark calls, which fill in the built marks; before them there
    // would be nothing to copy. Each card's buy component then refers to the mark of its own card.
    for (Card* c : {&coins, &gems, &video})
        for (BuyMetaBuildingButton* b : c->button.gameObject().GetComponents<BuyMetaBuildingButton>())
            b->purchased = c == &coins  ? screen._coinsBuiltMark
                           : c == &gems ? screen._gemsBuiltMark
                                        : screen._adBuiltMark;
}

void BuildBackAndHint(UiFactory& ui, Transform& top, Transform& bottom, MetaScreen& screen) {
    const UiTheme& theme = ui.theme();
    // The button's top is at 62 + 48 = 110 above the bottom edge, and the cards begin at 125.
    LevelEndWidgets::Offer back =
        LevelEndWidgets::BigButton(ui, "BackButton", bottom, {0, 62}, {320, 96}, kBackBlue, "BACK", false);
    back.caption.fontSize = theme.bodySize;
    screen._closeButton = &back.scale;
    screen.closeButton = &back.button;
    LevelEndWidgets::OnClick(back.button, screen, &MetaScreen::Back);

    // The hint covers the same strip as the claim buttons and is created after them under the same
    // parent, so it lies over them when shown. It takes no raycasts itself.
    Image& hint =
        ui.Panel("Tutor", top, UiFactory::kCentre, {0, -470}, {900, 130}, {0.05f, 0.06f, 0.14f, 0.8f});
    hint.raycastTarget = false;
    ui.Picture("Finger", hint.transform(), UiFactory::kCentre, {-360, -10}, {110, 110}, IconSprites::kFinger);
    Text& text = ui.Term("Text", hint.transform(), UiFactory::kCentre, {60, 0}, {720, 130}, "TOWN_HINT",
                         theme.smallSize, theme.text);
    text.alignment = TextAlignment::MiddleLeft;
    screen._tutor = &hint.gameObject();
    // Hidden from the start; the screen holds it as _tutor and decides when it appears.
    hint.gameObject().SetActive(false);
}

}  // namespace

void TownScreenLayout::Build(UiFactory& ui, Transform& content, MetaScreen& screen) {
    // Lot tap targets go first, under every other widget (the town's install fills this layer).
    screen.lotTargets = &ui.Fill("LotTargets", content).gameObject();
    // Both edge nodes must be created after the LotTargets layer, since their place among the
    // siblings is what keeps the widgets above the tap areas.
    Transform& top = Edge(ui, "Top", content, UiFactory::kTop);
    Transform& bottom = Edge(ui, "Bottom", content, UiFactory::kBottom);
    BuildIncomePanel(ui, top, screen);
    BuildClaimButtons(ui, top, screen);
    BuildBuyCards(ui, bottom, screen);
    BuildBackAndHint(ui, top, bottom, screen);
}

}  // namespace zb
