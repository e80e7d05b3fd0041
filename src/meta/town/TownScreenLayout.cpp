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
    return ui.Node(name, parent, anchor, {}, {1080, 0}).transform();
}

Text& Amount(UiFactory& ui, const std::string& name, Transform& parent, Vec2 pos, Vec2 size, float fontSize) {
    Text& t = ui.Label(name, parent, UiFactory::kCentre, pos, size, "0", fontSize, ui.theme().text);
    t.alignment = TextAlignment::MiddleLeft;
    t.wrap = false;
    return t;
}

void BuildIncomePanel(UiFactory& ui, Transform& top, MetaScreen& screen) {
    const UiTheme& theme = ui.theme();
    UIScale& holder = LevelEndWidgets::PopIn(ui, "IncomePanel", top, {0, -300}, {980, 210}, {0.7f, 0.7f, 1});
    screen._incomePanel = &holder;
    Transform& h = holder.transform();
    Image& back = ui.Panel("Back", h, UiFactory::kCentre, {}, {980, 210}, theme.panel);
    back.raycastTarget = false;
    ui.Term("Title", h, UiFactory::kCentre, {0, 58}, {900, 80}, "TOWN INCOME", theme.bodySize, theme.title).wrap = false;
    auto row = [&](const char* name, float x, const char* icon, Ref<Text>& value) {
        ui.Picture(std::string(name) + "Icon", h, UiFactory::kCentre, {x, -38}, {86, 86}, icon);
        value = &Amount(ui, std::string(name) + "Income", h, {x + 150, -38}, {180, 80}, theme.headingSize);
        Text& per = ui.Term(std::string(name) + "PerMin", h, UiFactory::kCentre, {x + 290, -40}, {150, 70}, "PER.MIN",
                            theme.smallSize, theme.textDim);
        per.alignment = TextAlignment::MiddleLeft;
        per.wrap = false;
    };
    row("Coins", -400, IconSprites::kCoin, screen._coinsIncome);
    row("Gems", 90, IconSprites::kGem, screen._gemsIncome);
}

void BuildAccumulated(UiFactory& ui, Transform& top, MetaScreen& screen) {
    const UiTheme& theme = ui.theme();
    Image& back = ui.Panel("Accumulated", top, UiFactory::kCentre, {0, -470}, {760, 120},
                           {theme.panel.r, theme.panel.g, theme.panel.b, 0.78f});
    back.raycastTarget = false;
    Transform& b = back.transform();
    screen._accumulatedCoinsIcon = &ui.Picture("CoinsIcon", b, UiFactory::kCentre, {-300, 0}, {84, 84}, IconSprites::kCoin).gameObject();
    screen._accumulatedCoins = &Amount(ui, "Coins", b, {-130, 0}, {240, 90}, theme.headingSize);
    screen._accumulatedGemsIcon = &ui.Picture("GemsIcon", b, UiFactory::kCentre, {80, 0}, {84, 84}, IconSprites::kGem).gameObject();
    screen._accumulatedGems = &Amount(ui, "Gems", b, {250, 0}, {240, 90}, theme.headingSize);

    LevelEndWidgets::Offer claim =
        LevelEndWidgets::BigButton(ui, "ClaimButton", top, {-215, -625}, {400, 140}, kClaimGreen, "CLAIM", false);
    LevelEndWidgets::Offer twice =
        LevelEndWidgets::BigButton(ui, "ClaimDoubleButton", top, {215, -625}, {400, 140}, kClaimGreen, "CLAIM X2", true);
    screen._claimButtonUIScale = &claim.scale;
    screen._claimDoubleButtonUIScale = &twice.scale;
    screen.claimButton = &claim.button;
    screen.claimDoubleButton = &twice.button;
    screen.claimDoubleButtonObject = &twice.scale.gameObject();
    LevelEndWidgets::OnClick(claim.button, screen, &MetaScreen::ClaimAccumulatedReward);
    LevelEndWidgets::OnClick(twice.button, screen, &MetaScreen::ClaimAccumulatedDoubleReward);
}

