/*
 * Builds the whole demo screen in code, with no layout file behind it. A small helper struct
 * stacks its calls: a bare rectangle node, then an image or text on it, then a panel made from an
 * image. The build function creates the canvas, hangs each widget under it and then adjusts the
 * returned references where the defaults don't fit. Creation order matters, since later siblings
 * lie above earlier ones. Components belong to the scene, so nothing made here is kept after the
 * function returns.
 */
#include "app/DemoUi.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/render/WorldText.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/IconSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace zb {
namespace {

// Short-lived helper for one build. `ui` may be null, which costs only the sprites; the node, size
// and colour of each widget are set all the same.
struct Builder {
    Scene& scene;
    UiSystem* ui;

    Sprite Icon(const char* name) const { return ui ? ui->sprites().Get(name) : Sprite{}; }

    // Both anchors share one point, so `size` is the widget's own size and `pos` its offset from
    // that point of the parent. Widgets that must follow the parent's size call Stretch
    // afterwards.
    RectTransform& Node(const std::string& name, Transform& parent, Vec2 anchor, Vec2 pos, Vec2 size) {
        GameObject& go = scene.CreateGameObject(name, &parent);
        auto& rt = go.AddComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = anchor;
        rt.anchoredPosition = pos;
        rt.sizeDelta = size;
        return rt;
    }
    // Pictures ignore touches by default, so decoration can't block what lies beneath. A caller
    // that wants touches turns raycastTarget back on, as the pad, panel and button do.
    Image& Picture(const std::string& name, Transform& parent, Vec2 anchor, Vec2 pos, Vec2 size,
                   const char* icon, Color color = Color::White()) {
        auto& img = Node(name, parent, anchor, pos, size).gameObject().AddComponent<Image>();
        img.sprite = Icon(icon);
        img.color = color;
        img.raycastTarget = false;
        return img;
    }
    Image& Panel(const std::string& name, Transform& parent, Vec2 anchor, Vec2 pos, Vec2 size, Color color) {
        Image& img = Picture(name, parent, anchor, pos, size, IconSprites::kRoundedPanel, color);
        img.type = Image::Type::Sliced;
        return img;
    }
    // `fontSize` is the upper limit: a text too long for its box may shrink to half of it, so a
    // title of 72 can go down to 36.
    Text& Label(const std::string& name, Transform& parent, Vec2 anchor, Vec2 pos, Vec2 size,
                const std::string& text, float fontSize, Color color = Color::White()) {
        auto& t = Node(name, parent, anchor, pos, size).gameObject().AddComponent<Text>();
        t.text = text;
        t.fontSize = fontSize;
        t.color = color;
        t.autoSize = true;
        t.fontSizeMax = fontSize;
        t.fontSizeMin = fontSize * 0.5f;
        return t;
    }
};

}  // namespace

