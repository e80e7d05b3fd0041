// The reward panel's widgets: the statistics panel and the button area with its three sets.
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/text/Concat.h"
#include "engine/ui/Button.h"
#include "engine/ui/IconSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/ui/UIScale.h"
#include "src/ui/kit/LocalizedText.h"
#include "src/ui/kit/UiFactory.h"
#include "src/ui/screens/levelend/BarPointer.h"
#include "src/ui/screens/levelend/LevelCompleteRewards.h"
#include "src/ui/screens/levelend/LevelEndIcons.h"
#include "src/ui/screens/levelend/LevelEndWidgets.h"

namespace zb {
namespace {

const Color kMultiplyGreen = Color::FromBytes(64, 196, 92);
const Color kBestOfferPurple = Color::FromBytes(156, 84, 236);
// Left to right, one entry per zone of BarPointer::DefaultZones. Colours and labels mirror around
// the middle: blue x2, green x3, orange x5, then back again.
const Color kZoneColors[] = {Color::FromBytes(56, 140, 240), Color::FromBytes(64, 196, 92),
                             Color::FromBytes(255, 150, 30), Color::FromBytes(64, 196, 92),
                             Color::FromBytes(56, 140, 240)};
// Captions only; nothing in this file pays by them. BuildBar indexes this table and kZoneColors
// with the zone's index, so both need at least as many entries as DefaultZones, in the same order,
// and a changed multiplier has to be changed here too.
const char* const kZoneLabels[] = {"x2", "x3", "x5", "x3", "x2"};
// The frame, pointer and needle are sized from this height: 86 gives a frame of 122, a pointer
// node of 206 and a needle of 110.
constexpr float kBarHeight = 86;

// Keeps an offer's button and its pop-in animator in the panel's fields.
void Keep(const LevelEndWidgets::Offer& offer, Ref<Button>& button, Ref<UIScale>& scale) {
    button = &offer.button;
    scale = &offer.scale;
}

// References to objects the scene owns, so a Row may be a temporary: taking the address of its
// value keeps pointing at the real Text after the Row is gone.
struct Row {
    GameObject& field;
    Text& value;
};

// Makes one line of the statistics, an icon with a number to its right. The icon comes either from
// the atlas by name or, when atlasIcon is null, from the ready sprite in icon; callers that pass a
// name leave icon empty. The number starts as "0" until the panel fills in its texts.
Row StatRow(UiFactory& ui, const std::string& name, Transform& parent, float y, Sprite icon,
            const char* atlasIcon, Color valueColor) {
    Image& back = ui.Panel(name, parent, UiFactory::kCentre, {0, y}, {740, 132}, {0, 0, 0, 0.28f});
    back.raycastTarget = false;
    Image& picture =
        ui.Picture("Icon", back.transform(), UiFactory::kCentre, {-270, 0}, {104, 104}, atlasIcon);
    if (!atlasIcon) picture.sprite = icon;
    Text& value =
        ui.Label("Value", back.transform(), UiFactory::kCentre, {60, 0}, {520, 110}, "0", 84, valueColor);
    // The label spans x -200 to 320 and the icon ends at -218, so left alignment keeps the first
    // digit beside the icon while longer numbers grow to the right, on one line.
    value.alignment = TextAlignment::MiddleLeft;
    value.wrap = false;
    return {back.gameObject(), value};
}

void BuildStatistics(UiFactory& ui, Transform& parent, LevelCompleteRewards& panel) {
    const UiTheme& theme = ui.theme();
    World& world = ui.scene().world();
    UIScale& plane = LevelEndWidgets::PopIn(ui, "RewardPlane", parent, {0, 160}, {820, 540});
    panel._rewardPlaneUIScale = &plane;
    Transform& p = plane.transform();
    // Same size as Back but 8 units lower and created before it, so only a dark lip shows below
    // the panel.
    ui.Panel("Edge", p, UiFactory::kCentre, {0, -8}, {820, 540}, LevelEndWidgets::Darker(theme.panel, 0.55f))
        .raycastTarget = false;
    ui.Panel("Back", p, UiFactory::kCentre, {}, {820, 540}, theme.panel).raycastTarget = false;
    panel._coinsCollectedText = &StatRow(ui, "Coins", p, 165, {}, IconSprites::kCoin, theme.title).value;
    panel._gemsCollectedText =
        &StatRow(ui, "Gems", p, 0, {}, IconSprites::kGem, Color::FromBytes(150, 228, 255)).value;
    // This row and DestroyedBoxes share the slot at y -165 and would cover each other if both were
    // active. The panel therefore keeps their field objects as well as their texts, so that either
    // row can be switched off as a whole.
    Row kills = StatRow(ui, "KilledEnemies", p, -165, LevelEndIcons::Get(world, LevelEndIcons::kSkull),
                        nullptr, theme.text);
    panel._killedEnemiesField = &kills.field;
    panel._killedEnemiesText = &kills.value;
    Row boxes = StatRow(ui, "DestroyedBoxes", p, -165, LevelEndIcons::Get(world, LevelEndIcons::kCrate),
                        nullptr, theme.text);
    panel._destroyedBoxesField = &boxes.field;
    panel._destroyedBoxesText = &boxes.value;
}

// Five coloured zones under a pointer whose x (from the bar's left end) picks the multiplier.
void BuildBar(UiFactory& ui, Transform& parent, LevelCompleteRewards& panel) {
    // The bar is exactly as long as the pointer's sweep, so a pointer x is directly a distance
    // along the bar and compares with the zone limits without conversion.
    const float length = BarPointer::SweepEnd;
    RectTransform& barNode = ui.Node("Bar", parent, UiFactory::kCentre, {0, 250}, {length, kBarHeight});
    panel.bar = &barNode.gameObject();
    Transform& b = barNode.transform();
    ui.Panel("Frame", b, UiFactory::kCentre, {0, -4}, {length + 36, kBarHeight + 36},
             Color::FromBytes(18, 22, 38))
        .raycastTarget = false;
    for (size_t i = 0; i < BarPointer::DefaultZones.size(); ++i) {
        const auto [start, end] = BarPointer::DefaultZones[i];
        // Zones are measured from the bar's left end but anchored at its centre, hence the shift
        // by half the length. On a bar 1000 long, a zone from 0 to 200 would get its centre at 100
        // - 500 = -400 and a width of 200.
        Image& zone = ui.Picture(std::string("Zone") + std::to_string(i), b, UiFactory::kCentre,
                                 {(start + end) / 2 - length / 2, 0}, {end - start, kBarHeight}, nullptr,
                                 kZoneColors[i]);
        ui.Label("Label", zone.transform(), UiFactory::kCentre, {}, {end - start, kBarHeight}, kZoneLabels[i],
                 52, Color::White())
            .wrap = false;
    }
    // The pointer hangs over the bar from its left end; its anchored x is what the zones test.
    RectTransform& pointer = ui.Node("Point", b, {0, 0.5f}, {0, 0}, {90, kBarHeight + 120});
    ui.Picture("Needle", pointer.transform(), UiFactory::kCentre, {0, 0}, {10, kBarHeight + 24}, nullptr);
    ui.Picture("Arrow", pointer.transform(), UiFactory::kTop, {0, -28}, {84, 84}, IconSprites::kArrowDown);
    panel.point = &pointer.gameObject();
    auto& barPointer = pointer.gameObject().AddComponent<BarPointer>();
    // The two components point at each other: the pointer reaches the panel through this link, and
    // the panel reaches the pointer through _barPointer. Both must be set before the bar is used.
    barPointer.LevelCompleteRewards = &panel;
    panel._barPointer = &barPointer;
}

// Builds the set for an ordinary level: the zone bar, the multiply button with the extra coins and
// gems on its face, and the plain continue button. The big button's caption is left empty because
// UpdateRewardButtonUI writes it for the current multiplier.
void BuildBaseUI(UiFactory& ui, Transform& area, LevelCompleteRewards& panel) {
    RectTransform& base = ui.Fill("BaseUI", area);
    panel._baseUI = &base.gameObject();
    Transform& t = base.transform();
    BuildBar(ui, t, panel);

    LevelEndWidgets::Offer multiply = LevelEndWidgets::BigButton(ui, "MultiplyRewardButton", t, {0, 30},
                                                                 {760, 220}, kMultiplyGreen, "", true);
    Keep(multiply, panel._multiplyRewardButton, panel._multiplyRewardButtonUIScale);
    panel._rewardButtonMultiplierTMP = &multiply.caption;
    RectTransform& caption = multiply.caption.rectTransform();
    // Raises the caption and makes it flatter, which frees the lower part of the button for the
    // amounts at y -46. Its x is kept, since BigButton has already placed it.
    caption.anchoredPosition = {caption.anchoredPosition().x, 38};
    caption.sizeDelta = {caption.sizeDelta().x, 90};
    // The icons and amounts go under the caption's own parent, so x0 means the same for them as
    // for the caption. Their offsets, from x0 - 221 to x0 + 245, then keep the group roughly
    // centred below it wherever BigButton put the caption.
    Transform& face = *multiply.caption.transform().parent();
    const float x0 = caption.anchoredPosition().x;
    ui.Picture("Coin", face, UiFactory::kCentre, {x0 - 190, -46}, {62, 62}, IconSprites::kCoin);
    Text& coins =
        ui.Label("Coins", face, UiFactory::kCentre, {x0 - 80, -46}, {150, 70}, "0", 52, Color::White());
    ui.Picture("Gem", face, UiFactory::kCentre, {x0 + 60, -46}, {62, 62}, IconSprites::kGem);
    Text& gems =
        ui.Label("Gems", face, UiFactory::kCentre, {x0 + 170, -46}, {150, 70}, "0", 52, Color::White());
    coins.alignment = gems.alignment = TextAlignment::MiddleLeft;
    panel._coinsOnRewardButton = &coins;
    panel._gemsOnRewardButton = &gems;

    Keep(LevelEndWidgets::QuietButton(ui, "NextLevelButton", t, {0, -200}, "CONTINUE"),
         panel._nextLevelButton, panel._nextLevelButtonUIScale);
}

// Builds the set for a bonus level: play on for a video, or decline. With no bar or picture above
// them, the buttons sit around the middle at 110 and -110. The big caption starts empty and is
// kept as _secCountTMP, because the panel writes the seconds into it.
void BuildBonusUI(UiFactory& ui, Transform& area, LevelCompleteRewards& panel) {
    RectTransform& bonus = ui.Fill("BonusUI", area);
    panel._bonusUI = &bonus.gameObject();
    Transform& t = bonus.transform();
    LevelEndWidgets::Offer more = LevelEndWidgets::BigButton(ui, "ContinueBonusLevelButton", t, {0, 110},
                                                             {760, 220}, ui.theme().accent, "", true);
    Keep(more, panel._continueBonusLevelButton, panel._continueBonusLevelButtonUIScale);
    panel._secCountTMP = &more.caption;
    Keep(LevelEndWidgets::QuietButton(ui, "RejectBonusLevelButton", t, {0, -110}, "NO THANKS"),
         panel._rejectBonusLevelButton, panel._rejectBonusLevelButtonUIScale);
}

// Builds the best-offer set: a large multiplier over a glow, the claim button and the refusal.
// Both visible numbers come from BestOfferMultiplier, so changing that constant changes the
// picture and the button together.
void BuildBestOfferUI(UiFactory& ui, Transform& area, LevelCompleteRewards& panel) {
    RectTransform& offer = ui.Fill("BestOfferUI", area);
    panel._bestOfferUI = &offer.gameObject();
    Transform& t = offer.transform();
    Image& burst =
        ui.Picture("Burst", t, UiFactory::kCentre, {0, 230}, {300, 300}, nullptr, {1, 0.82f, 0.3f, 0.5f});
    burst.sprite = LevelEndIcons::Get(ui.scene().world(), LevelEndIcons::kBurst);
    Text& times = ui.Label("Times", t, UiFactory::kCentre, {0, 230}, {500, 200},
                           Concat("x", std::to_string(LevelCompleteRewards::BestOfferMultiplier)), 150,
                           ui.theme().title);
    times.wrap = false;
    LevelEndWidgets::Offer x10 = LevelEndWidgets::BigButton(ui, "MultiplyX10RewardButton", t, {0, 30},
                                                            {760, 220}, kBestOfferPurple, "CLAIM", true);
    // The number is a suffix on the LocalizedText, outside the translated term, so the button
    // reads "CLAIM x10" and the translations need no number of their own. This relies on BigButton
    // having put a LocalizedText on a caption built from a term.
    x10.caption.gameObject().GetComponent<LocalizedText>()->SetSuffix(
        " x" + std::to_string(LevelCompleteRewards::BestOfferMultiplier));
    Keep(x10, panel._multiplyX10RewardButton, panel._multiplyX10RewardButtonUIScale);
    Keep(LevelEndWidgets::QuietButton(ui, "RejectBestOfferButton", t, {0, -200}, "NO THANKS"),
         panel._rejectBestOfferButton, panel._rejectBestOfferButtonUIScale);
}

}  // namespace

// Creates the panel component first, because the builders store their widgets in its fields. The
// statistics plane ends at y -110 and the button plane starts at -150, so the two do not overlap.
LevelCompleteRewards& LevelCompleteRewards::Build(UiFactory& ui, Transform& parent) {
    RectTransform& root = ui.Fill("LevelCompleteRewards", parent);
    auto& panel = root.gameObject().AddComponent<LevelCompleteRewards>();
    BuildStatistics(ui, root.transform(), panel);
    UIScale& area = LevelEndWidgets::PopIn(ui, "ButtonPlane", root.transform(), {0, -500}, {1000, 700});
    panel._buttonPlaneUIScale = &area;
    BuildBaseUI(ui, area.transform(), panel);
    BuildBonusUI(ui, area.transform(), panel);
    BuildBestOfferUI(ui, area.transform(), panel);
    // All three sets fill the same button plane, so at most one should be active at a time. They
    // start inactive, and the flow that opens later picks its own.
    for (const Ref<GameObject>* set : {&panel._baseUI, &panel._bonusUI, &panel._bestOfferUI})
        (*set)->SetActive(false);
    using R = LevelCompleteRewards;
    // Wiring comes after the builders because each button reference is dereferenced here and would
    // still be empty before them.
    LevelEndWidgets::OnClick(*panel._multiplyRewardButton, panel, &R::MultiplierLevelRewardCall);
    LevelEndWidgets::OnClick(*panel._nextLevelButton, panel, &R::NextLevelCall);
    LevelEndWidgets::OnClick(*panel._continueBonusLevelButton, panel, &R::ContinueLevelRewardCall);
    LevelEndWidgets::OnClick(*panel._rejectBonusLevelButton, panel, &R::RejectBonusLevelReward);
    LevelEndWidgets::OnClick(*panel._multiplyX10RewardButton, panel, &R::MultiplierLevelRewardX10Call);
    LevelEndWidgets::OnClick(*panel._rejectBestOfferButton, panel, &R::RejectBestOffer);
    // Comes last, since it works on every button and animator the builders have stored: buttons
    // stop reacting and animators go to their start.
    panel.Reset();
    return panel;
}

}  // namespace zb
