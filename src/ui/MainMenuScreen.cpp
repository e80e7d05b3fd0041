/*
 * Builds the main menu and applies the rules for which of its buttons show at which level. Build
 * lays out the badge, move hint, button slots and tutorial overlay and stores references to them
 * in the screen; features then claim their slots through RegisterButton. Open refreshes the level
 * number, lets ButtonSequence pop in the slots that are both allowed and registered, and may start
 * a tutorial at levels 2 to 4. A tutorial moves one slot into the overlay and disables the
 * joystick until a press on its button ends it. The level comes from the save manager, the
 * tutorial flags from the prefs.
 */
#include "src/ui/MainMenuScreen.h"

#include <string>

#include "engine/inject/Container.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/text/Concat.h"
#include "engine/text/Localization.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/IconSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/channel/OstrelManager.h"
#include "src/core/EventManager.h"
#include "src/core/RemoteConfigs.h"
#include "src/feedback/AudioSourceManager.h"
#include "src/save/GameSaveManager.h"
#include "src/save/PrefKeys.h"
#include "src/save/ShopService.h"
#include "src/ui/FloatingJoystick.h"
#include "src/ui/Pulsation.h"
#include "src/ui/UIAnimationSequence.h"
#include "src/ui/UIFade.h"
#include "src/ui/UIScale.h"
#include "src/ui/kit/LocalizedText.h"
#include "src/ui/kit/UiFactory.h"

