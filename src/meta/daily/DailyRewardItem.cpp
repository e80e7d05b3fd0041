/*
 * Builds one day's tile from two stacked layouts, currency and skin, then switches and animates
 * them on request. Build makes the widgets once; SetData picks the active layout, and
 * SetCurrentDayPrize or ClaimPrize puts the highlight or the taken mark on it. Reset clears both
 * marks but keeps the data, so the popup calls it first on every refresh. Outside Build, widget
 * references are tested before use, so a tile lacking one still updates the rest.
 */
#include "src/meta/daily/DailyRewardItem.h"

#include "engine/inject/Container.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/text/Concat.h"
#include "engine/text/Localization.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/IconSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "src/core/TextFormattingExtensions.h"
#include "src/save/CurrencyRewardData.h"
#include "src/save/ShopService.h"
#include "src/save/SkinData.h"
#include "src/save/SkinRewardData.h"
#include "src/ui/UIFade.h"
#include "src/ui/UIScale.h"
#include "src/ui/kit/UiFactory.h"
#include "src/ui/screens/levelend/LevelEndIcons.h"

namespace zb {
namespace {

// The burst's fade takes 0.6 s, so the revealed skin stays uncovered for about 0.7 s more before
// the taken mark lands.
constexpr float kRevealSeconds = 1.3f;
const Color kHeader = Color::FromBytes(52, 70, 140);
const Color kCurrentHeader = Color::FromBytes(255, 146, 36);
const Color kTile = Color::FromBytes(30, 38, 78);
const Color kGlow = Color::FromBytes(255, 214, 90, 200);
const Color kTakenDim{0.02f, 0.03f, 0.08f, 0.72f};
const Color kCheck = Color::FromBytes(90, 220, 110);

// Adds an animator that scales the object it sits on. The default range grows it from nothing to
// full size; callers with a visible start look pass their own `from`.
UIScale& Scaled(GameObject& go, Vec3 from = {0, 0, 0}, Vec3 to = {1, 1, 1}) {
    auto& s = go.AddComponent<UIScale>();
    s.useThisTransform = true;
    s.scaleFrom = from;
    s.scaleTo = to;
    return s;
}

// A header bar in its normal and current-day colours, with the day title over both.
Text& Header(UiFactory& ui, Transform& parent, float width, Ref<GameObject>& normal,
             Ref<GameObject>& current) {
    // Both bars and the title share one place and size, so swapping the bars moves nothing. A tile
    // 290 wide gets bars 274 wide.
    const Vec2 pos{0, -40}, size{width - 16, 64};
    normal = &ui.Panel("Header", parent, UiFactory::kTop, pos, size, kHeader).gameObject();
    current = &ui.Panel("CurrentDayHeader", parent, UiFactory::kTop, pos, size, kCurrentHeader).gameObject();
    for (GameObject* g : {normal.get(), current.get()}) g->GetComponent<Image>()->raycastTarget = false;
    // Exactly one of the two bars is active at a time; Reset and SetCurrentDayPrize swap them as a
    // pair.
    current->SetActive(false);
    Text& day =
        ui.Label("Day", parent, UiFactory::kTop, pos, size, "", ui.theme().smallSize, ui.theme().text);
    day.wrap = false;
    return day;
}

}  // namespace

// Child order is draw order here: glow, then the two layouts, then the taken mark over everything.
// Keep it when adding widgets.
DailyRewardItem& DailyRewardItem::Build(UiFactory& ui, Transform& parent, float x, float y, float width,
                                        float height) {
    const UiTheme& theme = ui.theme();
    Image& tile = ui.Panel("DailyRewardItem", parent, UiFactory::kCentre, {x, y}, {width, height}, kTile);
    tile.raycastTarget = false;
    auto& item = tile.gameObject().AddComponent<DailyRewardItem>();
    Transform& t = tile.transform();

    // The glow is 28 units larger than the tile and centred on it, so a 14-unit rim shows on every
    // side: a 290 by 330 tile gets 318 by 358.
    Image& glow = ui.Panel("Glow", t, UiFactory::kCentre, {}, {width + 28, height + 28}, kGlow);
    glow.raycastTarget = false;
    glow.transform().SetSiblingIndex(0);
    item._glow = &glow.gameObject();
    item._currentAwardAnimation = &Scaled(glow.gameObject(), {0.94f, 0.94f, 1});
    glow.gameObject().SetActive(false);

    // The currency layout.
    RectTransform& base = ui.Fill("BaseReward", t);
    item._baseReward = &base.gameObject();
    item._dayTitle1 = &Header(ui, base.transform(), width, item._baseHeader, item._baseCurrentDayHeader);
    Image& icon = ui.Picture("Icon", base.transform(), UiFactory::kCentre, {0, 0}, {IconSide, IconSide},
                             IconSprites::kCoin);
    item._iconBaseReward = &icon;
    item._baseRewardTitle = &ui.Label("Amount", base.transform(), UiFactory::kBottom, {0, 50},
                                      {width - 20, 70}, "", theme.bodySize, theme.title);

    // The skin layout: a mystery mark that the skin icon replaces when it is revealed.
    RectTransform& special = ui.Fill("SpecialReward", t);
    item._specialReward = &special.gameObject();
    item._dayTitle2 =
        &Header(ui, special.transform(), width, item._specialHeader, item._SpecialCurrentDayHeader);
    // Created before the question mark and the skin icon, so the burst stays behind both.
    Image& burst = ui.Picture("Burst", special.transform(), UiFactory::kCentre, {0, 0},
                              {IconSide * 1.5f, IconSide * 1.5f}, nullptr, theme.title);
    burst.sprite = LevelEndIcons::Get(ui.scene().world(), LevelEndIcons::kBurst);
    burst.gameObject().AddComponent<CanvasGroup>();
    item._anim1 = &Scaled(burst.gameObject(), {0.3f, 0.3f, 1});
    auto& burstFade = burst.gameObject().AddComponent<UIFade>();
    burstFade.ease = Ease::OutQuad;
    burstFade.duration = 0.6f;
    item._anim2 = &burstFade;
    RectTransform& mark =
        ui.Node("QuestionMark", special.transform(), UiFactory::kCentre, {0, 0}, {IconSide, IconSide});
    ui.Picture("Back", mark.transform(), UiFactory::kCentre, {}, {IconSide, IconSide}, IconSprites::kCircle,
               theme.accent);
    ui.Label("Mark", mark.transform(), UiFactory::kCentre, {0, 4}, {IconSide, IconSide}, "?",
             theme.titleSize * 1.2f, theme.text);
    item._iconQuestionMarkUIScale = &Scaled(mark.gameObject());
    // Sits in the same spot as the question mark, above it. The sprite is empty until ShowSkin
    // chooses one.
    Image& skin = ui.Picture("SkinIcon", special.transform(), UiFactory::kCentre, {0, 0},
                             {IconSide, IconSide}, nullptr, theme.title);
    item._iconSpecialReward = &skin;
    item._iconSpecialRewardUIScale = &Scaled(skin.gameObject());
    item._specialRewardTitle = &ui.Label("Kind", special.transform(), UiFactory::kBottom, {0, 50},
                                         {width - 20, 70}, "", theme.smallSize, theme.textDim);
    // A new tile starts in the currency layout. The animators below this object first wake when
    // ShowSkin activates it, which is why the order of steps there matters.
    special.gameObject().SetActive(false);

    // The taken mark covers the tile.
    Image& taken = ui.Panel("Taken", t, UiFactory::kCentre, {}, {width, height}, kTakenDim);
    taken.raycastTarget = false;
    taken.gameObject().AddComponent<CanvasGroup>();
    ui.Picture("Check", taken.transform(), UiFactory::kCentre, {0, -10}, {IconSide, IconSide},
               IconSprites::kCheck, kCheck);
    item._takenUIFade = &taken.gameObject().AddComponent<UIFade>();
    // Starts oversized at 1.4 and shrinks to 1, so the mark lands on the tile like a stamp.
    item._takenUIScale = &Scaled(taken.gameObject(), {1.4f, 1.4f, 1});
    return item;
}

void DailyRewardItem::Construct(ShopService* shopService) {
    _shopService = shopService;
}

void DailyRewardItem::Inject(const Container& container) {
    // A container without a ShopService leaves the pointer null; ShowSkin then falls back to the
    // silhouette.
    Construct(container.TryResolve<ShopService>());
}

// Caches what ShowCurrency and IconTransform need later. Without a currency icon both references
// stay null, and their users check for that.
void DailyRewardItem::Awake() {
    if (_iconBaseReward) {
        _iconSize = _iconBaseReward->gameObject().GetComponent<RectTransform>();
        _iconTransform = &_iconBaseReward->gameObject();
    }
    _localization = world().services().TryResolve<Localization>();
}

void DailyRewardItem::Start() {
    if (!_localization) return;
    // The callback holds a Ref and tests it, so a language change that arrives after the tile is
    // gone does nothing.
    Ref<DailyRewardItem> self = this;
    _languageListener = _localization->AddLanguageChangedListener([self] {
        if (self) self->RefreshTitles();
    });
}

void DailyRewardItem::OnDestroy() {
    // A listener id of 0 means Start registered nothing, so there is nothing to remove.
    if (_localization && _languageListener) _localization->RemoveLanguageChangedListener(_languageListener);
}

// Writes the day title into both layouts, so it is right whichever one is active. Without a
// Localization the raw term is used: DayNumber 3 gives "DAY 3". An empty TypeTitle blanks the kind
// title and is not sent for translation.
void DailyRewardItem::RefreshTitles() {
    const std::string day = (_localization ? _localization->Translate("DAY") : std::string("DAY")) + " " +
                            std::to_string(DayNumber);
    if (_dayTitle1) _dayTitle1->text = day;
    if (_dayTitle2) _dayTitle2->text = day;
    if (_specialRewardTitle)
        _specialRewardTitle->text =
            TypeTitle.empty() || !_localization ? TypeTitle : _localization->Translate(TypeTitle);
}

// The dynamic type selects the layout; a null pointer fails both casts and leaves the tile as it
// was. The data is read during the call and its address is not kept, so the caller may pass a
// local.
void DailyRewardItem::SetData(const RewardData* data) {
    if (const auto* currency = dynamic_cast<const CurrencyRewardData*>(data))
        ShowCurrency(*currency);
    else if (const auto* skin = dynamic_cast<const SkinRewardData*>(data))
        ShowSkin(*skin);
}

void DailyRewardItem::ShowCurrency(const CurrencyRewardData& data) {
    if (_baseReward) _baseReward->SetActive(true);
    if (_specialReward) _specialReward->SetActive(false);
    // Cleared before the refresh, or a tile that showed a skin earlier would keep its kind title.
    TypeTitle.clear();
    RefreshTitles();
    if (_iconBaseReward) {
        // Hard currency gets the gem; every other currency type gets the coin.
        if (auto* ui = world().services().TryResolve<UiSystem>())
            _iconBaseReward->sprite = ui->sprites().Get(
                data.CurrencyType == CurrencyType::Hard ? IconSprites::kGem : IconSprites::kCoin);
    }
    if (_iconSize) _iconSize->sizeDelta = {IconSide, IconSide};
    if (_baseRewardTitle)
        _baseRewardTitle->text = Concat("+", TextFormattingExtensions::GetNumberWithSuffix(
                                                 data.Amount, 1, false, -1, false, RoundingType::Default));
}

void DailyRewardItem::ShowSkin(const SkinRewardData& data) {
    // The layout first: its animators wake on their first activation and would undo the pop-in.
    if (_baseReward) _baseReward->SetActive(false);
    if (_specialReward) _specialReward->SetActive(true);
    // The skin icon returns to its start state while the question mark pops in, so the prize stays
    // hidden until RevealRoutine swaps the two.
    if (_iconSpecialRewardUIScale) _iconSpecialRewardUIScale->ResetToDefault();
    if (_iconQuestionMarkUIScale) _iconQuestionMarkUIScale->Play();
    // The sprite is set now, ahead of the reveal, which then has only scales and a fade to play.
    if (_iconSpecialReward) {
        // The skin's own picture when the atlas has one, else the silhouette of its kind.
        const SkinData* skin = _shopService && data.SkinID
                                   ? _shopService->GetDataByTypeAndID(data.SkinType, *data.SkinID)
                                   : nullptr;
        auto* ui = world().services().TryResolve<UiSystem>();
        _iconSpecialReward->sprite =
            skin && ui && ui->sprites().Has(skin->Icon)
                ? ui->sprites().Get(skin->Icon)
                : LevelEndIcons::Get(world(), LevelEndIcons::SkinPicture(data.SkinType));
    }
    // Must be set before RefreshTitles, which translates it.
    TypeTitle = SkinTypeName(data.SkinType);
    RefreshTitles();
}

// The end state shared by both claims: called directly for currency and for days already claimed,
// and by RevealRoutine once a skin has been shown.
void DailyRewardItem::ClaimPrize() {
    _taken = true;
    if (_glow) _glow->SetActive(false);
    if (_currentAwardAnimation) _currentAwardAnimation->ResetToDefault();
    if (_takenUIScale) _takenUIScale->Play();
    if (_takenUIFade) _takenUIFade->Play();
}

void DailyRewardItem::ClaimPrize(bool /*isCurrentSpecialReward*/) {
    // Drops a reveal still running on this tile, so two of them cannot overlap and stamp the mark
    // twice.
    StopAllRoutines();
    StartRoutine(RevealRoutine());
}

// The question mark shrinks while the skin and its burst grow in the same place. taken() turns
// true only after the wait, when ClaimPrize runs.
Routine DailyRewardItem::RevealRoutine() {
    if (_currentAwardAnimation) _currentAwardAnimation->ResetToDefault();
    if (_iconQuestionMarkUIScale) _iconQuestionMarkUIScale->Hide();
    if (_iconSpecialRewardUIScale) _iconSpecialRewardUIScale->Play();
    if (_anim1) _anim1->Play();
    if (_anim2) {
        // Rewound first, so a repeated reveal plays the whole fade again.
        _anim2->ResetToDefault();
        _anim2->Play();
    }
    co_await Wait(kRevealSeconds);
    ClaimPrize();
}

// Switches the headers of both layouts, since SetData may activate the other one afterwards.
void DailyRewardItem::Reset() {
    _taken = false;
    if (_currentAwardAnimation) _currentAwardAnimation->ResetToDefault();
    for (GameObject* g : {_baseCurrentDayHeader.get(), _SpecialCurrentDayHeader.get()})
        if (g) g->SetActive(false);
    for (GameObject* g : {_baseHeader.get(), _specialHeader.get()})
        if (g) g->SetActive(true);
    if (_glow) _glow->SetActive(false);
    if (_takenUIScale) _takenUIScale->ResetToDefault();
    if (_takenUIFade) _takenUIFade->ResetToDefault();
}

// Expects a tile fresh from Reset: it adds the highlight but does not remove a taken mark.
void DailyRewardItem::SetCurrentDayPrize() {
    for (GameObject* g : {_baseCurrentDayHeader.get(), _SpecialCurrentDayHeader.get()})
        if (g) g->SetActive(true);
    for (GameObject* g : {_baseHeader.get(), _specialHeader.get()})
        if (g) g->SetActive(false);
    if (_glow) _glow->SetActive(true);
    if (_currentAwardAnimation) _currentAwardAnimation->Play();
}

// Null when Awake found no currency icon; the popup then starts its coin flight from the screen
// point (0, 0).
Transform* DailyRewardItem::IconTransform() const {
    return _iconTransform ? &_iconTransform->transform() : nullptr;
}

bool DailyRewardItem::taken() const {
    return _taken;
}

bool DailyRewardItem::showsSkin() const {
    return _specialReward && _specialReward->activeSelf();
}

}  // namespace zb
