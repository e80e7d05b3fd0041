/*
 * Builds the common frame of a fading screen and hands back references to its parts. The canvas
 * and raycaster start off, so the screen is neither drawn nor touchable until it is opened.
 */
#include "src/ui/ScreenShell.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "src/ui/UIAnimationSequence.h"
#include "src/ui/UIFade.h"
#include "src/ui/kit/UiFactory.h"

namespace zb {

ScreenShell ScreenShell::Build(UiFactory& ui, Transform& parent, const std::string& name, float fadeSeconds) {
    GameObject& go = ui.Fill(name, parent).gameObject();
    go.AddComponent<Canvas>().SetEnabled(false);
    go.AddComponent<GraphicRaycaster>().SetEnabled(false);
    // The group and its fade sit on this child, apart from the canvas and the sequence on the
    // outer object, so widgets must go under it to fade with the rest.
    RectTransform& content = ui.Fill("Content", go.transform());
    content.gameObject().AddComponent<CanvasGroup>();
    auto& fade = content.gameObject().AddComponent<UIFade>();
    fade.ease = Ease::OutQuad;
    fade.duration = fadeSeconds;
    auto& sequence = go.AddComponent<UIAnimationSequence>();
    return {go, content, fade, sequence};
}

}  // namespace zb