struct Card {
    UIScale& scale;
    Button& button;
    Image& picture;
    Transform& face;
};

Card BuildCard(UiFactory& ui, const std::string& name, Transform& bottom, float x, Color color, MetaBuildingState state) {
    UIScale& holder = LevelEndWidgets::PopIn(ui, name + "Holder", bottom, {x, 420}, {320, 440});
    RectTransform& root = ui.Node(name, holder.transform(), UiFactory::kCentre, {}, {320, 440});
    Transform& r = root.transform();
    Image& edge = ui.Panel("Edge", r, UiFactory::kCentre, {0, -6}, {320, 428}, LevelEndWidgets::Darker(color, 0.62f));
    edge.raycastTarget = false;
    Image& face = ui.Panel("Face", r, UiFactory::kCentre, {0, 6}, {320, 428}, color);
    Image& well = ui.Panel("Well", face.transform(), UiFactory::kCentre, {0, 78}, {276, 236}, {1, 1, 1, 0.22f});
    well.raycastTarget = false;
    Image& picture = ui.Picture("Picture", well.transform(), UiFactory::kCentre, {}, {236, 236}, nullptr);
    picture.preserveAspect = true;
    auto& button = root.gameObject().AddComponent<Button>();
    button.targetGraphic = &face;
    if (ui.decorateButton) ui.decorateButton(button);
    auto& buy = root.gameObject().AddComponent<BuyMetaBuildingButton>();
    buy._state = state;
    Ref<BuyMetaBuildingButton> b = &buy;
    button.onClick.AddListener([b] {
        if (b) b->ClickToBuyMetaBuilding();
    });
    return {holder, button, picture, face.transform()};
}

// "+30/min" under the picture, with the currency's icon.
Text& IncomeLine(UiFactory& ui, Transform& face, const char* icon, float y) {
    ui.Picture("IncomeIcon", face, UiFactory::kCentre, {-110, y}, {50, 50}, icon);
    Text& t = Amount(ui, "Income", face, {30, y}, {220, 56}, ui.theme().smallSize);
    return t;
}

// The price group and the built mark, in the card's lower part; one of them shows.
void PriceAndMark(UiFactory& ui, Transform& face, const char* icon, bool video, Ref<GameObject>& group,
                  Ref<Text>* price, Ref<GameObject>& mark) {
    const UiTheme& theme = ui.theme();
    Image& plate = ui.Panel("PriceGroup", face, UiFactory::kCentre, {0, -158}, {280, 92}, {0, 0, 0, 0.22f});
    plate.raycastTarget = false;
    group = &plate.gameObject();
    if (video) {
        Image& badge = ui.Picture("Video", plate.transform(), UiFactory::kCentre, {-86, 0}, {70, 70}, nullptr);
        badge.sprite = LevelEndIcons::Get(ui.scene().world(), LevelEndIcons::kVideo);
        Text& free = ui.Term("Free", plate.transform(), UiFactory::kCentre, {34, 0}, {170, 80}, "FREE", theme.bodySize,
                             theme.text);
        free.wrap = false;
    } else {
        ui.Picture("Icon", plate.transform(), UiFactory::kCentre, {-96, 0}, {66, 66}, icon);
        *price = &Amount(ui, "Price", plate.transform(), {34, 0}, {190, 80}, theme.bodySize);
    }
    Image& built = ui.Panel("BuiltMark", face, UiFactory::kCentre, {0, -158}, {280, 92}, {1, 1, 1, 0.9f});
    built.raycastTarget = false;
    ui.Picture("Check", built.transform(), UiFactory::kCentre, {-92, 0}, {64, 64}, IconSprites::kCheck,
               Color::FromBytes(52, 168, 83));
    Text& label = ui.Term("Built", built.transform(), UiFactory::kCentre, {30, 0}, {190, 80}, "BUILT", theme.bodySize,
                          Color::FromBytes(40, 60, 50));
    label.wrap = false;
    mark = &built.gameObject();
    built.gameObject().SetActive(false);
}

