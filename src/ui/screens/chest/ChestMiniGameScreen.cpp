/*
 * Builds the chest room's widget tree and forwards the screen's open to the controller that holds
 * the rules. Build makes the shell, puts the controller on its content object, loads the awards,
 * then lets each helper create widgets and store them in the controller's fields. The open and
 * close lists come last, because they copy the pop references those helpers have filled in. At run
 * time the buttons call the controller directly, and this class adds only the base screen's
 * opening and accessors to the pressable buttons.
 */
#include "src/ui/screens/chest/ChestMiniGameScreen.h"

#include <functional>
#include <string>

#include "engine/assets/AssetLoader.h"
#include "engine/inject/Container.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/IconSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "src/save/CatalogueLoader.h"
#include "src/save/GameSaveManager.h"
#include "src/ui/ScreenShell.h"
#include "src/ui/UIAnimationSequence.h"
#include "src/ui/UIFade.h"
#include "src/ui/UIScale.h"
#include "src/ui/hud/KeyIcons.h"
#include "src/ui/kit/LocalizedText.h"
#include "src/ui/kit/UiFactory.h"
#include "src/ui/screens/chest/BestPrize.h"
#include "src/ui/screens/chest/ChestIcons.h"
#include "src/ui/screens/chest/ChestItem.h"
#include "src/ui/screens/chest/ChestMiniGameController.h"

