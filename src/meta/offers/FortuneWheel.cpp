/*
 * Builds the colour wheel popup and runs its spins. A press goes through OnSpinPressed to
 * SpinWheel, which turns the wheel directly the first time and afterwards only from the callback
 * of a video. Both routes end in the wheel's end callback, which hands the value of the winning
 * piece to Won. Won puts the skin in use and gives the spin button back, after the start callback
 * has switched it off.
 */
#include "src/meta/offers/FortuneWheel.h"

#include <string>

#include "engine/inject/Container.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/IconSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/PickerWheel.h"
#include "engine/ui/RectTransform.h"
#include "src/channel/OstrelManager.h"
#include "src/core/EventManager.h"
#include "src/gameplay/player/skins/PlayerSkinController.h"
#include "src/meta/shops/ShopWidgets.h"
#include "src/save/GameSaveManager.h"
#include "src/ui/ScreenShell.h"
#include "src/ui/UIAnimationSequence.h"
#include "src/ui/UIFade.h"
#include "src/ui/UIScale.h"
#include "src/ui/kit/UiFactory.h"
#include "src/ui/screens/levelend/LevelEndIcons.h"

namespace zb {

FortuneWheel& FortuneWheel::Build(UiFactory& ui, Transform& parent) {
    ScreenShell shell = ScreenShell::Build(ui, parent, "FortuneWheel");
    auto& screen = shell.object.AddComponent<FortuneWheel>();
    Transform& c = shell.content.transform();
    Image& dim =
        ui.Picture("Backdrop", c, UiFactory::kCentre, {}, {}, IconSprites::kWhite, ui.theme().backdrop);
    dim.rectTransform().Stretch();
    // The stretched backdrop is a raycast target, so taps beside the wheel land on it and not on
    // what lies beneath.
    dim.raycastTarget = true;
    ShopWidgets::Title(ui, c, UiFactory::kCentre, {0, 620}, "WHEEL_TITLE");

    Image& disc = ui.Picture("Wheel", c, UiFactory::kCentre, {0, 120}, {820, 820}, IconSprites::kCircle,
                             {1, 1, 1, 0.15f});
    auto& wheel = disc.gameObject().AddComponent<PickerWheel>();
    // The order of this table is the clockwise order of the slices, and each enum value is the
    // material skin id that is awarded. A colour added here needs an id that UseSkin accepts for
    // SkinType::Material.
    const std::pair<PlayerColor, Color> colours[] = {
        {PlayerColor::Blue, Color::FromBytes(52, 120, 236)},
        {PlayerColor::Yellow, Color::FromBytes(250, 206, 48)},
        {PlayerColor::Pink, Color::FromBytes(246, 120, 196)},
        {PlayerColor::RedRevenge, Color::FromBytes(214, 40, 40)},
        {PlayerColor::Demon, Color::FromBytes(70, 30, 60)},
        {PlayerColor::Cyberpunk, Color::FromBytes(30, 230, 220)},
    };
    // The id travels as the value of the piece, which is all the end callback passes on to Won.
    for (const auto& [colour, look] : colours)
        wheel.pieces.push_back({"", static_cast<int>(colour), 1, look});
    wheel.spinDuration = 3;
    // One coloured slice per piece, clockwise from the top where the pointer is.
    const float step = 360.0f / static_cast<float>(wheel.pieces.size());
    // Each slice is a full circle filled to its share and turned into place. With six pieces the
    // step is 60 degrees and the fill one sixth, so piece 2 is turned by -120 degrees. Both
    // figures come from the piece count, so the slices still close the circle when colours are
    // added or removed.
    for (size_t i = 0; i < wheel.pieces.size(); ++i) {
        Image& slice = ui.Picture("Piece" + std::to_string(i), disc.transform(), UiFactory::kCentre, {},
                                  {800, 800}, IconSprites::kCircle, wheel.pieces[i].color);
        slice.type = Image::Type::Filled;
        slice.fillMethod = Image::FillMethod::Radial360;
        slice.fillOrigin = 2;
        slice.fillClockwise = true;
        slice.fillAmount = 1.0f / static_cast<float>(wheel.pieces.size());
        slice.raycastTarget = false;
        slice.rectTransform().SetRotation(-step * static_cast<float>(i));
    }
    screen._pickerWheel = &wheel;
    ui.Picture("Pointer", c, UiFactory::kCentre, {0, 560}, {110, 110}, IconSprites::kArrowDown,
               ui.theme().title);

    Button& spin = ui.TextButton("SpinButton", c, UiFactory::kCentre, {0, -440}, {520, 170},
                                 ui.theme().accent, "SPIN", 64);
    Image& video = ui.Picture("Video", spin.transform(), UiFactory::kCentre, {-210, 0}, {100, 100}, nullptr);
    video.sprite = LevelEndIcons::Get(ui.scene().world(), LevelEndIcons::kVideo);
    auto& adIcon = video.gameObject().AddComponent<UIScale>();
    adIcon.content = &video.gameObject();
    screen._adIcon = &adIcon;
    screen._spinButton = &spin;
    ShopWidgets::OnClick(spin, screen, &FortuneWheel::OnSpinPressed);

    Button& close = ShopWidgets::CloseButton(ui, c);
    // The handler holds a Ref and tests it before use, as the lambda can be called when the screen
    // is gone.
    ShopWidgets::OnClick(close, [s = Ref<FortuneWheel>(&screen)] {
        if (s) s->Close();
    });
    screen._closeButton = &close;

    Ref<UIFade> fade = &shell.fade;
    shell.sequence.openSequence = {{{PlayOf(fade)}, 0.0f}};
    shell.sequence.closeSequence = {{{HideOf(fade)}, 0.0f}};
    return screen;
}

void FortuneWheel::Construct(GameSaveManager* gameSaveManager) {
    _gameSaveManager = gameSaveManager;
}

void FortuneWheel::Inject(const Container& container) {
    // A missing save manager leaves the pointer null, which Won allows for.
    Construct(container.TryResolve<GameSaveManager>());
}

void FortuneWheel::Awake() {
    BaseMenuScreen::Awake();
    // OnDestroy has to unsubscribe with this same event and method, or the event would keep a
    // handler to a destroyed screen.
    EventManager::Subscribe(EventName::LevelLoaded, this, &FortuneWheel::FindPlayer);
    // Hidden until the first spin is spent.
    if (_adIcon) _adIcon->Hide();
}

void FortuneWheel::OnEnable() {
    // OnEnable can run many times, but the callbacks are set once. Without a wheel _bound stays
    // false, so a later enable tries again.
    if (_bound || !_pickerWheel) return;
    _bound = true;
    Ref<FortuneWheel> self = this;
    _pickerWheel->SetStartCallback([self] {
        // The button stays off from the start of a spin until Won, so a second spin cannot be
        // asked for meanwhile.
        if (self && self->_spinButton) self->_spinButton->interactable = false;
    });
    _pickerWheel->SetEndCallback([self](const PickerWheel::Piece& piece) {
        if (self) self->Won(piece.value);
    });
}

void FortuneWheel::OnDestroy() {
    EventManager::Unsubscribe(EventName::LevelLoaded, this, &FortuneWheel::FindPlayer);
}

void FortuneWheel::FindPlayer() {
    // The lookup is repeated on each level load because the player may be a new object by then.
    // Until one is found, Won skips the refresh of the material.
    _playerSkinController = world().FindObjectOfType<PlayerSkinController>(true);
}

void FortuneWheel::OnSpinPressed() {
    // A second guard beside the disabled button: a press during a spin must neither spin again nor
    // start a video.
    if (_pickerWheel && _pickerWheel->spinning()) return;
    SpinWheel();
}

void FortuneWheel::SpinWheel() {
    if (!_pickerWheel) return;
    // The flag is a plain member that starts as true, so the free spin belongs to this screen
    // object and is not read from the save. The video icon, hidden in Awake, appears once that
    // spin is used.
    if (_isFirstSpin) {
        _isFirstSpin = false;
        _pickerWheel->Spin();
        if (_adIcon) _adIcon->Play();
        return;
    }
    SwitchPlayerColorRewardCall();
}

void FortuneWheel::SwitchPlayerColorRewardCall() {
    OstrelManager* channel = OstrelManager::instance.get();
    // Without a channel there is no video, so the press does nothing and the button stays usable.
    if (!channel) return;
    Ref<FortuneWheel> self = this;
    channel->OnShowAd(SpinVideo, [self] {
        if (self) self->SwitchPlayerColorRewardComplete();
    });
}

void FortuneWheel::SwitchPlayerColorRewardComplete() {
    if (_pickerWheel) _pickerWheel->Spin();
}

void FortuneWheel::Won(int materialId) {
    // UseSkin comes first because UpdatePlayerMaterial takes no id and has to find the new choice
    // already made. The button comes back even when the save manager or the player is missing.
    if (_gameSaveManager) _gameSaveManager->UseSkin(materialId, SkinType::Material);
    if (_playerSkinController) _playerSkinController->UpdatePlayerMaterial();
    if (_spinButton) _spinButton->interactable = true;
}

}  // namespace zb
