/*
 * Shows the desktop channel's video, interstitial and tips on a canvas of its own. Build creates
 * the panels and the toast inactive and stores references to them. From then on there are two
 * paths: Update polls the desktop backend every frame and switches the two panels to match, while
 * tips are pushed in through the callback that Start installs in OstrelManager and that ends in
 * ShowTip.
 */
#include "src/ui/ChannelOverlay.h"

#include <cmath>

#include "engine/channel/DesktopChannelBackend.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/IconSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/channel/OstrelManager.h"
#include "src/ui/kit/UiFactory.h"

namespace zb {
namespace {

constexpr int kSortOrder = 200;  // above the transition curtains

// Builds a titled backdrop that starts inactive and returns its object, so Update can switch it as
// a whole, children included.
GameObject& FullScreenPanel(UiFactory& ui, Transform& parent, const char* name, const char* term) {
    const UiTheme& theme = ui.theme();
    Image& back =
        ui.Picture(name, parent, UiFactory::kCentre, {}, {}, IconSprites::kWhite, theme.videoBackdrop);
    back.rectTransform().Stretch(-400);
    back.raycastTarget = true;
    ui.Term("Title", back.transform(), UiFactory::kCentre, {0, 160}, {900, 120}, term, theme.headingSize,
            theme.title);
    back.gameObject().SetActive(false);
    return back.gameObject();
}

}  // namespace

ChannelOverlay& ChannelOverlay::Build(UiFactory& ui, GameObject& root) {
    const UiTheme& theme = ui.theme();
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>().sortOrder = kSortOrder;
    root.AddComponent<CanvasScaler>();
    root.AddComponent<GraphicRaycaster>();
    auto& overlay = root.AddComponent<ChannelOverlay>();
    Transform& r = root.transform();

    GameObject& video = FullScreenPanel(ui, r, "VideoPanel", "VIDEO_AD");
    Image& ring = ui.Picture("Ring", video.transform(), UiFactory::kCentre, {0, -60}, {220, 220},
                             IconSprites::kRing, theme.accent);
    overlay.videoCountdown = &ui.Label("Countdown", ring.transform(), UiFactory::kCentre, {}, {180, 160}, "3",
                                       theme.titleSize, theme.text);
    ui.Term("Reward", video.transform(), UiFactory::kCentre, {0, -260}, {900, 80}, "REWARD_AFTER_VIDEO",
            theme.bodySize, theme.textDim);
    overlay.videoPanel = &video;
    overlay.interstitialPanel = &FullScreenPanel(ui, r, "InterstitialPanel", "ADVERTISEMENT");

    // The toast sits in the upper middle and rises from there.
    RectTransform& tipRoot = ui.Node("Tip", r, UiFactory::kCentre, {0, kTipStartY}, {900, 120});
    Image& tipBack = ui.Panel("Back", tipRoot.transform(), UiFactory::kCentre, {}, {900, 120}, theme.toast);
    // The toast takes no touches, so the controls under it stay usable while it rises.
    tipBack.raycastTarget = false;
    overlay.tipText = &ui.Label("Text", tipRoot.transform(), UiFactory::kCentre, {}, {840, 100}, "",
                                theme.bodySize, theme.text);
    tipRoot.gameObject().SetActive(false);
    overlay.tip = &tipRoot.gameObject();
    return overlay;
}

void ChannelOverlay::Start() {
    if (OstrelManager* channel = OstrelManager::instance.get()) {
        // The callback is held by the manager and can outlast this overlay, so it captures a Ref
        // and tests it before the call.
        Ref<ChannelOverlay> self = this;
        channel->m_tip = [self](const std::string& text) {
            if (self) self->ShowTip(text);
        };
        // Remembers that a sink was installed, so OnDestroy clears m_tip just in that case.
        _isTipSink = true;
    }
}

void ChannelOverlay::OnDestroy() {
    // A reloaded interface installs its own; until then tips go nowhere rather than to a corpse.
    if (_isTipSink)
        if (OstrelManager* channel = OstrelManager::instance.get()) channel->m_tip = nullptr;
}

// Gives null when no backend is bound or when it is of another type; Update then keeps both panels
// hidden.
const DesktopChannelBackend* ChannelOverlay::Desktop() const {
    return dynamic_cast<const DesktopChannelBackend*>(world().services().TryResolve<ChannelBackend>());
}

void ChannelOverlay::Update() {
    const DesktopChannelBackend* desktop = Desktop();
    const bool video = desktop && desktop->overlay().has_value();
    // Comparing first means SetActive is called on a change and not on every frame.
    if (videoPanel && videoPanel->activeSelf() != video) videoPanel->SetActive(video);
    if (video && videoCountdown) {
        const VideoOverlay& v = *desktop->overlay();
        // Rounded up, so the last second still reads 1: with a start at 10, a duration of 5 and a
        // clock at 12.4, 2.6 s are left and the label shows 3. The clamp holds it at 0 if the
        // clock passes the end.
        const double left = std::max(0.0, v.startedAt + v.duration - desktop->now());
        videoCountdown->text = std::to_string(static_cast<int>(std::ceil(left)));
    }
    // A video takes precedence: if the backend reports both, the interstitial panel stays hidden
    // until the video is over.
    const bool interstitial = desktop && desktop->interstitial().has_value() && !video;
    if (interstitialPanel && interstitialPanel->activeSelf() != interstitial)
        interstitialPanel->SetActive(interstitial);
}

void ChannelOverlay::ShowTip(const std::string& text) {
    GameObject* t = tip.get();
    if (!t) return;
    // Stops the rise of an earlier tip, whose completion would otherwise hide the new text too
    // early.
    _tipTween.Kill(false);
    t->SetActive(true);
    // An earlier toast may have left the object anywhere up to kTipEndY, so each tip starts again
    // from the bottom of its path.
    if (auto* rt = t->GetComponent<RectTransform>()) rt->anchoredPosition = {0, kTipStartY};
    if (tipText) tipText->text = text;
    auto* tweens = world().services().TryResolve<TweenManager>();
    if (!tweens) return;
    // The tween's callbacks run on later frames, when the toast may be gone, so they hold Refs and
    // check them.
    Ref<GameObject> target = t;
    RectTransform* rt = t->GetComponent<RectTransform>();
    Ref<RectTransform> rect = rt;
    _tipTween = tweens
                    ->AnchorPosY(
                        t, [rect] { return rect ? rect->anchoredPosition : Vec2{}; },
                        [rect](Vec2 p) {
                            if (rect) rect->anchoredPosition = p;
                        },
                        kTipEndY, kTipSeconds)
                    .OnComplete([target] {
                        if (target) target->SetActive(false);
                    });
}

}  // namespace zb
