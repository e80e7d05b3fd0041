#include "src/ui/screens/levelend/LevelEndWidgets.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/IconSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/ui/UIScale.h"
#include "src/ui/kit/UiFactory.h"
#include "src/ui/screens/levelend/LevelEndIcons.h"

namespace zb {
namespace {

constexpr float kRaise = 14;  // how far the face sits above its edge

}  // namespace

Color LevelEndWidgets::Darker(Color c, float factor) {
    return {c.r * factor, c.g * factor, c.b * factor, c.a};
}

UIScale& LevelEndWidgets::PopIn(UiFactory& ui, const std::string& name, Transform& parent, Vec2 pos,
                                Vec2 size, Vec3 from, float duration) {
    RectTransform& holder = ui.Node(name, parent, UiFactory::kCentre, pos, size);
    auto& scale = holder.gameObject().AddComponent<UIScale>();
    scale.useThisTransform = true;
    scale.scaleFrom = from;
    scale.duration = duration;
    return scale;
}

LevelEndWidgets::Offer LevelEndWidgets::BigButton(UiFactory& ui, const std::string& name, Transform& parent,
                                                  Vec2 pos, Vec2 size, Color color, const std::string& term,
                                                  bool video) {
    UIScale& scale = PopIn(ui, name + "Holder", parent, pos, size);
    RectTransform& root = ui.Node(name, scale.transform(), UiFactory::kCentre, {}, size);
    Transform& r = root.transform();
    Image& edge = ui.Panel("Edge", r, UiFactory::kCentre, {0, -kRaise / 2}, {size.x, size.y - kRaise / 2},
                           Darker(color, 0.62f));
    edge.raycastTarget = false;
    Image& face =
        ui.Panel("Face", r, UiFactory::kCentre, {0, kRaise / 2}, {size.x, size.y - kRaise / 2}, color);
    Image& gloss = ui.Panel("Gloss", face.transform(), UiFactory::kCentre, {0, size.y * 0.3f},
                            {size.x - 36, size.y * 0.22f}, {1, 1, 1, 0.09f});
    gloss.raycastTarget = false;
    const UiTheme& theme = ui.theme();
    float textLeft = 0;
    if (video) {
        const float badge = size.y * 0.56f;
        Image& icon = ui.Picture("Video", face.transform(), UiFactory::kCentre,
                                 {-size.x / 2 + 40 + badge / 2, 0}, {badge, badge}, nullptr);
        icon.sprite = LevelEndIcons::Get(ui.scene().world(), LevelEndIcons::kVideo);
        textLeft = badge + 20;
    }
    const Vec2 captionSize{size.x - 60 - textLeft, size.y - 40};
    Text& caption = term.empty() ? ui.Label("Caption", face.transform(), UiFactory::kCentre,
                                            {textLeft / 2, 0}, captionSize, "", theme.headingSize, theme.text)
                                 : ui.Term("Caption", face.transform(), UiFactory::kCentre, {textLeft / 2, 0},
                                           captionSize, term, theme.headingSize, theme.text);
    auto& button = root.gameObject().AddComponent<Button>();
    button.targetGraphic = &face;
    if (ui.decorateButton) ui.decorateButton(button);
    return {button, scale, caption};
}

LevelEndWidgets::Offer LevelEndWidgets::QuietButton(UiFactory& ui, const std::string& name, Transform& parent,
                                                    Vec2 pos, const std::string& term) {
    const Vec2 size{460, 110};
    UIScale& scale = PopIn(ui, name + "Holder", parent, pos, size);
    const UiTheme& theme = ui.theme();
    Button& button = ui.TextButton(name, scale.transform(), UiFactory::kCentre, {}, size, {1, 1, 1, 0.1f},
                                   term, theme.bodySize);
    Text* caption = button.gameObject().GetComponentInChildren<Text>(true);
    caption->color = theme.textDim;
    return {button, scale, *caption};
}

Image& LevelEndWidgets::Backdrop(UiFactory& ui, Transform& parent, Color color) {
    Image& dim = ui.Picture("Backdrop", parent, UiFactory::kCentre, {}, {}, IconSprites::kWhite, color);
    dim.rectTransform().Stretch();
    dim.raycastTarget = true;
    return dim;
}

Text& LevelEndWidgets::Ribbon(UiFactory& ui, const std::string& name, Transform& parent, Vec2 pos,
                              Color color, float fontSize) {
    const Vec2 size{820, 190};
    Image& edge = ui.Panel(name, parent, UiFactory::kCentre, pos, size, Darker(color, 0.6f));
    edge.raycastTarget = false;
    Image& face =
        ui.Panel("Face", edge.transform(), UiFactory::kCentre, {0, 8}, {size.x - 16, size.y - 24}, color);
    face.raycastTarget = false;
    Text& text = ui.Label("Text", face.transform(), UiFactory::kCentre, {}, {size.x - 80, size.y - 40}, "",
                          fontSize, ui.theme().text);
    text.wrap = false;
    return text;
}

}  // namespace zb
