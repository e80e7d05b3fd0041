// The daily reward popup's widgets: a centred panel with the title ribbon, six day tiles in two
// rows and a wide seventh, the claim button, the multiply-by-video button with its countdown in
// the same place, and the close button in the panel's corner.
#include <string>

#include "engine/assets/AssetLoader.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/IconSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/meta/daily/DailyRewardItem.h"
#include "src/meta/daily/DailyRewardScreen.h"
#include "src/save/CatalogueLoader.h"
#include "src/ui/RewardButton.h"
#include "src/ui/RewardButtonTimer.h"
#include "src/ui/ScreenShell.h"
#include "src/ui/UIAnimationSequence.h"
#include "src/ui/UIFade.h"
#include "src/ui/UIScale.h"
#include "src/ui/kit/LocalizedText.h"
#include "src/ui/kit/UiFactory.h"
#include "src/ui/screens/levelend/LevelEndWidgets.h"

namespace zb {
namespace {

const Color kDim{0.02f, 0.02f, 0.08f, 0.78f};
const Color kPanel = Color::FromBytes(22, 28, 62, 245);
const Color kRibbon = Color::FromBytes(255, 146, 36);
const Color kClaimGreen = Color::FromBytes(64, 196, 92);
const Color kMultiplyBlue = Color::FromBytes(56, 140, 240);
// Three columns take 3 * 290 + 2 * 20 = 910 units, which leaves 45 on each side of the 1000-wide
// panel.
constexpr float kTileW = 290, kTileH = 330, kGap = 20;
// Shared by the claim and multiply buttons, so the second appears where the first one was.
constexpr float kButtonY = -610;

// A missing loader or an unreadable table is logged and leaves the screen's tables untouched. The
// popup is still built, so the rest of the scene does not depend on this data.
void LoadTables(World& world, DailyRewardScreen& screen) {
    auto* assets = world.services().TryResolve<AssetLoader>();
    if (!assets) {
        Log::Error("DailyRewardScreen: no game data directory; the days offer nothing");
        return;
    }
    std::string error;
    if (auto rewards = CatalogueLoader::LoadRewards(assets->dataDir() / "catalogues" / "rewards.json", error))
        screen.SetTables(*rewards);
    else
        Log::Error(error + " (the daily rewards offer nothing)");
}

// Puts the button, its RewardButton and its countdown on one object and links them. The screen
// reaches the timer through the RewardButton, so both links must be set here.
RewardButton& MultiplyButton(UiFactory& ui, Transform& parent, DailyRewardScreen& screen) {
    const UiTheme& theme = ui.theme();
    LevelEndWidgets::Offer offer =
        LevelEndWidgets::BigButton(ui, "MultiplyButton", parent, {0, kButtonY}, {640, 190}, kMultiplyBlue, "", true);
    auto& reward = offer.button.gameObject().AddComponent<RewardButton>();
    reward.Button = &offer.button;
    auto& timer = offer.button.gameObject().AddComponent<RewardButtonTimer>();
    reward.Timer = &timer;
    offer.caption.fontSize = theme.titleSize;
    // The caption is created empty because the timer is given it as its text.
    timer.uiText = &offer.caption;
    // The fill drains round the caption once a second.
    Image& fill = ui.Picture("Fill", offer.caption.transform(), UiFactory::kCentre, {150, 0}, {110, 110},
                             IconSprites::kRing, theme.title);
    fill.type = Image::Type::Filled;
    fill.fillMethod = Image::FillMethod::Radial360;
    fill.fillOrigin = 2;
    fill.fillAmount = 0;
    timer.uiFillImage = &fill;
    screen._rewardButtonUIScale = &offer.scale;
    LevelEndWidgets::OnClick(offer.button, screen, &DailyRewardScreen::MultiplyCoinsRewardCall_xTimer);
    return reward;
}

}  // namespace

// The screen component is added first, since the later steps store their widgets in it. The tiles
// must be pushed in day order: the screen numbers them and looks up rewards by their index.
DailyRewardScreen& DailyRewardScreen::Build(UiFactory& ui, Transform& parent) {
    const UiTheme& theme = ui.theme();
    ScreenShell shell = ScreenShell::Build(ui, parent, "DailyRewardScreen");
    auto& screen = shell.object.AddComponent<DailyRewardScreen>();
    LoadTables(ui.scene().world(), screen);
    Transform& c = shell.content.transform();
    LevelEndWidgets::Backdrop(ui, c, kDim);

    // Clear of the currency bar along the top edge.
    UIScale& panel = LevelEndWidgets::PopIn(ui, "Panel", c, {0, -80}, {1000, 1500}, {0.6f, 0.6f, 1});
    Transform& p = panel.transform();
    ui.Panel("Back", p, UiFactory::kCentre, {}, {1000, 1500}, kPanel);
    Text& title = LevelEndWidgets::Ribbon(ui, "Ribbon", p, {0, 700}, kRibbon, theme.titleSize);
    title.gameObject().AddComponent<LocalizedText>().term = "DAILY REWARD";

    // Days 1 to 6 in two rows of three, day 7 across the width below.
    for (int day = 0; day < 6; ++day) {
        // The column factor runs -1, 0, 1, giving x = -310, 0, 310. The first row has y = 360 and
        // the second 360 - 330 - 20 = 10, so day 5 (index 4) sits at (0, 10).
        const float x = (day % 3 - 1) * (kTileW + kGap);
        const float y = day < 3 ? 360 : 360 - kTileH - kGap;
        screen._dailyRewardItems.push_back(&DailyRewardItem::Build(ui, p, x, y, kTileW, kTileH));
    }
    // Works out to y = -330, 910 wide and 310 high. Being 20 shorter than the others, the tile
    // moves up by 10, half of that, so the gap to the row above stays 20 units.
    screen._dailyRewardItems.push_back(
        &DailyRewardItem::Build(ui, p, 0, 360 - 2 * (kTileH + kGap) + 10, 3 * kTileW + 2 * kGap, kTileH - 20));

    LevelEndWidgets::Offer claim =
        LevelEndWidgets::BigButton(ui, "ClaimButton", p, {0, kButtonY}, {620, 190}, kClaimGreen, "CLAIM", false);
    screen._claimButton = &claim.button;
    // Kept apart from the button because the screen handles the two separately: the scale shows
    // and hides, the button takes or refuses taps.
    screen._claimButtonUIScale = &claim.scale;
    LevelEndWidgets::OnClick(claim.button, screen, &DailyRewardScreen::ClaimReward);

    screen._rewardButton = &MultiplyButton(ui, p, screen);

    // The pop-in acts on this holder, so the button inside scales along with it when the screen
    // hides or replays it.
    UIScale& close = LevelEndWidgets::PopIn(ui, "CloseHolder", p, {440, 650}, {130, 130});
    Button& closeButton = ui.IconButton("CloseButton", close.transform(), UiFactory::kCentre, {}, 120,
                                        LevelEndWidgets::Darker(theme.off, 0.9f), IconSprites::kCross);
    screen._rejectButton = &closeButton;
    screen._rejectButtonUIScale = &close;
    // The cast selects the Reject that takes no arguments.
    LevelEndWidgets::OnClick(closeButton, screen, static_cast<void (DailyRewardScreen::*)()>(&DailyRewardScreen::Reject));

    // The steps hold Refs to the widgets rather than to the local structs, which end with this
    // function.
    Ref<UIFade> f = &shell.fade;
    Ref<UIScale> pn = &panel, cl = &claim.scale, x = &close;
    // Backdrop and panel come first, then the claim button, then the close button. The multiply
    // button is left out on purpose of order: ActiveButtons plays it after a currency claim.
    shell.sequence.openSequence = {
        {{PlayOf(f), PlayOf(pn)}, 0.0f},
        {{PlayOf(cl)}, 0.2f},
        {{PlayOf(x)}, 0.3f},
    };
    // Closing fades the whole shell at once; the pop-ins are not played backwards.
    shell.sequence.closeSequence = {{{HideOf(f)}, 0.0f}};
    return screen;
}

}  // namespace zb