namespace zb {
namespace {

// The room, top to bottom (canvas units of the 1080×1920 reference, the currency bar above).
constexpr float kBestPrizeY = -385;
// Offsets from the top edge are negative and run downwards; the two button offsets below are
// positive and run up from the bottom edge.
constexpr float kKeysY = -635;
constexpr float kGridY = -1120;
// With chests 240 wide, a spacing of 300 leaves 60 units between columns, and the row spacing of
// 250 leaves 10 between rows.
constexpr float kChestSpacing = 300;
constexpr float kChestRowSpacing = 250;
constexpr float kChestSize = 240;
constexpr float kMainButtonY = 290;
constexpr float kRejectY = 115;
// Nine chests at this step spread their pops over 0.315 in total.
constexpr float kChestPopStagger = 0.035f;

constexpr Color kRoomBackdrop{0.04f, 0.05f, 0.13f, 0.95f};
constexpr Color kRoomLight{0.45f, 0.36f, 1.0f, 0.35f};
constexpr Color kRejectFace{1, 1, 1, 0.08f};
constexpr Color kVideoGreen{0.18f, 0.7f, 0.32f, 1};

// The component scales the object it sits on, so an object that also animates its own scale needs
// a separate parent for the pop.
UIScale& AddPop(GameObject& go, Vec3 from = {0, 0, 0}, float duration = 0.35f) {
    auto& scale = go.AddComponent<UIScale>();
    scale.content = &go;
    scale.scaleFrom = from;
    scale.duration = duration;
    return scale;
}

// A holder that pops in and out around a button, so the button's own press feedback keeps its
// scale to itself.
RectTransform& ButtonHolder(UiFactory& ui, const std::string& name, Transform& parent, float y, Vec2 size,
                            UIScale*& pop) {
    // The name gets a "Holder" suffix, so the button created inside can carry the plain name.
    RectTransform& holder = ui.Node(name + "Holder", parent, UiFactory::kBottom, {0, y}, size);
    // `pop` is an output that the caller reuses for several buttons, so it must be copied into the
    // controller before the next call.
    pop = &AddPop(holder.gameObject());
    return holder;
}

void BuildBackdrop(UiFactory& ui, Transform& parent) {
    Image& backdrop =
        ui.Picture("Backdrop", parent, UiFactory::kCentre, {}, {}, IconSprites::kWhite, kRoomBackdrop);
    backdrop.rectTransform().Stretch();
    // The room takes every touch: nothing behind it is pressed through it.
    backdrop.raycastTarget = true;
    // The light is centred 40 units above the middle of the chest grid and, at 1500 across,
    // reaches beyond the 960 by 800 floor.
    ui.Picture("RoomLight", parent, UiFactory::kTop, {0, kGridY + 40}, {1500, 1500}, ChestIcons::kGlow,
               kRoomLight);
    Image& floor = ui.Panel("ChestFloor", parent, UiFactory::kTop, {0, kGridY},
                            {3 * kChestSpacing + 60, 3 * kChestRowSpacing + 50}, {0.16f, 0.14f, 0.34f, 0.7f});
    // The floor is decoration only; the backdrop already catches the touches that miss a button.
    floor.raycastTarget = false;
}

void BuildKeys(UiFactory& ui, Transform& parent, ChestMiniGameController& controller) {
    Image& row =
        ui.Panel("KeyRow", parent, UiFactory::kTop, {0, kKeysY}, {480, 150}, ui.theme().progressBack);
    row.raycastTarget = false;
    controller._keyIcons = &KeyIcons::Build(ui, row.transform(), UiFactory::kCentre, {}, 112, 140);
    // The pop sits on the row and not on the icons, so panel and icons scale as one.
    controller._keyIconsUIScale = &AddPop(row.gameObject());
}

// Fills `pops` and the controller's chest list in the same order, left to right and then top to
// bottom. The open list plays the pops in that order.
void BuildChests(UiFactory& ui, Transform& parent, ChestMiniGameController& controller,
                 std::vector<Ref<UIScale>>& pops) {
    RectTransform& grid =
        ui.Node("Chests", parent, UiFactory::kTop, {0, kGridY}, {3 * kChestSpacing, 3 * kChestRowSpacing});
    for (int i = 0; i < ChestMiniGameScreen::ChestCount; ++i) {
        // Column and row are counted from the middle chest. For i = 5, 5 % 3 - 1 = 1 gives x = 300
        // and 5 / 3 - 1 = 0 gives y = 0: the right end of the middle row, named ChestSlot_6.
        const float x = kChestSpacing * static_cast<float>(i % 3 - 1);
        const float y = -kChestRowSpacing * static_cast<float>(i / 3 - 1);
        RectTransform& slot = ui.Node("ChestSlot_" + std::to_string(i + 1), grid.transform(),
                                      UiFactory::kCentre, {x, y}, {kChestSize, kChestSize});
        // The slot takes the pop and the chest is built inside it, which keeps the chest's own
        // scale free for its own animations.
        pops.push_back(&AddPop(slot.gameObject(), {0, 0, 0}, 0.4f));
        controller._chestItems.push_back(&ChestItem::Build(ui, slot.transform(), {}, kChestSize));
    }
}

void BuildButtons(UiFactory& ui, Transform& parent, ChestMiniGameController& controller) {
    const UiTheme& theme = ui.theme();
    // The listeners hold a Ref and test it at each press, so a press after the controller has gone
    // does nothing.
    Ref<ChestMiniGameController> c = &controller;
    UIScale* pop = nullptr;

    // Free keys: a green video button with "+3 KEYS", pulsing once it is in.
    RectTransform& rewardHolder = ButtonHolder(ui, "RewardButton", parent, kMainButtonY, {680, 180}, pop);
    controller._rewardButtonUIScale = pop;
    // Three nested objects share the work: the holder pops in and out, this node pulses, and the
    // button inside keeps its press feedback. Two of these on one object would overwrite each
    // other's scale.
    RectTransform& pulse = ui.Node("Pulse", rewardHolder.transform(), UiFactory::kCentre, {}, {680, 180});
    controller._rewardButtonPulseTarget = &pulse.gameObject();
    Button& reward = ui.TextButton("RewardButton", pulse.transform(), UiFactory::kCentre, {}, {680, 180},
                                   kVideoGreen, "KEYS", theme.titleSize);
    // The "+3 " is a prefix apart from the translated term, so a language change replaces only the
    // word. The caption moves 55 to the right to make room for the video icon, which covers -300
    // to -170 from the centre.
    if (auto* caption = reward.gameObject().GetComponentInChildren<LocalizedText>()) {
        caption->prefix = "+3 ";
        auto& rt = *caption->gameObject().GetComponent<RectTransform>();
        rt.anchoredPosition = {55, 0};
        rt.sizeDelta = {480, 150};
    }
    ui.Picture("VideoIcon", reward.transform(), UiFactory::kCentre, {-235, 0}, {130, 130},
               ChestIcons::kVideo);
    reward.onClick.AddListener([c] {
        if (c) c->GetFreeKeysRewardCall();
    });
    controller._rewardButton = &reward;

    // Reject ends the visit through the same Close as continue; only the look and the time of
    // appearance differ.
    RectTransform& rejectHolder = ButtonHolder(ui, "RejectButton", parent, kRejectY, {460, 110}, pop);
    controller._rejectButtonUIScale = pop;
    Button& reject = ui.TextButton("RejectButton", rejectHolder.transform(), UiFactory::kCentre, {},
                                   {460, 110}, kRejectFace, "NO THANKS", theme.bodySize);
    reject.onClick.AddListener([c] {
        if (c) c->Close();
    });
    controller._rejectButton = &reject;

    // Continue uses the same height as the free-keys button, so the two occupy one place on the
    // screen.
    RectTransform& continueHolder = ButtonHolder(ui, "ContinueButton", parent, kMainButtonY, {640, 180}, pop);
    controller._continueButtonUIScale = pop;
    Button& next = ui.TextButton("ContinueButton", continueHolder.transform(), UiFactory::kCentre, {},
                                 {640, 180}, theme.accent, "CONTINUE", theme.titleSize);
    next.onClick.AddListener([c] {
        if (c) c->Close();
    });
    controller._continueButton = &next;
}

// A failure here is logged and the room is still built; the controller then keeps its empty award
// lists and its default skin kinds.
void LoadAwards(World& world, ChestMiniGameController& controller) {
    auto* assets = world.services().TryResolve<AssetLoader>();
    if (!assets) {
        Log::Error("chest room: no game data directory; the chests have no awards");
        return;
    }
    std::string error;
    if (auto rewards = CatalogueLoader::LoadRewards(assets->dataDir() / "catalogues" / "rewards.json", error))
        controller.SetAwards(*rewards);
    else
        Log::Error(error + " (the chests have no awards)");
}

}  // namespace

ChestMiniGameScreen& ChestMiniGameScreen::Build(UiFactory& ui, Transform& parent) {
    World& world = ui.scene().world();
    // This comes before the helpers, which name ChestIcons pictures such as the glow and the video
    // icon.
    if (auto* system = world.services().TryResolve<UiSystem>()) ChestIcons::Ensure(system->sprites());

    ScreenShell shell = ScreenShell::Build(ui, parent, "ChestMiniGameScreen");
    GameObject& go = shell.object;
    RectTransform& content = shell.content;
    UIFade& fade = shell.fade;
    UIAnimationSequence& sequence = shell.sequence;
    auto& screen = go.AddComponent<ChestMiniGameScreen>();
    auto& controller = content.gameObject().AddComponent<ChestMiniGameController>();
    // The reference is set here directly, so the search in Awake runs only when it is still empty.
    screen._chestMiniGameController = &controller;
    LoadAwards(world, controller);

    Transform& c = content.transform();
    BuildBackdrop(ui, c);
    BestPrize& prize = BestPrize::Build(ui, c, UiFactory::kTop, {0, kBestPrizeY});
    controller._bestPrize = &prize;
    // The card starts from 0.6 of its size, unlike the other pops, which start from nothing.
    controller._bestPrizeUIScale = &AddPop(prize.gameObject(), {0.6f, 0.6f, 1}, 0.45f);
    BuildKeys(ui, c, controller);
    std::vector<Ref<UIScale>> chestPops;
    BuildChests(ui, c, controller, chestPops);
    BuildButtons(ui, c, controller);

    // The room fades in as the prize card pops, the keys follow and the chests pop in one by one.
    Ref<UIFade> f = &fade;
    // The sequence lambdas outlive this function, so they capture Refs by value and not the local
    // C++ references.
    Ref<ChestMiniGameController> ctl = &controller;
    Ref<UIScale> prizePop = controller._bestPrizeUIScale;
    Ref<UIScale> keysPop = controller._keyIconsUIScale;
    // The key check sits inside the step, so it is made each time the room opens and not once
    // while it is being built.
    sequence.openSequence = {{{PlayOf(f), PlayOf(prizePop)}, 0.0f},
                             {{[ctl, keysPop] {
                                  // Opened without keys the key row has already gone.
                                  if (ctl && keysPop && ctl->HasKeyForChest()) keysPop->Play();
                              }},
                              0.1f}};
    for (const Ref<UIScale>& pop : chestPops)
        sequence.openSequence.push_back({{PlayOf(pop)}, kChestPopStagger});
    // Closing only fades the room; the pops are not played backwards.
    sequence.closeSequence = {{{[f] {
                                   if (f) f->Hide();
                               }},
                               0.0f}};
    return screen;
}

void ChestMiniGameScreen::Construct(GameSaveManager* gameSaveManager) {
    _gameSaveManager = gameSaveManager;
}

// A missing save manager leaves the pointer null; the screen can still be constructed.
void ChestMiniGameScreen::Inject(const Container& container) {
    Construct(container.TryResolve<GameSaveManager>());
}

void ChestMiniGameScreen::Awake() {
    BaseMenuScreen::Awake();
    if (!_chestMiniGameController)
        _chestMiniGameController = gameObject().GetComponentInChildren<ChestMiniGameController>(true);
}

void ChestMiniGameScreen::Open() {
    BaseMenuScreen::Open();
    // The base open runs first, so the controller starts its visit on a screen that is already
    // opening.
    if (ChestMiniGameController* c = controller()) c->OnScreenOpen();
}

void ChestMiniGameScreen::Reset() {
    Close();
}

// Empty chest references are skipped, so an index here need not match the slot number. A chest
// without a stored button falls back to the one on its own object, which may be null.
std::vector<Button*> ChestMiniGameScreen::chestButtons() const {
    std::vector<Button*> out;
    if (const ChestMiniGameController* c = controller())
        for (const Ref<ChestItem>& chest : c->_chestItems)
            if (chest)
                out.push_back(chest->_button ? chest->_button.get()
                                             : chest->gameObject().GetComponent<Button>());
    return out;
}

// Gives null when there is no controller or no button; the two accessors below follow the same
// rule.
Button* ChestMiniGameScreen::rewardButton() const {
    return controller() ? controller()->_rewardButton.get() : nullptr;
}

Button* ChestMiniGameScreen::rejectButton() const {
    return controller() ? controller()->_rejectButton.get() : nullptr;
}

Button* ChestMiniGameScreen::continueButton() const {
    return controller() ? controller()->_continueButton.get() : nullptr;
}

}  // namespace zb
