/*
 * Builds one tappable chest and plays its opening, while the decision about what it holds stays
 * with the controller. A tap runs OpenChest, which asks the controller for a key and hands the
 * chest over; the controller pays the prize and calls back into ShowOrdinaryAward or ShowBestAward
 * before the tap handler goes on. Those two fill the award picture and title, pop the open look in
 * and start the currency flight. Reset puts the looks and the button back, so the same object
 * serves visit after visit.
 */
#include "src/ui/screens/chest/ChestItem.h"

#include "engine/inject/Container.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/IconSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/channel/OstrelManager.h"
#include "src/core/EventManager.h"
#include "src/feedback/AudioSourceManager.h"
#include "src/ui/UIScale.h"
#include "src/ui/hud/CurrencyAnimator.h"
#include "src/ui/kit/UiFactory.h"
#include "src/ui/screens/chest/BestPrize.h"
#include "src/ui/screens/chest/ChestIcons.h"
#include "src/ui/screens/chest/ChestMiniGameController.h"

namespace zb {
namespace {

// The scale drives the very object it sits on, so everything parented below that object grows and
// shrinks with it.
UIScale& AddScale(GameObject& go, Vec3 from, Vec3 to = {1, 1, 1}) {
    auto& scale = go.AddComponent<UIScale>();
    scale.content = &go;
    scale.scaleFrom = from;
    scale.scaleTo = to;
    return scale;
}

}  // namespace

ChestItem& ChestItem::Build(UiFactory& ui, Transform& parent, Vec2 pos, float size) {
    const UiTheme& theme = ui.theme();
    // An invisible round face takes the taps; the pictures above it are not touch targets.
    Button& button = ui.IconButton("Chest", parent, UiFactory::kCentre, pos, size, Color::Clear(), nullptr);
    GameObject& go = button.gameObject();
    Transform& t = go.transform();
    auto& chest = go.AddComponent<ChestItem>();

    // The picture, award icon and pill all hang under this node, so one scale from 0 to 1 pops
    // them in together. Sizes follow `size`: at 300 the picture is 276 wide and sits 18 below the
    // centre.
    RectTransform& opened = ui.Node("OpenedChest", t, UiFactory::kCentre, {}, {size, size});
    chest._openedChestUIScale = &AddScale(opened.gameObject(), {0, 0, 0});
    Transform& o = opened.transform();
    ui.Picture("OpenedChestPicture", o, UiFactory::kCentre, {0, -size * 0.06f}, {size * 0.92f, size * 0.92f},
               ChestIcons::kOpenedChest);
    chest._awardIcon = &ui.Picture("AwardIcon", o, UiFactory::kCentre, {0, size * 0.2f},
                                   {size * 0.5f, size * 0.5f}, ChestIcons::kCoinPile);
    chest._awardIcon->preserveAspect = true;
    Image& pill = ui.Panel("AwardPill", o, UiFactory::kCentre, {0, -size * 0.43f}, {size * 0.82f, 74},
                           theme.progressBack);
    // The pill lies over the button's face, so it must not catch the taps meant for the chest.
    pill.raycastTarget = false;
    chest._awardTitle = &ui.Label("AwardTitle", pill.transform(), UiFactory::kCentre, {}, {size * 0.76f, 66},
                                  "", theme.bodySize, theme.text);
    chest._awardTitle->wrap = false;

    Image& closed =
        ui.Picture("ClosedChest", t, UiFactory::kCentre, {}, {size, size}, ChestIcons::kClosedChest);
    // At rest the closed chest is fully there; Hide() shrinks it to nothing.
    chest._closedChestUIScale = &AddScale(closed.gameObject(), {1, 1, 1});

    RectTransform& badge =
        ui.Node("BestPrizeBadge", t, UiFactory::kCentre, {size * 0.34f, size * 0.36f}, {130, 130});
    chest._bestPrizeUIScale = &AddScale(badge.gameObject(), {0, 0, 0});
    ui.Picture("BadgeGlow", badge.transform(), UiFactory::kCentre, {}, {170, 170}, ChestIcons::kGlow,
               {1.0f, 0.9f, 0.4f, 1});
    ui.Picture("BadgeStar", badge.transform(), UiFactory::kCentre, {}, {110, 110}, IconSprites::kStar);

    // Has no size because only its position is read, by FlyCurrency.
    chest._coinsSpawnPoint = &ui.Node("CoinsSpawnPoint", t, UiFactory::kCentre, {0, size * 0.1f}, {});
    return chest;
}

void ChestItem::Construct(AudioSourceManager* audioSourceManager, CurrencyAnimator* currencyAnimator) {
    _audioSourceManager = audioSourceManager;
    _currencyAnimator = currencyAnimator;
}

void ChestItem::Inject(const Container& container) {
    // Either service may be missing from the container and then stays null, which is why their
    // uses are guarded.
    Construct(container.TryResolve<AudioSourceManager>(), container.TryResolve<CurrencyAnimator>());
}

void ChestItem::Awake() {
    _button = gameObject().GetComponent<Button>();
    // The click handler holds a Ref rather than a bare `this`, so a click that outlives the
    // component finds it empty and does nothing.
    Ref<ChestItem> self = this;
    if (_button)
        _button->onClick.AddListener([self] {
            if (self) self->OpenChest();
        });
    EventManager::Subscribe(EventName::Reset, this, &ChestItem::Reset);
    Reset();
}

void ChestItem::OpenChest() {
    if (_audioSourceManager) _audioSourceManager->OpenChestSound();
    // The member has the same name as its class and hides it in this scope, hence the zb:: in
    // front of the type here and below.
    zb::ChestMiniGameController* controller = ChestMiniGameController.get();
    if (!controller || !controller->HasKeyForChest()) {
        if (OstrelManager* channel = OstrelManager::instance.get())
            channel->ShowTip(zb::ChestMiniGameController::kNoKeysTip);
        return;
    }
    // Shows the award on this chest before it returns, and may also start the way-out buttons if
    // this was the last key.
    controller->OnChestOpen(*this);
    _opened = true;
    // This is what keeps an opened chest from taking a second key: OpenChest itself does not test
    // _opened.
    if (_button) _button->interactable = false;
    if (_closedChestUIScale) _closedChestUIScale->Hide();
}

void ChestItem::ShowAward(const Sprite& icon, const std::string& title) {
    if (_awardIcon) _awardIcon->sprite = icon;
    if (_awardTitle) _awardTitle->text = title;
    if (_openedChestUIScale) _openedChestUIScale->Play();
}

// Only the show: the controller has already added the amount to the save, so returning early here
// loses the player nothing.
void ChestItem::FlyCurrency(double amount, CurrencyType currencyType) {
    if (!_currencyAnimator || !_coinsSpawnPoint) return;
    const Vec2 at = _coinsSpawnPoint->screenPosition();
    _currencyAnimator->AnimateCollected(Vec3{at.x, at.y, 0}, amount, currencyType);
}

void ChestItem::ShowOrdinaryAward(const ChestRewardData& award) {
    ShowAward(ChestIcons::Get(world(), award.Icon, ChestIcons::CurrencyFallback(award.CurrencyType)),
              award.Title);
    FlyCurrency(award.Amount, award.CurrencyType);
}

void ChestItem::ShowBestAward() {
    const zb::ChestMiniGameController* controller = ChestMiniGameController.get();
    const BestPrize* prize = controller ? controller->_bestPrize.get() : nullptr;
    if (prize) {
        ShowAward(prize->icon(), prize->shortTitle());
        // A skin has no amount to send to the bar, so only a currency prize flies.
        if (!prize->AwardIsSkin()) FlyCurrency(prize->Value(), prize->CurrencyType());
    } else if (_openedChestUIScale) {
        // With no prize card to read, the chest still opens, keeping whatever picture and title it
        // last had.
        _openedChestUIScale->Play();
    }
    if (_bestPrizeUIScale) _bestPrizeUIScale->Play();
}

void ChestItem::Reset() {
    _opened = false;
    auto* tweens = world().services().TryResolve<TweenManager>();
    // Each part is tested on its own, so a chest lacking one of the three still resets the others.
    for (const Ref<UIScale>* scale : {&_closedChestUIScale, &_openedChestUIScale, &_bestPrizeUIScale}) {
        UIScale* s = scale->get();
        if (!s) continue;
        // A shrink or pop still running would undo the reset.
        if (tweens && s->content) tweens->KillAll(*s->content);
        s->ResetToDefault();
    }
    if (_button) _button->interactable = true;
}

}  // namespace zb
