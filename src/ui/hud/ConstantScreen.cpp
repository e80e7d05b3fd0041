/*
 * Builds and runs the display of coins, gems and keys. Build creates the counters and stores their
 * icons and texts in the screen's fields, while Awake records the icons' rest scales and
 * subscribes to level and currency events. SetCurrencyText reads the balances from the save
 * manager and then has ResetKeyIcons snap the key slots; PlayAddKeyAnimate grows those same slots
 * instead. Both go through _keySlotTweens and kill a slot's tween before changing its scale, so
 * that two writers never compete for it.
 */
#include "src/ui/hud/ConstantScreen.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "engine/inject/Container.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/IconSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/core/EventManager.h"
#include "src/core/TextFormattingExtensions.h"
#include "src/save/GameSaveManager.h"
#include "src/ui/ScreenShell.h"
#include "src/ui/UIAnimationSequence.h"
#include "src/ui/UIFade.h"
#include "src/ui/hud/HudIcons.h"
#include "src/ui/kit/UiFactory.h"

namespace zb {
namespace {

constexpr Vec2 kLeft{0, 0.5f};
constexpr Vec2 kCounterSize{280, 96};
constexpr float kCounterX = 180;  // from the screen's side: the key counter fits between
constexpr float kCounterY = -100;
constexpr float kAmountFont = 56;

// The HUD's backing: the theme's panel, see-through enough to keep the level visible.
Color HudPanel(const UiTheme& theme) {
    return {theme.panel.r, theme.panel.g, theme.panel.b, 0.72f};
}

// A backing that lets touches through to the joystick below.
Image& Backing(UiFactory& ui, const std::string& name, Transform& parent, Vec2 anchor, Vec2 pos, Vec2 size) {
    Image& panel = ui.Panel(name, parent, anchor, pos, size, HudPanel(ui.theme()));
    panel.raycastTarget = false;
    return panel;
}

struct Counter {
    GameObject* icon;
    Text* amount;
};

// A rounded backing with the icon overhanging its left end and the balance beside it.
Counter BuildCounter(UiFactory& ui, const std::string& name, Transform& parent, Vec2 anchor, float x,
                     const char* icon, float iconSize) {
    Image& panel = Backing(ui, name, parent, anchor, {x, kCounterY}, kCounterSize);
    Image& picture = ui.Picture(name + "Icon", panel.transform(), kLeft, {20, 0}, {iconSize, iconSize}, icon);
    Text& amount = ui.Label(name + "Amount", panel.transform(), kLeft, {178, 0}, {184, 80}, "0", kAmountFont,
                            ui.theme().text);
    amount.alignment = TextAlignment::MiddleLeft;
    amount.wrap = false;
    return {&picture.gameObject(), &amount};
}

// The key counter: a key icon and three slots; an empty slot shows a dim key.
void BuildKeyCounter(UiFactory& ui, Transform& parent, ConstantScreen& screen) {
    RectTransform& group = ui.Node("KeyCounter", parent, UiFactory::kTop, {0, kCounterY}, kCounterSize);
    group.gameObject().AddComponent<CanvasGroup>();
    screen._keyCounterUIFade = &group.gameObject().AddComponent<UIFade>();
    Image& panel = Backing(ui, "KeyCounterPanel", group.transform(), UiFactory::kCentre, {}, kCounterSize);
    screen._keyIcon =
        &ui.Picture("KeyIcon", panel.transform(), kLeft, {26, 0}, {104, 104}, IconSprites::kKey).gameObject();
    // Pointers to the three fields let the loop below fill them by index.
    Ref<GameObject>* slots[] = {&screen._keyIcon_1, &screen._keyIcon_2, &screen._keyIcon_3};
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        // The slots stand 56 apart, at x 126, 182 and 238. Each is 72 wide, so neighbouring boxes
        // overlap by 16.
        Image& back = ui.Picture("KeySlotBack_" + n, panel.transform(), kLeft,
                                 {126.0f + 56.0f * static_cast<float>(i), 0}, {72, 72}, IconSprites::kKey,
                                 {0.12f, 0.14f, 0.24f, 0.9f});
        Image& key =
            ui.Picture("KeySlot_" + n, back.transform(), UiFactory::kCentre, {}, {72, 72}, IconSprites::kKey);
        // A slot starts empty: at zero scale only the dim key behind it is seen, until
        // ResetKeyIcons or PlayAddKeyAnimate brings it up to one.
        key.transform().localScale = Vec3::Zero();
        *slots[i] = &key.gameObject();
    }
}

// Whole numbers of a float in plain digits, never in exponent form.
std::string PlainDigits(float value) {
    // The largest finite float has 39 digits before the point, so 64 characters also leave room
    // for a sign and the terminator.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(value));
    return buf;
}

}  // namespace