void BuildBuyCards(UiFactory& ui, Transform& bottom, MetaScreen& screen) {
    Card coins = BuildCard(ui, "BuyWithCoins", bottom, -345, kCoinCard, MetaBuildingState::BuildingForCoins);
    Card gems = BuildCard(ui, "BuyWithGems", bottom, 0, kGemCard, MetaBuildingState::BuildingForGems);
    Card video = BuildCard(ui, "BuyWithAd", bottom, 345, kVideoCard, MetaBuildingState::BuildingForAd);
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
    screen._buyWithCoinsButtonIncomeCoins = &IncomeLine(ui, coins.face, IconSprites::kCoin, -72);
    screen._buyWithGemsButtonIncomeGems = &IncomeLine(ui, gems.face, IconSprites::kGem, -72);
    screen._buyWithAdButtonIncomeCoins = &IncomeLine(ui, video.face, IconSprites::kCoin, -72);
    // The video variant pays coins; its gem line is kept for the table but not shown.
    Text& adGems = Amount(ui, "GemIncome", video.face, {30, -72}, {220, 56}, ui.theme().smallSize);
    adGems.gameObject().SetActive(false);
    screen._buyWithAdButtonIncomeGems = &adGems;
    PriceAndMark(ui, coins.face, IconSprites::kCoin, false, screen._coinsPriceGroup, &screen._buyWithCoinsButtonPrice,
                 screen._coinsBuiltMark);
    PriceAndMark(ui, gems.face, IconSprites::kGem, false, screen._gemsPriceGroup, &screen._buyWithGemsButtonPrice,
                 screen._gemsBuiltMark);
    PriceAndMark(ui, video.face, nullptr, true, screen._adPriceGroup, nullptr, screen._adBuiltMark);
    for (Card* c : {&coins, &gems, &video})
        for (BuyMetaBuildingButton* b : c->button.gameObject().GetComponents<BuyMetaBuildingButton>())
            b->purchased = c == &coins ? screen._coinsBuiltMark : c == &gems ? screen._gemsBuiltMark : screen._adBuiltMark;
}

void BuildBackAndHint(UiFactory& ui, Transform& top, Transform& bottom, MetaScreen& screen) {
    const UiTheme& theme = ui.theme();
    LevelEndWidgets::Offer back =
        LevelEndWidgets::BigButton(ui, "BackButton", bottom, {0, 120}, {420, 130}, kBackBlue, "BACK", false);
    screen._closeButton = &back.scale;
    screen.closeButton = &back.button;
    LevelEndWidgets::OnClick(back.button, screen, &MetaScreen::Back);

    Image& hint = ui.Panel("Tutor", top, UiFactory::kCentre, {0, -800}, {900, 150}, {0.05f, 0.06f, 0.14f, 0.8f});
    hint.raycastTarget = false;
    ui.Picture("Finger", hint.transform(), UiFactory::kCentre, {-360, -10}, {110, 110}, IconSprites::kFinger);
    Text& text = ui.Term("Text", hint.transform(), UiFactory::kCentre, {60, 0}, {720, 130}, "TOWN_HINT",
                         theme.smallSize, theme.text);
    text.alignment = TextAlignment::MiddleLeft;
    screen._tutor = &hint.gameObject();
    hint.gameObject().SetActive(false);
}

}  // namespace

void TownScreenLayout::Build(UiFactory& ui, Transform& content, MetaScreen& screen) {
    // Lot tap targets go first, under every other widget (the town's install fills this layer).
    ui.Fill("LotTargets", content);
    Transform& top = Edge(ui, "Top", content, UiFactory::kTop);
    Transform& bottom = Edge(ui, "Bottom", content, UiFactory::kBottom);
    BuildIncomePanel(ui, top, screen);
    BuildAccumulated(ui, top, screen);
    BuildBuyCards(ui, bottom, screen);
    BuildBackAndHint(ui, top, bottom, screen);
}

}  // namespace zb
