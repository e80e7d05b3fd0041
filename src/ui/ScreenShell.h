#pragma once
#include <functional>
#include <string>

#include "engine/scene/Ref.h"

namespace zb {

class GameObject;
class RectTransform;
class Transform;
class UIAnimationSequence;
class UIFade;
class UiFactory;

/// What every screen that fades in and out is made of: its own object, hidden (canvas and
/// raycaster off) and holding the open and close lists, and a "Content" child that fades as one.
/// Add the screen component to `object` and build the widgets under `content`.
struct ScreenShell {
    GameObject& object;
    RectTransform& content;
    UIFade& fade;
    UIAnimationSequence& sequence;

    static ScreenShell Build(UiFactory& ui, Transform& parent, const std::string& name,
                             float fadeSeconds = 0.3f);
};

/// Entries of open and close lists: play or hide an animator that may be gone by then.
template <class T>
std::function<void()> PlayOf(Ref<T> animator) {
    return [animator] {
        if (animator) animator->Play();
    };
}
template <class T>
std::function<void()> HideOf(Ref<T> animator) {
    return [animator] {
        if (animator) animator->Hide();
    };
}

}  // namespace zb