ConstantScreen& ConstantScreen::Build(UiFactory& ui, Transform& parent) {
    HudIcons::Ensure(ui.scene().world());
    // The counters fade as one; flying icons (later children of the screen) stay out of it.
    ScreenShell shell = ScreenShell::Build(ui, parent, "ConstantScreen");
    GameObject& go = shell.object;
    RectTransform& content = shell.content;
    UIFade& contentFade = shell.fade;
    UIAnimationSequence& sequence = shell.sequence;
    auto& screen = go.AddComponent<ConstantScreen>();

    Transform& c = content.transform();
    const Counter coins =
        BuildCounter(ui, "CoinCounter", c, UiFactory::kTopLeft, kCounterX, IconSprites::kCoin, 112);
    // Mirrors the coin counter: the offset counts from the right-hand anchor, so its sign is
    // turned round.
    const Counter gems =
        BuildCounter(ui, "GemCounter", c, UiFactory::kTopRight, -kCounterX, IconSprites::kGem, 108);
    screen._coinIcon = coins.icon;
    screen._coinsAmountText = coins.amount;
    screen._gemIcon = gems.icon;
    screen._gemsAmountText = gems.amount;
    BuildKeyCounter(ui, c, screen);

    Ref<UIFade> fade = &contentFade;
    // Each list has one entry without delay. The close list is therefore present but adds 0
    // seconds to CloseSequenceDelay.
    sequence.openSequence = {{{PlayOf(fade)}, 0.0f}};
    sequence.closeSequence = {{{HideOf(fade)}, 0.0f}};
    return screen;
}

void ConstantScreen::Construct(GameSaveManager& gameSaveManager) {
    _gameSaveManager = &gameSaveManager;
}

void ConstantScreen::Inject(const Container& container) {
    // The save manager is required here and arrives as a reference; the null checks further down
    // cover a screen that was never injected.
    Construct(container.Resolve<GameSaveManager>());
}

void ConstantScreen::Awake() {
    BaseMenuScreen::Awake();
    // The icons must be set by now. These rest scales are what each pulse returns to, and an icon
    // assigned later would not have its own recorded.
    if (_coinIcon) _coinIconInitScale = _coinIcon->transform().localScale;
    if (_gemIcon) _gemIconInitScale = _gemIcon->transform().localScale;
    if (_keyIcon) _keyIconInitScale = _keyIcon->transform().localScale;
    // The key counter fades in when a level loads and out when it starts. PlayCollectKeyAnim
    // brings it back for a moment when keys are collected.
    EventManager::Subscribe(EventName::LevelLoaded, EventAction::Keyed(this, 1, [this] {
                                if (_keyCounterUIFade) _keyCounterUIFade->Play();
                            }));
    EventManager::Subscribe(EventName::LevelStart, EventAction::Keyed(this, 2, [this] {
                                if (_keyCounterUIFade) _keyCounterUIFade->Hide();
                            }));
    EventManager::Subscribe(EventName::LevelLoaded, this, &ConstantScreen::ResetKeyIcons);
    EventManager::Subscribe(EventName::UpdateCurrency, this, &ConstantScreen::SetCurrencyText);
}

void ConstantScreen::Open() {
    BaseMenuScreen::Open();
    // The labels are built with "0", so this fills in the real balances even if no UpdateCurrency
    // event has arrived yet.
    SetCurrencyText();
}

void ConstantScreen::SetCurrencyText() {
    if (!_gameSaveManager) return;
    // Nearest whole number, halves to even (the default rounding mode).
    const float coins = std::nearbyint(static_cast<float>(_gameSaveManager->GetCurrency(CurrencyType::Soft)));
    if (_coinsAmountText)
        _coinsAmountText->text =
            TextFormattingExtensions::GetNumberWithSuffix(coins, 1, false, -1, false, RoundingType::Default);
    // Gems are written out in full, while coins are shortened with a suffix. In both, 2.5 becomes
    // 2 and 3.5 becomes 4.
    const float gems = std::nearbyint(static_cast<float>(_gameSaveManager->GetCurrency(CurrencyType::Hard)));
    if (_gemsAmountText) _gemsAmountText->text = PlainDigits(gems);
    // As this also runs on UpdateCurrency, such an event ends a key animation early and puts the
    // slots at their final scale.
    ResetKeyIcons();
}

