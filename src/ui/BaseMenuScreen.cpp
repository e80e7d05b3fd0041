/*
 * Opens and closes a menu screen by enabling and disabling its canvas and raycaster, with an
 * optional animation sequence around the switch. Awake must run first, as it looks up those
 * components; each may be absent and is tested before use. A normal close runs as a routine that
 * can wait for the animation, a fast close hides the screen within the call, and both report to
 * one observer shared by all screens.
 */
#include "src/ui/BaseMenuScreen.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "src/core/EventManager.h"
#include "src/ui/UIAnimationSequence.h"

namespace zb {
namespace {

BaseMenuScreen::ScreenObserver& Observer() {
    static BaseMenuScreen::ScreenObserver observer;
    return observer;
}

}  // namespace

// Replaces the previous observer; there is one for the whole program, not one per screen.
void BaseMenuScreen::SetScreenObserver(ScreenObserver observer) {
    Observer() = std::move(observer);
}

bool BaseMenuScreen::Opened() const {
    return canvas && graphicRaycaster && canvas->enabled() && graphicRaycaster->enabled();
}

bool BaseMenuScreen::HasAnimationSequence() const {
    return static_cast<bool>(uiAnimationSequence);
}

std::string BaseMenuScreen::ClassName() const {
    // The object's run-time type is used, so a derived screen reports its own class.
    const char* mangled = typeid(*this).name();
    int status = 0;
    // The demangled text is allocated with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Keeps what follows the last "::": for "zb::BaseMenuScreen" it is found at 2, and erasing 4
    // characters leaves "BaseMenuScreen".
    if (auto colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
    return name;
}

void BaseMenuScreen::Awake() {
    canvas = gameObject().GetComponent<Canvas>();
    graphicRaycaster = gameObject().GetComponent<GraphicRaycaster>();
    uiAnimationSequence = gameObject().GetComponent<UIAnimationSequence>();
    SubscribeToResetEvent();
}

void BaseMenuScreen::SubscribeToResetEvent() {
    // A virtual member: the bus calls the most derived Reset().
    EventManager::Subscribe(EventName::Reset, static_cast<BaseMenuScreen*>(this), &BaseMenuScreen::Reset);
}

void BaseMenuScreen::Open() {
    // Cancels a close that is still waiting to switch the drawing off.
    StopAllRoutines();
    if (canvas) canvas->SetEnabled(true);
    if (graphicRaycaster) graphicRaycaster->SetEnabled(true);
    if (uiAnimationSequence) uiAnimationSequence->PlayOpenSequence();
    Notify(true);
}

void BaseMenuScreen::Close() {
    // Read before the routine starts, because the routine switches off the components that
    // Opened() tests.
    const bool wasOpen = Opened();
    StartRoutine(CloseRoutine());
    if (wasOpen) Notify(false);
}

void BaseMenuScreen::Close(bool isFastClose) {
    if (!isFastClose) {
        Close();
        return;
    }
    const bool wasOpen = Opened();
    if (uiAnimationSequence) uiAnimationSequence->PlayCloseSequence();
    HideNow();
    if (wasOpen) Notify(false);
}

Routine BaseMenuScreen::CloseRoutine() {
    // Without a sequence there is nothing to wait for: hide at once rather than stay drawn.
    if (!uiAnimationSequence) {
        HideNow();
        co_return;
    }
    const bool hasCloseSequence = uiAnimationSequence->HasCloseSequence();
    const float delay = uiAnimationSequence->CloseSequenceDelay();
    uiAnimationSequence->PlayCloseSequence();
    // Input stops before the wait while the canvas stays drawn for the animation. Opened() is
    // false from here on, so a second Close() during the animation does not notify again.
    if (graphicRaycaster) graphicRaycaster->SetEnabled(false);
    if (hasCloseSequence) co_await Wait(delay + CloseTail);
    if (canvas) canvas->SetEnabled(false);
}

void BaseMenuScreen::HideNow() {
    if (graphicRaycaster) graphicRaycaster->SetEnabled(false);
    if (canvas) canvas->SetEnabled(false);
}

void BaseMenuScreen::Notify(bool open) const {
    // Without an observer set, opening and closing go unreported.
    if (Observer()) Observer()(*this, open);
}

}  // namespace zb
