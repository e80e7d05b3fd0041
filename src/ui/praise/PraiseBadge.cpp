/*
 * Assembles a badge from stacked panels and text layers and hands back references to its object,
 * caption and underlays. The caption is really several labels with the same text, so text and font
 * size must change on all of them together. The badge leaves Build switched off, and its owner
 * shows it through Restart, which sets off the BadgePop added here.
 */
#include "src/ui/praise/PraiseBadge.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/IconSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/ui/kit/UiFactory.h"
#include "src/ui/praise/BadgePop.h"

namespace zb {
namespace {

constexpr float kRim = 12;           // canvas units of white around the plate
constexpr Vec2 kDropShadow{8, -14};  // of the whole badge
constexpr Vec2 kTextShadow{6, -9};
constexpr float kOutline = 3.5f;  // canvas units
constexpr Color kShadow{0.08f, 0.02f, 0.12f, 0.55f};

Color Lighter(Color c, float t) {
    return Color::Lerp(c, Color::White(), t);
}

}  // namespace

PraiseBadge PraiseBadge::Build(UiFactory& ui, Transform& parent, const std::string& name,
                               const Style& style) {
    const UiTheme& theme = ui.theme();
    RectTransform& root = ui.Node(name, parent, style.anchor, style.position, style.size);
    root.SetRotation(style.tiltDegrees);
    Transform& r = root.transform();
    // The rim adds 12 units on each side: a 420 x 130 plate gets a 444 x 154 rim.
    const Vec2 rimSize{style.size.x + 2 * kRim, style.size.y + 2 * kRim};
    // Back to front: drop shadow, white rim, the plate with a lighter band over its top half.
    ui.Panel("Shadow", r, UiFactory::kCentre, kDropShadow, rimSize, kShadow).raycastTarget = false;
    ui.Panel("Rim", r, UiFactory::kCentre, {}, rimSize, style.rim).raycastTarget = false;
    ui.Panel("Plate", r, UiFactory::kCentre, {}, style.size, style.plate).raycastTarget = false;
    ui.Panel("Shine", r, UiFactory::kCentre, {0, style.size.y * 0.2f},
             {style.size.x - 28, style.size.y * 0.42f}, {1, 1, 1, 0.22f})
        .raycastTarget = false;
    if (style.stars) {
        // On a 600 x 160 plate the stars are 152 units wide, centred 318.24 to either side and
        // 35.2 above the middle. The sign of side also mirrors their tilt.
        const float starSize = style.size.y * 0.95f;
        for (float side : {-1.0f, 1.0f}) {
            Image& star = ui.Picture(side < 0 ? "StarLeft" : "StarRight", r, UiFactory::kCentre,
                                     {side * (style.size.x * 0.5f + starSize * 0.12f), style.size.y * 0.22f},
                                     {starSize, starSize}, IconSprites::kStar, Lighter(theme.title, 0.1f));
            star.rectTransform().SetRotation(side * -14.0f);
        }
    }
    const Vec2 textBox{style.size.x - 60, style.size.y - 20};
    PraiseBadge badge;
    auto layer = [&](const char* layerName, Vec2 offset, Color colour) {
        Text& t = ui.Label(layerName, r, UiFactory::kCentre, offset, textBox, "", style.fontSize, colour);
        t.wrap = false;
        return &t;
    };
    // Creation order is drawing order: shadow first, then the outline copies, and the caption last
    // so that it stays on top.
    badge.underlays.push_back(layer("CaptionShadow", kTextShadow, kShadow));
    const Color outline = Color::Lerp(style.plate, Color::Black(), 0.45f);
    // Six shifted copies form the outline. Scaled by 3.5, the corner copies move 3.5 units on each
    // axis and the vertical ones 4.9.
    for (Vec2 d : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{-1, 1}, Vec2{1, 1}, Vec2{0, -1.4f}, Vec2{0, 1.4f}})
        badge.underlays.push_back(layer("CaptionOutline", d * kOutline, outline));
    badge.caption = layer("Caption", {}, theme.text);
    auto& pop = root.gameObject().AddComponent<BadgePop>();
    pop.holdSeconds = style.holdSeconds;
    badge.badge = &root.gameObject();
    root.gameObject().SetActive(false);
    return badge;
}

void PraiseBadge::SetText(const std::string& text) const {
    if (caption) caption->text = text;
    for (const Ref<Text>& under : underlays)
        if (under) under->text = text;
}

void PraiseBadge::FitText(const std::string& text) const {
    SetText(text);
    if (!caption) return;
    // Fitting is on just long enough to read the resolved size. The underlays take the same size,
    // otherwise the outline would no longer line up with the caption.
    caption->autoSize = true;
    const float size = caption->resolvedFontSize();
    caption->autoSize = false;
    caption->fontSize = size;
    for (const Ref<Text>& under : underlays)
        if (under) {
            under->autoSize = false;
            under->fontSize = size;
        }
}

void PraiseBadge::Restart() const {
    if (!badge) return;
    // Switching off first lets BadgePop kill a pop still in progress, so a visible badge can start
    // over.
    badge->SetActive(false);
    badge->SetActive(true);
}

}  // namespace zb
