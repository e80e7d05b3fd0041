/*
 * Creates the game's widgets by layering: Node makes a placed rectangle, Picture and Label add an
 * image or text to one, and Panel, Term and the button builders refine those. Each builder creates
 * its object under the given parent and returns a reference to the component, so callers can
 * adjust it afterwards. Touch handling follows the same layers: Picture turns raycasts off, and
 * the widgets that need touches turn them on again.
 */
#include "src/ui/kit/UiFactory.h"

#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/IconSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "src/ui/kit/LocalizedText.h"

namespace zb {

// The theme is copied, so later changes to the caller's object do not reach this factory. Without
// a UiSystem, _ui is null and pictures are built without sprites.
UiFactory::UiFactory(Scene& scene, const UiTheme& theme)
    : _scene(scene), _theme(theme), _ui(scene.world().services().TryResolve<UiSystem>()) {}

RectTransform& UiFactory::Fill(const std::string& name, Transform& parent) {
    auto& rt = _scene.CreateGameObject(name, &parent).AddComponent<RectTransform>();
    rt.Stretch();
    return rt;
}

RectTransform& UiFactory::Node(const std::string& name, Transform& parent, Vec2 anchor, Vec2 pos, Vec2 size) {
    auto& rt = _scene.CreateGameObject(name, &parent).AddComponent<RectTransform>();
    // Equal anchors pin the rectangle to one point of the parent, so sizeDelta is its actual size
    // and does not grow with the parent.
    rt.anchorMin = rt.anchorMax = anchor;
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
    return rt;
}

Image& UiFactory::Picture(const std::string& name, Transform& parent, Vec2 anchor, Vec2 pos, Vec2 size,
                          const char* icon, Color color) {
    auto& img = Node(name, parent, anchor, pos, size).gameObject().AddComponent<Image>();
    if (icon && _ui) img.sprite = _ui->sprites().Get(icon);
    img.color = color;
    img.raycastTarget = false;
    return img;
}

Image& UiFactory::Panel(const std::string& name, Transform& parent, Vec2 anchor, Vec2 pos, Vec2 size,
                        Color color) {
    Image& img = Picture(name, parent, anchor, pos, size, IconSprites::kRoundedPanel, color);
    img.type = Image::Type::Sliced;
    img.raycastTarget = true;
    return img;
}

Text& UiFactory::Label(const std::string& name, Transform& parent, Vec2 anchor, Vec2 pos, Vec2 size,
                       const std::string& text, float fontSize, Color color) {
    auto& t = Node(name, parent, anchor, pos, size).gameObject().AddComponent<Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.color = color;
    // Long text, such as a translation, may shrink to half the requested size but never grows past
    // it: 48 gives a range of 24 to 48.
    t.autoSize = true;
    t.fontSizeMax = fontSize;
    t.fontSizeMin = fontSize * 0.5f;
    return t;
}

Text& UiFactory::Term(const std::string& name, Transform& parent, Vec2 anchor, Vec2 pos, Vec2 size,
                      const std::string& term, float fontSize, Color color) {
    Text& t = Label(name, parent, anchor, pos, size, "", fontSize, color);
    t.gameObject().AddComponent<LocalizedText>().term = term;
    return t;
}

Button& UiFactory::MakeButton(Image& face) {
    auto& button = face.gameObject().AddComponent<Button>();
    // The hook is read at the moment a button is made, so it must be set before building; buttons
    // made earlier are not decorated afterwards.
    if (decorateButton) decorateButton(button);
    return button;
}

Button& UiFactory::TextButton(const std::string& name, Transform& parent, Vec2 anchor, Vec2 pos, Vec2 size,
                              Color color, const std::string& caption, float fontSize, bool literal) {
    Image& face = Panel(name, parent, anchor, pos, size, color);
    Transform& t = face.transform();
    // Leaves 20 units free at each side and 8 above and below: a 400 by 100 button gets a 360 by
    // 84 caption.
    const Vec2 inner{size.x - 40, size.y - 16};
    if (literal)
        Label("Caption", t, kCentre, {}, inner, caption, fontSize, _theme.text);
    else
        Term("Caption", t, kCentre, {}, inner, caption, fontSize, _theme.text);
    return MakeButton(face);
}

Button& UiFactory::IconButton(const std::string& name, Transform& parent, Vec2 anchor, Vec2 pos,
                              float diameter, Color color, const char* icon, Color iconColor) {
    Image& face = Picture(name, parent, anchor, pos, {diameter, diameter}, IconSprites::kCircle, color);
    // Picture switched this off; without it the round face would not receive the button's touches.
    face.raycastTarget = true;
    if (icon)
        Picture("Icon", face.transform(), kCentre, {}, {diameter * 0.56f, diameter * 0.56f}, icon, iconColor);
    return MakeButton(face);
}

}  // namespace zb
