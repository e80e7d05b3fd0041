/*
 * Builds the prize card and fills it with either a skin or a currency award. Both SetBestPrize
 * overloads record the prize, swap the picture and pass a term and a suffix to ShowTitle, which
 * writes through the title's LocalizedText when there is one. The stored short title and picture
 * can then be read back by whoever displays the same prize elsewhere.
 */
#include "src/ui/screens/chest/BestPrize.h"

#include "engine/scene/World.h"
#include "engine/text/Localization.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/ui/kit/LocalizedText.h"
#include "src/ui/kit/UiFactory.h"
#include "src/ui/screens/chest/ChestIcons.h"

namespace zb {
namespace {

constexpr Vec2 kCardSize{860, 330};
constexpr float kEdge = 8;

}  // namespace

const char* BestPrize::TitleTerm(zb::SkinType skinType) {
    switch (skinType) {
        case zb::SkinType::Weapon:
            return "NEW WEAPON:";
        case zb::SkinType::BodyForm:
            return "NEW FORM:";
        case zb::SkinType::Hat:
            return "NEW HAT:";
        case zb::SkinType::Material:
            return "NEW MATERIAL:";
    }
    // Reached only by a value outside the four kinds, which then gets the weapon title.
    return "NEW WEAPON:";
}

BestPrize& BestPrize::Build(UiFactory& ui, Transform& parent, Vec2 anchor, Vec2 pos) {
    const UiTheme& theme = ui.theme();
    // A gold edge around the theme's panel: the prize everyone is playing for.
    Image& edge = ui.Panel("BestPrize", parent, anchor, pos, kCardSize, theme.title);
    edge.raycastTarget = false;
    Transform& card = edge.transform();
    auto& prize = edge.gameObject().AddComponent<BestPrize>();
    // The inner panel measures 844 x 314, which leaves 8 units of the gold edge showing on each
    // side.
    Image& inner = ui.Panel("Inside", card, UiFactory::kCentre, {},
                            {kCardSize.x - 2 * kEdge, kCardSize.y - 2 * kEdge}, theme.panel);
    inner.raycastTarget = false;

    ui.Picture("Glow", card, UiFactory::kCentre, {-245, -6}, {330, 330}, ChestIcons::kGlow,
               {1.0f, 0.86f, 0.4f, 0.9f});
    // The picture starts without a sprite and gets one from SetBestPrize. Keeping the aspect stops
    // a picture that is not square from being stretched into the 210 x 210 box.
    prize._prizeIcon = &ui.Picture("PrizeIcon", card, UiFactory::kCentre, {-245, -6}, {210, 210}, nullptr);
    prize._prizeIcon->preserveAspect = true;
    Text& title = ui.Label("Title", card, UiFactory::kCentre, {130, -10}, {520, 230}, "", theme.headingSize,
                           theme.title);
    // ShowTitle looks this component up on the title's object; without it the term would be
    // written as plain, untranslated text.
    title.gameObject().AddComponent<LocalizedText>();
    prize._title = &title;

    // The ribbon across the top edge names the card.
    Image& ribbon = ui.Panel("Ribbon", card, UiFactory::kTop, {0, 4}, {470, 96}, theme.accent);
    ribbon.raycastTarget = false;
    ui.Term("RibbonText", ribbon.transform(), UiFactory::kCentre, {}, {430, 80}, "BEST PRIZE", theme.bodySize,
            theme.text);
    return prize;
}

void BestPrize::ShowTitle(const std::string& term, const std::string& suffix) {
    if (!_title) return;
    if (auto* localized = _title->gameObject().GetComponent<LocalizedText>()) {
        localized->suffix = suffix;
        localized->SetTerm(term);
    } else {
        _title->text = term + suffix;
    }
}

void BestPrize::SetBestPrize(int id, zb::SkinType skinType, const Sprite& prizeIcon,
                             const std::string& name) {
    // The flag tells readers which fields count: a skin prize leaves the currency value and type
    // as they were, and a currency prize leaves the id and kind.
    _awardIsSkin = true;
    _id = id;
    _skinType = skinType;
    // Skin names are terms of their own, so a Chinese game names them in Chinese.
    const auto* localization = world().services().TryResolve<Localization>();
    _shortTitle = localization ? localization->TranslateOr(name) : name;
    if (_prizeIcon) _prizeIcon->sprite = prizeIcon;
    // The line break belongs to the name, so a hat without a name shows the kind's title alone,
    // with no blank second line.
    ShowTitle(TitleTerm(skinType), name.empty() ? "" : "\n" + _shortTitle);
}

void BestPrize::SetBestPrize(double value, zb::CurrencyType currencyType, const Sprite& prizeIcon,
                             const std::string& title) {
    _awardIsSkin = false;
    _value = value;
    _currencyType = currencyType;
    _shortTitle = title;
    if (_prizeIcon) _prizeIcon->sprite = prizeIcon;
    // The currency title travels as the suffix, since it has no kind title in front of it.
    ShowTitle("", title);
}

Sprite BestPrize::icon() const {
    return _prizeIcon ? _prizeIcon->sprite : Sprite{};
}

std::string BestPrize::titleText() const {
    return _title ? _title->text : std::string();
}

}  // namespace zb
