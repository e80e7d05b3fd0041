#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Sprite.h"
#include "src/core/loading/ITransitionCurtain.h"

namespace zb {

class AssetRequest;
class CanvasGroup;
class ContentLoader;
class GameObject;
class GraphicRaycaster;
class Image;
class RectTransform;
class Text;
class UiFactory;

/// Two curtains that close over the screen while content changes, with a "LOADING" caption
/// whose dots count up and a progress fill while a level loads. While it blocks, no touch
/// reaches the game or its interface. Project scope; survives the game scene's reloads.
class TransitionScreen : public Component, public ITransitionCurtain {
public:
    static constexpr float kClosedLower = 0;    ///< lower curtain's anchored y when closed
    static constexpr float kClosedUpper = 120;  ///< upper curtain's anchored y when closed
    static constexpr float kOpenLower = -1800;
    static constexpr float kOpenUpper = 1800;
    static constexpr float kDotSeconds = 0.3f;

    ContentLoader* contentLoader = nullptr;
    bool transitionHidden = true;  ///< mirrors the raycast blocker (true = blocking)
    float showDuration = 0.125f;   ///< curtain closing time, scaled seconds
    float hideDuration = 0.125f;   ///< curtain opening time, and the delay before it starts
    Ref<CanvasGroup> canvasGroup;
    Ref<zb::GraphicRaycaster> graphicRaycaster;
    Ref<RectTransform> upperCurtain;
    Ref<RectTransform> downCurtain;
    Ref<zb::Text> loadingText;
    Ref<Image> fillImage;
    std::array<std::string, 3> loadingTextDots{".", ".", "."};
    std::shared_ptr<const AssetRequest> AsyncOperationHandle;
    bool isLevelLoading = false;
    Ref<Image> logo;
    Sprite logoBaseSprite;
    Sprite logoCNSprite;

    /// Builds the overlay (canvas, curtains closed, caption, fill, logo) under `root` and adds
    /// the component to it.
    static TransitionScreen& Build(UiFactory& ui, GameObject& root);

    void Construct(ContentLoader* contentLoader);
    void Inject(const Container& container) override;
    /// Fill 0, caption hidden, blocker on, base logo.
    void Awake() override;
    void Update() override;

    /// Blocks input and closes the curtains over showDuration.
    void Show() override;
    /// Opens the curtains after a delay of hideDuration, over hideDuration; input is unblocked
    /// when the upper curtain is out.
    void Hide() override;
    /// Shows the caption with its dots and follows the load's progress.
    void SetAsyncOperationHandle(std::shared_ptr<const AssetRequest> handle) override;
    /// Stops the dots (and every routine of the screen) and hides the caption.
    void AsyncOperationHandleFinish() override;
    void SetRaycastBlocker(bool value);
    float ShowSeconds() const override { return showDuration; }
    float HideSeconds() const override { return hideDuration; }

private:
    /// The curtains' canvas on or off (off while they are open).
    void SetDrawn(bool drawn);
    Routine LoadingDots();
    TweenHandle MoveCurtain(const Ref<RectTransform>& curtain, float y, float duration);
    void KillCurtainTweens();

    TweenHandle _lowerTween;
    TweenHandle _upperTween;
};

}  // namespace zb