namespace zb {
namespace {

constexpr float kFingerSwing = 150;  // canvas units either side of the hint's centre
constexpr float kButtonSize = 190;
constexpr int kOverlaySortOrder = 900;    // over every screen, under the channel's own overlays
constexpr int kComingSoonLastLevel = 30;  // past it nobody needs the town's "coming soon" text

GameObject& BuildLevelBadge(UiFactory& ui, Transform& parent, MainMenuScreen& screen) {
    const UiTheme& theme = ui.theme();
    Image& badge = ui.Panel("LevelBadge", parent, UiFactory::kTop, {0, -420}, {560, 150}, theme.panel);
    badge.raycastTarget = false;
    Text& label = ui.Term("LevelText", badge.transform(), UiFactory::kCentre, {}, {520, 130}, "LEVEL",
                          theme.titleSize, theme.title);
    // The number is kept in the suffix, apart from the translated word, so ShowLevelNumber can
    // change it without touching the term.
    screen._levelText = label.gameObject().GetComponent<LocalizedText>();
    screen._levelText->suffix = " 1";
    auto& scale = badge.gameObject().AddComponent<UIScale>();
    scale.useThisTransform = true;
    scale.scaleFrom = {0.6f, 0.6f, 1};
    screen._levelUIScale = &scale;
    return badge.gameObject();
}

GameObject& BuildMoveHint(UiFactory& ui, Transform& parent, MainMenuScreen& screen) {
    const UiTheme& theme = ui.theme();
    RectTransform& hint = ui.Node("MoveTutor", parent, UiFactory::kBottom, {0, 520}, {900, 360});
    // The sizes follow from the swing of 150: the track is 2 * 150 + 120 = 420 wide and ends at
    // 210 on either side, and the 80-wide arrows centred at 260 begin at 220, which leaves a gap
    // of 10. The finger is built in the middle; Start sets it moving.
    Transform& h = hint.transform();
    ui.Picture("Track", h, UiFactory::kCentre, {0, 70}, {2 * kFingerSwing + 120, 14}, IconSprites::kWhite,
               {1, 1, 1, 0.45f});
    ui.Picture("ArrowLeft", h, UiFactory::kCentre, {-kFingerSwing - 110, 70}, {80, 80},
               IconSprites::kArrowLeft, {1, 1, 1, 0.8f});
    ui.Picture("ArrowRight", h, UiFactory::kCentre, {kFingerSwing + 110, 70}, {80, 80},
               IconSprites::kArrowRight, {1, 1, 1, 0.8f});
    Image& finger = ui.Picture("Finger", h, UiFactory::kCentre, {0, 20}, {150, 150}, IconSprites::kFinger);
    screen._moveTutorFinger = &finger.gameObject();
    ui.Term("Caption", h, UiFactory::kCentre, {0, -120}, {860, 90}, "TAP TO PLAY", theme.headingSize,
            theme.text);
    auto& scale = hint.gameObject().AddComponent<UIScale>();
    scale.useThisTransform = true;
    scale.scaleFrom = {0.8f, 0.8f, 1};
    screen._moveTutor = &hint.gameObject();
    return hint.gameObject();
}

struct SlotLook {
    const char* name;
    const char* caption;  // a localisation term
    const char* icon;
    Vec2 anchor;  // a top corner: the buttons hang in two columns under the currency bar
    Vec2 position;
};

// Rows must stay in the order of MainMenuButton, because Build uses one index for this table and
// for the screen's button and scale references. Rows in a column are 280 apart and a slot is 190 +
// 80 = 270 high, so 10 units remain between neighbours.
constexpr SlotLook kSlots[kMainMenuButtonCount] = {
    {"UpgradeButton", "UPGRADE", IconSprites::kArrowUp, UiFactory::kTopLeft, {150, -640}},
    {"SkinShopButton", "SKINS", IconSprites::kStar, UiFactory::kTopLeft, {150, -920}},
    {"PremiumShopButton", "GEMS", IconSprites::kGem, UiFactory::kTopRight, {-150, -640}},
    {"InAppShopButton", "PACKS", IconSprites::kChest, UiFactory::kTopRight, {-150, -920}},
    {"FortuneWheelButton", "WHEEL", IconSprites::kRing, UiFactory::kTopRight, {-150, -1200}},
    {"MetaButton", "TOWN", IconSprites::kCoin, UiFactory::kTopLeft, {150, -1200}},
};

// A slot: a node that pops in (its UIScale) holding the round button (which may pulse) and its
// caption; hidden until the rules show it.
Button& BuildSlot(UiFactory& ui, Transform& parent, const SlotLook& look, Ref<UIScale>& scaleOut) {
    const UiTheme& theme = ui.theme();
    RectTransform& node =
        ui.Node(look.name, parent, look.anchor, look.position, {kButtonSize + 60, kButtonSize + 80});
    Button& button = ui.IconButton("Button", node.transform(), UiFactory::kCentre, {0, 30}, kButtonSize,
                                   theme.button, look.icon);
    button.gameObject().AddComponent<Pulsation>();
    ui.Term("Caption", node.transform(), UiFactory::kBottom, {0, 20}, {kButtonSize + 60, 60}, look.caption,
            theme.smallSize, theme.text);
    // The pop-in scales the node while Pulsation sits on the button inside it, so the two
    // animations do not write to the same transform, and the caption pops in with the button.
    auto& scale = node.gameObject().AddComponent<UIScale>();
    scale.useThisTransform = true;
    scaleOut = &scale;
    return button;
}

// A finger bobbing toward a button, shown while its tutorial runs.
GameObject& BuildTutorFinger(UiFactory& ui, Button& button) {
    // As a child of the button, the finger goes along when a tutorial moves the slot into the
    // overlay. It is no raycast target, so a tap on the finger still reaches the button beneath.
    Image& finger = ui.Picture("TutorFinger", button.transform(), UiFactory::kCentre, {70, -90}, {150, 150},
                               IconSprites::kFinger);
    finger.raycastTarget = false;
    finger.gameObject().SetActive(false);
    return finger.gameObject();
}

// A note to the right of a slot of the left column (an empty term: the caller writes the text).
GameObject& BuildTip(UiFactory& ui, Transform& slot, const std::string& term, Text** textOut = nullptr) {
    const UiTheme& theme = ui.theme();
    // The slot is 250 wide, so its right edge lies 125 from its centre. A panel 380 wide centred
    // at 330 begins at 330 - 190 = 140, which is 15 clear of that edge.
    Image& tip = ui.Panel("Tip", slot, UiFactory::kCentre, {330, 30}, {380, 130}, theme.toast);
    tip.raycastTarget = false;
    Text& text = term.empty() ? ui.Label("Text", tip.transform(), UiFactory::kCentre, {}, {360, 120}, "",
                                         theme.smallSize, theme.title)
                              : ui.Term("Text", tip.transform(), UiFactory::kCentre, {}, {360, 120}, term,
                                        theme.smallSize, theme.title);
    if (textOut) *textOut = &text;
    tip.gameObject().SetActive(false);
    return tip.gameObject();
}

}  // namespace

// Each tutorial is described by pointers to members, so StartTutorial, EndTutorial and CatchUp can
// serve them all on whichever screen they are called for. The last entry, the tip, may be null, as
// it is here; the code tests it before use.
const MainMenuScreen::Tutorial MainMenuScreen::kUpgradeTutorial{
    &MainMenuScreen::_upgradeBtn, &MainMenuScreen::_upgradeTutorFinger, nullptr};
const MainMenuScreen::Tutorial MainMenuScreen::kSkinShopTutorial{
    &MainMenuScreen::_skinShopBtn, &MainMenuScreen::_skinShopTutorFinger, &MainMenuScreen::_skinShopTip};
const MainMenuScreen::Tutorial MainMenuScreen::kMetaTutorial{
    &MainMenuScreen::_metaBtn, &MainMenuScreen::_metaTutorFinger, &MainMenuScreen::_metaShowTip};

MainMenuScreen& MainMenuScreen::Build(UiFactory& ui, Transform& parent) {
    RectTransform& root = ui.Fill("MainMenuScreen", parent);
    GameObject& go = root.gameObject();
    // Canvas and raycaster start disabled, so the finished screen is neither drawn nor touchable
    // until it is opened.
    go.AddComponent<Canvas>().SetEnabled(false);
    go.AddComponent<GraphicRaycaster>().SetEnabled(false);
    go.AddComponent<CanvasGroup>();
    auto& fade = go.AddComponent<UIFade>();
    fade.ease = Ease::OutQuad;
    fade.duration = 0.3f;
    auto& sequence = go.AddComponent<UIAnimationSequence>();
    auto& screen = go.AddComponent<MainMenuScreen>();

    GameObject& badge = BuildLevelBadge(ui, root.transform(), screen);
    GameObject& hint = BuildMoveHint(ui, root.transform(), screen);

    // Both arrays follow the order of MainMenuButton, as kSlots does. A new slot needs an entry at
    // the same index in all three.
    Ref<UIScale>* scales[kMainMenuButtonCount] = {
        &screen._upgradeButtonUIScale, &screen._skinShopButtonUIScale,     &screen._premiumShopButtonUIScale,
        &screen._iapShopButtonUIScale, &screen._fortuneWheelButtonUIScale, &screen._metaButtonUIScale};
    Ref<Button>* buttons[kMainMenuButtonCount] = {&screen._upgradeBtn,      &screen._skinShopBtn,
                                                  &screen._premiumShopBtn,  &screen._iapShopBtn,
                                                  &screen._fortuneWheelBtn, &screen._metaBtn};
    for (int i = 0; i < kMainMenuButtonCount; ++i) {
        Button& b = BuildSlot(ui, root.transform(), kSlots[i], *scales[i]);
        b.interactable = false;  // until a feature registers it
        *buttons[i] = &b;
    }
    // The fingers and tips need the buttons, so they come after the loop. The tips hang on the
    // slot node instead of the button, which keeps the button's pulse from scaling them.
    screen._upgradeTutorFinger = &BuildTutorFinger(ui, *screen._upgradeBtn);
    screen._skinShopTutorFinger = &BuildTutorFinger(ui, *screen._skinShopBtn);
    screen._metaTutorFinger = &BuildTutorFinger(ui, *screen._metaBtn);
    screen._skinShopTip = &BuildTip(ui, *screen._skinShopBtn->transform().parent(), "SKIN_SHOP_TIP");
    Text* comingSoon = nullptr;
    screen._metaShowTip = &BuildTip(ui, *screen._metaBtn->transform().parent(), "", &comingSoon);
    screen._comingSoonText = comingSoon;
    screen._pulsationMetaButton = screen._metaBtn->gameObject().GetComponent<Pulsation>();
    screen._pulsationPremiumStore = screen._premiumShopBtn->gameObject().GetComponent<Pulsation>();
    screen._pulsationInappStoreButton = screen._iapShopBtn->gameObject().GetComponent<Pulsation>();

    // The tutorial overlay: its own canvas over every screen, a dim backdrop that takes every
    // touch, and (while a tutorial runs) the one button that may be pressed.
    RectTransform& overlay = ui.Fill("TutorialOverlay", root.transform());
    auto& overlayCanvas = overlay.gameObject().AddComponent<Canvas>();
    overlayCanvas.overrideSorting = true;
    overlayCanvas.sortOrder = kOverlaySortOrder;
    overlay.gameObject().AddComponent<GraphicRaycaster>();
    Image& dim = ui.Picture("Dim", overlay.transform(), UiFactory::kCentre, {}, {}, IconSprites::kWhite,
                            ui.theme().backdrop);
    dim.rectTransform().Stretch();
    dim.raycastTarget = true;
    // The overlay's active flag doubles as the state that TutorialRunning reads, so it has to
    // start inactive.
    overlay.gameObject().SetActive(false);
    screen._tutorialBtnCanvas = &overlay.gameObject();

    // The sequences are played long after this function has returned, so they capture Ref handles
    // by value and test them at each use.
    Ref<UIFade> f = &fade;
    Ref<UIScale> badgeScale = badge.GetComponent<UIScale>();
    Ref<UIScale> hintScale = hint.GetComponent<UIScale>();
    Ref<MainMenuScreen> self = &screen;
    // The screen fades in as the level badge pops, then the hint follows; the buttons pop in by
    // the level rules when the screen opens.
    sequence.openSequence = {
        {{[f] {
              if (f) f->Play();
          },
          [badgeScale] {
              if (badgeScale) badgeScale->Play();
          }},
         0.0f},
        {{[hintScale] {
             if (hintScale) hintScale->Play();
         }},
         0.12f},
    };
    // Only the slots that IsShown reports are hidden, so a button that is unregistered or has not
    // popped in plays no closing animation.
    sequence.closeSequence = {
        {{[hintScale] {
              if (hintScale) hintScale->Hide();
          },
          [self] {
              if (!self) return;
              for (int i = 0; i < kMainMenuButtonCount; ++i)
                  if (UIScale* s = self->ScaleOf(MainMenuButton(i)); s && self->IsShown(MainMenuButton(i)))
                      s->Hide();
          }},
         0.0f},
        {{[f] {
             if (f) f->Hide();
         }},
         0.1f},
    };
    return screen;
}

// Any of these may be null, since Inject uses TryResolve; the methods that need a service test for
// it.
void MainMenuScreen::Construct(GameSaveManager* gameSaveManager, ShopService* shopService,
                               AudioSourceManager* audioSourceManager) {
    _gameSaveManager = gameSaveManager;
    _shopService = shopService;
    _audioSourceManager = audioSourceManager;
}

void MainMenuScreen::Inject(const Container& container) {
    Construct(container.TryResolve<GameSaveManager>(), container.TryResolve<ShopService>(),
              container.TryResolve<AudioSourceManager>());
}

void MainMenuScreen::Awake() {
    BaseMenuScreen::Awake();
    _prefs = world().services().TryResolve<Prefs>();
    EventManager::Subscribe(EventName::LevelLoaded, this, &MainMenuScreen::OnLevelLoaded);
    // Remembers the parent of each slot node (button, then slot, then home) so that
    // MoveIntoOverlay can put the slot back. This has to happen while the slots are still in their
    // built places, before a tutorial moves one. A slot without a button keeps an empty home and
    // is not moved back.
    for (int i = 0; i < kMainMenuButtonCount; ++i)
        if (Button* b = ButtonOf(MainMenuButton(i)))
            _homes[i] = &b->transform().parent()->parent()->gameObject();
    ShowComingSoonText();
    // The callback captures this, so OnDestroy must remove it before the screen is gone. Level 30
    // still refreshes the text on a language change; from level 31 on it is left as it was.
    if (auto* l10n = world().services().TryResolve<Localization>())
        _languageListener = l10n->AddLanguageChangedListener([this] {
            if (CurrentLevel() <= kComingSoonLastLevel) ShowComingSoonText();
        });
}

void MainMenuScreen::OnDestroy() {
    // A zero handle means that no localisation service was found in Awake, so there is nothing to
    // remove.
    if (_languageListener)
        if (auto* l10n = world().services().TryResolve<Localization>())
            l10n->RemoveLanguageChangedListener(_languageListener);
}

void MainMenuScreen::Start() {
    // The joystick is not an ancestor of the menu but sits in another branch, so each ancestor's
    // subtree is searched in turn, going upward. In the tree GameInterface builds, the safe area
    // yields nothing and the UI root above it holds the pad.
    if (!_floatingJoystick)
        for (Transform* t = transform().parent(); t && !_floatingJoystick; t = t->parent())
            _floatingJoystick = t->gameObject().GetComponentInChildren<FloatingJoystick>(true);
    GameObject* finger = _moveTutorFinger.get();
    auto* tweens = world().services().TryResolve<TweenManager>();
    if (!finger || !tweens) return;
    // Starting at the left end makes the endless yoyo swing run from -150 to 150, at 0.9 seconds
    // each way. From its built place at 0 the finger would cover only the right half.
    finger->transform().localPosition.x = -kFingerSwing;
    tweens->LocalMoveX(*finger, kFingerSwing, 0.9f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
}

// The save counts from zero: a stored 0 is level 1 and a stored 4 is level 5. Without a save
// manager the menu behaves as at level 1.
int MainMenuScreen::CurrentLevel() const {
    return _gameSaveManager ? _gameSaveManager->GameSaveData.OverallLevel + 1 : 1;
}

// --- the registry ---

Button* MainMenuScreen::ButtonOf(MainMenuButton slot) const {
    switch (slot) {
        case MainMenuButton::Upgrade:
            return _upgradeBtn.get();
        case MainMenuButton::SkinShop:
            return _skinShopBtn.get();
        case MainMenuButton::PremiumShop:
            return _premiumShopBtn.get();
        case MainMenuButton::InAppShop:
            return _iapShopBtn.get();
        case MainMenuButton::FortuneWheel:
            return _fortuneWheelBtn.get();
        case MainMenuButton::Meta:
            return _metaBtn.get();
    }
    // Reached only for a value outside the enumerators, since each of them returns above.
    return nullptr;
}

UIScale* MainMenuScreen::ScaleOf(MainMenuButton slot) const {
    switch (slot) {
        case MainMenuButton::Upgrade:
            return _upgradeButtonUIScale.get();
        case MainMenuButton::SkinShop:
            return _skinShopButtonUIScale.get();
        case MainMenuButton::PremiumShop:
            return _premiumShopButtonUIScale.get();
        case MainMenuButton::InAppShop:
            return _iapShopButtonUIScale.get();
        case MainMenuButton::FortuneWheel:
            return _fortuneWheelButtonUIScale.get();
        case MainMenuButton::Meta:
            return _metaButtonUIScale.get();
    }
    return nullptr;
}

bool MainMenuScreen::IsShown(MainMenuButton slot) const {
    // A slot may be active and still be scaled down by its UIScale, so the scale has to be checked
    // too. At 0.2 the slot counts as hidden and at 0.9 as shown; a slot caught halfway through its
    // pop-in changes sides at 0.5.
    const UIScale* s = ScaleOf(slot);
    return IsRegistered(slot) && s && s->gameObject().activeInHierarchy() &&
           s->transform().localScale.x > 0.5f;
}

// Returns false and changes nothing when the slot has no button or is already taken. An empty
// onClick is allowed: the slot still becomes interactable and gets its tutorial handler. Nothing
// pops in here; that is left to ButtonSequence, which skips slots that are not registered.
bool MainMenuScreen::RegisterButton(MainMenuButton slot, std::function<void()> onClick) {
    Button* button = ButtonOf(slot);
    if (!button) return false;
    // A second registration would add further listeners to the same button, and one press would
    // then run them all.
    if (IsRegistered(slot)) {
        Log::Error(std::string("MainMenuScreen: the ") + ToString(slot) +
                   " button is registered already; refused");
        return false;
    }
    _registered[Index(slot)] = true;
    button->interactable = true;
    // The tutorial ends before the feature opens its screen.
    if (slot == MainMenuButton::Upgrade) button->onClick.AddListener([this] { OpenUpgrade(); });
    if (slot == MainMenuButton::SkinShop) button->onClick.AddListener([this] { OpenStoreInTutorial(); });
    if (slot == MainMenuButton::Meta) button->onClick.AddListener([this] { OpenMetaInTutorial(); });
    if (onClick) button->onClick.AddListener(std::move(onClick));
    return true;
}

// Pure rules, with n as the level counted from 1. With no tutorial done, level 1 shows nothing,
// level 2 the upgrade button, level 3 upgrade and skin shop, and level 4 all the slots. Once the
// skin shop tutorial is done, level 3 shows the wheel, packs and gems as well.
std::array<bool, kMainMenuButtonCount> MainMenuScreen::ButtonsShown(int n, bool skinShopTutorDone,
                                                                    bool metaTutorDone) {
    std::array<bool, kMainMenuButtonCount> shown{};
    auto show = [&shown](MainMenuButton b) { shown[Index(b)] = true; };
    auto shops = [&] {
        show(MainMenuButton::FortuneWheel);
        show(MainMenuButton::InAppShop);
        show(MainMenuButton::PremiumShop);
        show(MainMenuButton::SkinShop);
    };
    if (n >= 2) show(MainMenuButton::Upgrade);
    // The last branch has no level limit: with the skin shop tutorial done, the shops show even at
    // level 1 or 2. Without it, those levels match no branch and the shops stay hidden.
    if (n >= 4)
        shops();
    else if (n == 3 && !skinShopTutorDone)
        show(MainMenuButton::SkinShop);
    else if (skinShopTutorDone)
        shops();
    // The town does not depend on the skin shop tutorial; its own flag alone can bring it in
    // before level 4.
    if (n >= 4 || metaTutorDone) show(MainMenuButton::Meta);
    return shown;
}

void MainMenuScreen::ButtonSequence() {
    const auto shown = ButtonsShown(CurrentLevel(), IsSkinShopTutorShowed(), IsMetaTutorShowed());
    // The pop-in order of the rules: upgrade, skin shop, then the wheel, packs and gems, then town.
    constexpr MainMenuButton order[] = {MainMenuButton::Upgrade,      MainMenuButton::SkinShop,
                                        MainMenuButton::FortuneWheel, MainMenuButton::InAppShop,
                                        MainMenuButton::PremiumShop,  MainMenuButton::Meta};
    // Being allowed by the rules is not enough: a slot that no feature has registered is passed
    // over, so no dead button appears.
    for (MainMenuButton b : order)
        if (shown[Index(b)] && IsRegistered(b))
            if (UIScale* s = ScaleOf(b)) s->Play();
}

// --- stored flags ---

bool MainMenuScreen::Flag(const IntPref& key) const {
    // Without prefs a flag reads false and SetFlag drops the write, so the tutorials then count as
    // not yet shown.
    return _prefs && key.GetFlag(*_prefs);
}
void MainMenuScreen::SetFlag(const IntPref& key, bool value) {
    if (_prefs) key.SetFlag(*_prefs, value);
}
bool MainMenuScreen::IsUpgradeTutorShowed() const {
    return Flag(PrefKeys::IsUpgradeTutorShowed);
}
bool MainMenuScreen::IsSkinShopTutorShowed() const {
    return Flag(PrefKeys::IsSkinShopTutorShowed);
}
bool MainMenuScreen::IsMetaTutorShowed() const {
    return Flag(PrefKeys::IsMetaTutorShowed);
}
bool MainMenuScreen::isAvailableShowShopTutorial() const {
    return Flag(PrefKeys::IsAvailableShowShopTutorial);
}
void MainMenuScreen::SetIsSkinShopTutorShowed(bool value) {
    SetFlag(PrefKeys::IsSkinShopTutorShowed, value);
}
void MainMenuScreen::SetIsMetaTutorShowed(bool value) {
    SetFlag(PrefKeys::IsMetaTutorShowed, value);
}
void MainMenuScreen::SetIsAvailableShowShopTutorial(bool value) {
    SetFlag(PrefKeys::IsAvailableShowShopTutorial, value);
}

// --- tutorials ---

void MainMenuScreen::SetShown(const Ref<GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

bool MainMenuScreen::TutorialRunning() const {
    // Uses the overlay's own flag instead of its state in the hierarchy, so an inactive parent
    // does not change the answer.
    return _tutorialBtnCanvas && _tutorialBtnCanvas->activeSelf();
}

void MainMenuScreen::MoveIntoOverlay(Button& button, bool into) {
    Transform* slot = button.transform().parent();
    // The index is needed only for the way back, to look up the home that Awake stored for this
    // slot.
    const int i = [&] {
        for (int k = 0; k < kMainMenuButtonCount; ++k)
            if (ButtonOf(MainMenuButton(k)) == &button) return k;
        return 0;
    }();
    // The slot node moves, caption and all; the overlay fills the screen, so its anchors still hold.
    if (into && _tutorialBtnCanvas)
        slot->SetParent(&_tutorialBtnCanvas->transform(), false);
    else if (!into && _homes[i])
        slot->SetParent(&_homes[i]->transform(), false);
}

// Does nothing if the button is missing, so the joystick is not locked without a button to end the
// tutorial. The tip is kept back during the tutorial and appears in EndTutorial.
void MainMenuScreen::StartTutorial(const Tutorial& t) {
    Button* button = (this->*t.button).get();
    if (!button) return;
    if (t.tip) SetShown(this->*t.tip, false);
    SetShown(this->*t.finger, true);
    // In the main menu a touch on the joystick starts the level, so its input stays off until
    // EndTutorial turns it on again.
    if (_floatingJoystick) _floatingJoystick->SetInputEnabled(false);
    MoveIntoOverlay(*button, true);
    SetShown(_tutorialBtnCanvas, true);
    SetShown(_moveTutor, false);
}

// Undoes StartTutorial step by step. It must run for each tutorial started, as it is the step here
// that gives the joystick its input back.
void MainMenuScreen::EndTutorial(const Tutorial& t) {
    if (Button* button = (this->*t.button).get()) MoveIntoOverlay(*button, false);
    SetShown(_tutorialBtnCanvas, false);
    SetShown(_moveTutor, true);
    SetShown(this->*t.finger, false);
    if (_floatingJoystick) _floatingJoystick->SetInputEnabled(true);
    if (t.tip) SetShown(this->*t.tip, true);
}

// Puts the screen in order for a player already past the tutorial's level. Unlike EndTutorial, it
// leaves the joystick's input and the tip as they are.
void MainMenuScreen::CatchUp(const Tutorial& t) {
    SetShown(this->*t.finger, false);
    SetShown(_tutorialBtnCanvas, false);
    if (Button* button = (this->*t.button).get()) MoveIntoOverlay(*button, false);
    SetShown(_moveTutor, true);
}

void MainMenuScreen::OpenUpgrade() {
    if (CurrentLevel() == 2 && !IsUpgradeTutorShowed()) EndTutorial(kUpgradeTutorial);
}

void MainMenuScreen::OpenStoreInTutorial() {
    // Acts only on the first press at level 3. The stored flag makes later presses return here,
    // and it also lets ButtonsShown bring in the remaining shops the next time the rules are
    // applied.
    if (CurrentLevel() != 3 || IsSkinShopTutorShowed()) return;
    SetIsSkinShopTutorShowed(true);
    EndTutorial(kSkinShopTutorial);
}

void MainMenuScreen::OpenMetaInTutorial() {
    // The same guard for the town at level 4: the flag is stored on the first press, so
    // EndTutorial is not repeated on the next.
    if (CurrentLevel() != 4 || IsMetaTutorShowed()) return;
    SetIsMetaTutorShowed(true);
    EndTutorial(kMetaTutorial);
}

// --- opening ---

void MainMenuScreen::OnLevelLoaded() {
    ShowLevelNumber();
    const int n = CurrentLevel();
    // The tip is switched on at exactly level 6, the same level at which the town button's
    // pulsation is first restarted; at level 5 it is still rewound.
    if (n == 6) SetShown(_metaShowTip, true);
    if (Pulsation* p = _pulsationMetaButton.get()) {
        if (n < 6)
            p->Rewind();
        else
            p->Restart();
    }
    if (Pulsation* p = _pulsationPremiumStore.get()) p->Restart();
    if (Pulsation* p = _pulsationInappStoreButton.get()) p->Restart();
}

void MainMenuScreen::ShowLevelNumber() {
    if (_levelText) _levelText->SetSuffix(Concat(" ", std::to_string(CurrentLevel())));
}

void MainMenuScreen::ShowComingSoonText() {
    if (!_comingSoonText) return;
    auto* l10n = world().services().TryResolve<Localization>();
    // A missing localisation service or an untranslated term gives an empty text, not the raw key.
    _comingSoonText->text = l10n ? l10n->TryTranslate("META_TIP").value_or("") : "";
}

void MainMenuScreen::Open() {
    BaseMenuScreen::Open();
    ShowLevelNumber();
    OstrelManager* channel = OstrelManager::instance.get();
    // Registration also guards the pointer: RegisterButton refuses a slot without a button, so a
    // registered one can be dereferenced. The channel receives the whole slot node, caption
    // included.
    if (channel && IsRegistered(MainMenuButton::InAppShop))
        channel->CheckAdReady("item_mfzs", &_iapShopBtn->transform().parent()->gameObject());
    ButtonSequence();

    // Counted from zero again, so 1, 2 and 3 below mean levels 2, 3 and 4. These levels differ, so
    // one Open starts at most one tutorial.
    const int overall = CurrentLevel() - 1;
    // A tutorial runs only for a button that exists, or it would lock the joystick for nothing.
    if (CurrentLevel() > 3 && !IsSkinShopTutorShowed()) {
        // Taken when level 3 was passed without a press on the skin shop, for example because the
        // slot was not registered then. The flag is stored so that this runs once.
        SetIsSkinShopTutorShowed(true);
        CatchUp(kSkinShopTutorial);
    } else if (overall == 2 && !IsSkinShopTutorShowed() && IsRegistered(MainMenuButton::SkinShop)) {
        StartTutorial(kSkinShopTutorial);
    }
    if (overall == 1 && !IsUpgradeTutorShowed() && IsRegistered(MainMenuButton::Upgrade))
        StartTutorial(kUpgradeTutorial);
    // This must come after the skin shop's check. At level 4 with both flags unset, CatchUp closes
    // the overlay and shows the move hint, and then the town tutorial opens the overlay and hides
    // the hint. The other way round, CatchUp would close the overlay of the tutorial just started.
    if (CurrentLevel() > 4 && !IsMetaTutorShowed()) {
        SetIsMetaTutorShowed(true);
        CatchUp(kMetaTutorial);
    } else if (overall == 3 && !IsMetaTutorShowed() && IsRegistered(MainMenuButton::Meta)) {
        StartTutorial(kMetaTutorial);
    }

    if (channel && IsRegistered(MainMenuButton::FortuneWheel))
        channel->CheckAdReady("gift_mfzs", &_fortuneWheelBtn->transform().parent()->gameObject());
    if (channel) {
        channel->ShowAdBanner();
        channel->OnShowVesk();
    }
}

// Tells whether the gems cover at least one premium skin that is still locked, stopping at the
// first match. Without a shop or save service the answer is false.
bool MainMenuScreen::CheckPossibleBuyAnythingPremiumSkin() {
    if (!_shopService || !_gameSaveManager) return false;
    const double gems = _gameSaveManager->GetCurrency(CurrencyType::Hard);
    for (const SkinData& skin : _shopService->PremiumSkinData) {
        const SkinDataSave* save = _gameSaveManager->GetSkinDataSaveByID(skin.ID, skin.SkinType);
        // Skins with no save record are skipped, just like those whose state is anything but
        // locked.
        if (!save || save->SkinState != SkinState::Lock) continue;
        // With PriceX2 on, a skin priced 50 costs 100, so 80 gems are not enough. Exactly 100 are,
        // as the comparison includes equality.
        const double price = RemoteConfigs::PriceX2 ? skin.Price * 2 : skin.Price;
        if (gems >= price) return true;
    }
    return false;
}

}  // namespace zb