void BuildDemoUi(Scene& scene) {
    World& world = scene.world();
    Builder b{scene, world.services().TryResolve<UiSystem>()};
    if (!b.ui) Log::Info("demo: no UiSystem bound; the interface is built without icons");

    GameObject& canvasObject = scene.CreateGameObject("DemoCanvas");
    canvasObject.AddComponent<Canvas>();
    canvasObject.AddComponent<CanvasScaler>();
    canvasObject.AddComponent<GraphicRaycaster>();
    Transform& root = canvasObject.transform();
    const Vec2 centre{0.5f, 0.5f}, top{0.5f, 1.0f}, bottom{0.5f, 0.0f};

    // The joystick first, so every other widget lies above its pad.
    Image& pad = b.Picture("JoystickPad", root, centre, {}, {}, IconSprites::kWhite, Color::Clear());
    // The pad was made with zero size; stretching it over the canvas lets a touch anywhere not
    // covered by another touch target reach the joystick, though the pad itself is transparent.
    pad.rectTransform().Stretch();
    pad.raycastTarget = true;
    auto& stick = pad.gameObject().AddComponent<Joystick>();
    Image& ring = b.Picture("Background", pad.transform(), centre, {}, {320, 320}, IconSprites::kRing,
                            {1, 1, 1, 0.55f});
    // The knob is a child of the ring, so moving the ring carries it along.
    Image& knob =
        b.Picture("Handle", ring.transform(), centre, {}, {140, 140}, IconSprites::kCircle, {1, 1, 1, 0.8f});
    stick.background = &ring.rectTransform();
    stick.knob = &knob.rectTransform();
    // Shown at rest low on the screen; a touch moves it under the finger.
    ring.rectTransform().anchorMin = ring.rectTransform().anchorMax = {0.5f, 0.0f};
    ring.rectTransform().anchoredPosition = {0, 420};
    stick.showAtRest = true;

    Image& panel = b.Panel("Panel", root, top, {0, -470}, {940, 700}, {0.09f, 0.12f, 0.2f, 0.82f});
    panel.raycastTarget = true;  // the panel takes touches so they do not steer
    Transform& p = panel.transform();
    b.Label("Title", p, top, {0, -70}, {860, 90}, "Zipbrawl 拉索乱斗", 72, {1.0f, 0.85f, 0.25f});
    b.Label("Caption", p, top, {0, -160}, {860, 70}, "你好，勇士！准备好了吗？  Hello, fighter! Ready?", 44);

    Image& button = b.Panel("Button", p, top, {0, -290}, {460, 130}, {1.0f, 0.55f, 0.12f});
    button.raycastTarget = true;
    auto& btn = button.gameObject().AddComponent<Button>();
    b.Picture("ButtonIcon", button.transform(), {0, 0.5f}, {80, 0}, {84, 84}, IconSprites::kCoin);
    Text& btnText = b.Label("ButtonLabel", button.transform(), centre, {40, 0}, {300, 100}, "开始 START", 54);
    // The captured reference names the Text component itself, not a local, so the callback works
    // after this function returns, for as long as the label exists.
    btn.onClick.AddListener([&btnText] { btnText.text = "出发！GO!"; });

    Image& bar = b.Panel("BarBack", p, top, {0, -440}, {760, 60}, {0.02f, 0.03f, 0.06f, 0.9f});
    Image& fill =
        b.Picture("BarFill", bar.transform(), centre, {}, {}, IconSprites::kWhite, {0.3f, 0.85f, 0.4f});
    fill.rectTransform().Stretch(8);
    fill.type = Image::Type::Filled;
    fill.fillMethod = Image::FillMethod::Horizontal;
    // The label below holds a fixed "65%", so change both together.
    fill.fillAmount = 0.65f;
    b.Label("BarLabel", bar.transform(), centre, {}, {300, 50}, "生命 HP 65%", 36);

    const char* icons[] = {IconSprites::kCoin,   IconSprites::kGem,   IconSprites::kKey,
                           IconSprites::kStar,   IconSprites::kChest, IconSprites::kLock,
                           IconSprites::kFinger, IconSprites::kCross};
    // Eight icons at a step of 105 run from -367.5 to -367.5 + 7 * 105 = 367.5, centred on the
    // panel. Another icon needs a new loop count and a new start.
    for (int i = 0; i < 8; ++i) {
        float x = -367.5f + static_cast<float>(i) * 105.0f;
        // This compares pointers, not letters; it matches because the array entry was set from the
        // same constant.
        Color c = icons[i] == IconSprites::kCross ? Color{1.0f, 0.35f, 0.3f} : Color::White();
        b.Picture(std::string("Icon_") + icons[i], p, top, {x, -580}, {90, 90}, icons[i], c);
    }
    b.Picture("ArrowLeft", root, {0, 0.5f}, {80, 0}, {110, 110}, IconSprites::kArrowLeft, {1, 1, 1, 0.9f});
    b.Picture("ArrowRight", root, {1, 0.5f}, {-80, 0}, {110, 110}, IconSprites::kArrowRight, {1, 1, 1, 0.9f});
    b.Label("Hint", root, bottom, {0, 140}, {900, 60}, "按住并拖动  Hold and drag", 40, {1, 1, 1, 0.85f});

    // A world-space label over the stage, drawn by the renderer facing the camera.
    GameObject& label = scene.CreateGameObject("DemoWorldLabel");
    // This object has no parent on the canvas, so its position is in world units, not canvas
    // units.
    label.transform().localPosition = {-1.4f, 2.9f, 0.2f};
    auto& wt = label.AddComponent<WorldText>("勇士 Hero");
    wt.color = {0.6f, 0.85f, 1.0f};
    wt.characterSize = 0.45f;
}

}  // namespace zb