// Slots count from 1. Callers dereference the result unchecked, which holds because their loops
// stay within 1 to 3.
Ref<GameObject>* ConstantScreen::KeySlot(int slot) {
    switch (slot) {
        case 1:
            return &_keyIcon_1;
        case 2:
            return &_keyIcon_2;
        case 3:
            return &_keyIcon_3;
        default:
            return nullptr;
    }
}

void ConstantScreen::ResetKeyIcons() {
    if (!_gameSaveManager) return;
    const int keys = _gameSaveManager->GameSaveData.KeysForChests;
    // A count that three slots cannot show leaves them as they are. With 2 keys, slots 1 and 2 go
    // to full size and slot 3 to zero.
    if (keys < 0 || keys > 3) return;
    for (int slot = 1; slot <= 3; ++slot) {
        // A slot still growing in would otherwise overwrite the snap.
        _keySlotTweens[slot - 1].Kill(false);
        if (GameObject* key = KeySlot(slot)->get())
            key->transform().localScale = slot <= keys ? Vec3::One() : Vec3::Zero();
    }
}

void ConstantScreen::PlayAddKeyAnimate() {
    if (!_gameSaveManager) return;
    const int keys = _gameSaveManager->GameSaveData.KeysForChests;
    if (keys < 1 || keys > 3) return;
    auto* tweens = world().services().TryResolve<TweenManager>();
    // Runs over all held keys, not just the newest. With 2 keys, slot 1 is normally at full size
    // already and does not visibly change, while slot 2 grows from zero. Slots above the count are
    // not touched; ResetKeyIcons empties those.
    for (int slot = 1; slot <= keys; ++slot) {
        GameObject* key = KeySlot(slot)->get();
        if (!key) continue;
        _keySlotTweens[slot - 1].Kill(false);
        if (tweens)
            _keySlotTweens[slot - 1] = tweens->Scale(*key, Vec3::One(), AddKeyDuration);
        else
            key->transform().localScale = Vec3::One();
    }
}

Routine ConstantScreen::PlayCollectKeyAnim() {
    // Runs on the shared runner, which outlives this screen: check it is still there after waits.
    Ref<ConstantScreen> self = this;
    if (_keyCounterUIFade) _keyCounterUIFade->Play();
    // The counter's fade keeps its default 0.35 seconds, so it is fully shown before the keys
    // start to grow at 0.5. The fade out starts at 3 seconds.
    co_await Wait(0.5f);
    if (!self) co_return;
    PlayAddKeyAnimate();
    co_await Wait(2.5f);
    if (!self) co_return;
    if (_keyCounterUIFade) _keyCounterUIFade->Hide();
}

void ConstantScreen::PlayCoinCollectEffect() {
    Pulse(_coinIcon, _coinIconInitScale, _coinIconCollectScale, _coinPulse);
}

void ConstantScreen::PlayGemCollectEffect() {
    Pulse(_gemIcon, _gemIconInitScale, _gemIconCollectScale, _gemPulse);
}

// This pulses the large icon beside the slots. The slots have tweens of their own, so both
// animations can run together.
void ConstantScreen::PlayKeyCollectEffect() {
    Pulse(_keyIcon, _keyIconInitScale, _keyIconCollectScale, _keyPulse);
}

void ConstantScreen::Pulse(const Ref<GameObject>& icon, Vec3 initScale, float collectScale,
                           TweenHandle& pulse) {
    GameObject* go = icon.get();
    if (!go) return;
    auto* tweens = world().services().TryResolve<TweenManager>();
    // Without the tween service there is no pulse, and the icon keeps its scale.
    if (!tweens) return;
    // A new pulse replaces the running one from the current scale, so a quick series of landings
    // never leaves the icon above its rest size.
    pulse.Kill(false);
    const float half = halfCollectAnimationDuration();
    // Both targets derive from the recorded rest scale, not the current one, so repeated pulses do
    // not add up. A rest scale of 1 and a collectScale of 1.2, for example, give 1 to 1.2 and back
    // to 1, each way taking half the time.
    pulse = tweens->Sequence(go)
                .Append(tweens->Scale(*go, initScale * collectScale, half))
                .Append(tweens->Scale(*go, initScale, half));
}

}  // namespace zb
