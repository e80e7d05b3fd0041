/*
 * Assembles the interface as a tree of scene objects, in an order that matters. The joystick pad
 * goes in first, directly under the root, and the screens follow inside a safe-area node, so they
 * lie over it. The optional layers are called at their places around the menus. The switchboard is
 * added to the root last and receives the joystick, while the exit panel and the channel overlay
 * get root objects of their own.
 */
#include "src/ui/GameInterface.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/IconSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "src/ui/ButtonAnimationController.h"
#include "src/ui/ButtonVibration.h"
#include "src/ui/ChannelOverlay.h"
#include "src/ui/DebugManager.h"
#include "src/ui/DebugScreen.h"
#include "src/ui/ExitPanelScript.h"
#include "src/ui/FloatingJoystick.h"
#include "src/ui/MainMenuScreen.h"
#include "src/ui/SettingsList.h"
#include "src/ui/UIFacade.h"
#include "src/ui/kit/UiFactory.h"

namespace zb {
namespace {

void DecorateButton(Button& button) {
    button.gameObject().AddComponent<ButtonAnimationController>();
    button.gameObject().AddComponent<ButtonVibration>();
}

// The pad covers the whole screen under every widget; the ring appears where the finger lands.
FloatingJoystick& BuildJoystick(UiFactory& ui, Transform& root) {
    Image& pad =
        ui.Picture("Joystick", root, UiFactory::kCentre, {}, {}, IconSprites::kWhite, Color::Clear());
    pad.rectTransform().Stretch();
    // The pad's picture is fully transparent, so it shows nothing, yet as a raycast target it
    // still receives touches.
    pad.raycastTarget = true;
    auto& stick = pad.gameObject().AddComponent<FloatingJoystick>();
    Image& ring = ui.Picture("Background", pad.transform(), UiFactory::kBottom, {0, 420}, {300, 300},
                             IconSprites::kRing, {1, 1, 1, 0.55f});
    Image& knob = ui.Picture("Handle", ring.transform(), UiFactory::kCentre, {}, {130, 130},
                             IconSprites::kCircle, {1, 1, 1, 0.8f});
    // The knob is a child of the ring, so it travels with the ring when the joystick moves it.
    stick.background = &ring.rectTransform();
    stick.knob = &knob.rectTransform();
    return stick;
}

}  // namespace

UIFacade& GameInterface::Build(UiFactory& ui, const Layers& layers) {
    // Set before anything is built, so the buttons of the menus and layers below get their
    // feedback too.
    ui.decorateButton = DecorateButton;
    Scene& scene = ui.scene();
    GameObject& rootObject = scene.CreateGameObject("UI");
    rootObject.AddComponent<RectTransform>();
    rootObject.AddComponent<Canvas>();
    rootObject.AddComponent<CanvasScaler>();
    rootObject.AddComponent<GraphicRaycaster>();
    rootObject.AddComponent<CanvasGroup>();
    Transform& screenRoot = rootObject.transform();

    // The joystick takes touches anywhere; every screen keeps clear of notches and rounded corners.
    FloatingJoystick& stick = BuildJoystick(ui, screenRoot);
    RectTransform& safe = ui.Fill("SafeArea", screenRoot);
    safe.gameObject().AddComponent<SafeArea>();
    Transform& root = safe.transform();
    // Layers are empty by default, and calling an empty std::function throws, hence the test here
    // and for the layer above.
    if (layers.belowMenus) layers.belowMenus(ui, root);
    MainMenuScreen& menu = MainMenuScreen::Build(ui, root);
    SettingsList::Build(ui, menu.transform());
    if (layers.aboveMenus) layers.aboveMenus(ui, root);
    DebugScreen::Build(ui, root);

    auto& facade = rootObject.AddComponent<UIFacade>();
    facade.SetJoystick(stick);
    rootObject.AddComponent<DebugManager>();

    // Outside the UI root, these two are not affected by its canvas group or by the safe area.
    ExitPanelScript::Build(ui, scene.CreateGameObject("ExitPanel"));
    ChannelOverlay::Build(ui, scene.CreateGameObject("ChannelOverlay"));
    return facade;
}

}  // namespace zb
