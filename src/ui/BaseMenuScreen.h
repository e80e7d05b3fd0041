#pragma once
#include <functional>
#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "src/ui/IResetable.h"

namespace zb {

class Canvas;
class GraphicRaycaster;
class UIAnimationSequence;

/// The base of every screen and popup. A screen object is never deactivated: it is shown and
/// hidden by its Canvas (drawing) and GraphicRaycaster (touches), so its subscriptions and
/// routines keep working while hidden.
///
///   Hidden  : canvas off, raycaster off
///   Shown   : canvas on,  raycaster on   (Opened)
///   Closing : canvas on,  raycaster off  (close list playing; canvas goes off after
///             CloseSequenceDelay + 0.35 s)
///
/// Overrides of Awake() and Open() call the base; overrides of Close() end in the base Close() or
/// Close(true). A subclass that overrides one Close adds `using BaseMenuScreen::Close;` to keep
/// the other visible.
class BaseMenuScreen : public Component, public IResetable {
public:
    /// Extra wait after the close list's delays before the drawing goes off (scaled seconds).
    static constexpr float CloseTail = 0.35f;

    Ref<Canvas> canvas;                            ///< found on this object at Awake
    Ref<GraphicRaycaster> graphicRaycaster;        ///< found on this object at Awake
    Ref<UIAnimationSequence> uiAnimationSequence;  ///< on this object, or empty

    /// Sees every Open() and every Close() of a visible screen (the app's trace); one observer
    /// for all screens, empty to remove.
    using ScreenObserver = std::function<void(const BaseMenuScreen& screen, bool open)>;
    static void SetScreenObserver(ScreenObserver observer);

    /// True exactly when both canvas and graphicRaycaster are enabled.
    virtual bool Opened() const;
    bool HasAnimationSequence() const;
    /// The screen's class name without namespace ("MainMenuScreen"); the switchboard finds its
    /// screens by it and the trace reports it.
    std::string ClassName() const;

    /// Finds canvas, raycaster and the animation sequence, then subscribes Reset.
    void Awake() override;

    /// Cancels a pending close, switches drawing and touches on and plays the open list.
    virtual void Open();
    /// Starts the close routine and returns at once: touches off now, drawing off after the close
    /// list's delays + CloseTail. Without an animation sequence the screen hides at once.
    virtual void Close();
    /// isFastClose: plays the close list but hides at once. false: as Close().
    virtual void Close(bool isFastClose);
    /// Returns the widgets to their initial look; the base does nothing.
    void Reset() override {}
    void SubscribeToResetEvent() final;

private:
    Routine CloseRoutine();
    void HideNow();
    void Notify(bool open) const;
};

}  // namespace zb
