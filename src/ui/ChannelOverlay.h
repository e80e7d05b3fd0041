#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/TweenHandle.h"

namespace zb {

class DesktopChannelBackend;
class GameObject;
class Text;
class UiFactory;

/// What the desktop channel shows on screen, drawn over everything: a rewarded video as a
/// full-screen panel with its countdown, an interstitial as a one-second panel, and the channel
/// manager's tips as a toast that rises and vanishes. Both panels swallow touches.
class ChannelOverlay : public Component {
public:
    static constexpr float kTipStartY = 300;
    static constexpr float kTipEndY = 600;
    static constexpr float kTipSeconds = 1;

    Ref<GameObject> videoPanel;
    Ref<zb::Text> videoCountdown;
    Ref<GameObject> interstitialPanel;
    Ref<GameObject> tip;
    Ref<zb::Text> tipText;

    /// Builds the overlay's own canvas (above the curtains) under `root`.
    static ChannelOverlay& Build(UiFactory& ui, GameObject& root);

    /// Becomes the channel manager's tip sink.
    void Start() override;
    void OnDestroy() override;
    void Update() override;

    /// The toast: from (0, 300) it rises to 600 over a second, then hides.
    void ShowTip(const std::string& text);

private:
    const DesktopChannelBackend* Desktop() const;
    TweenHandle _tipTween;
    bool _isTipSink = false;
};

}  // namespace zb
