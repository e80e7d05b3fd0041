#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/UiDrawList.h"

namespace zb {

class GameplayScreen;
class Image;
class UiFactory;

/// A full-screen glow around the screen's edges that flashes when the hero is healed: its
/// opacity rises to full and falls back to nothing. It lives in the gameplay HUD and never takes
/// a touch.
class HealVignette : public Component {
public:
    static constexpr float FadeInSeconds = 0.5f;
    static constexpr float FadeOutSeconds = 0.5f;
    static constexpr int TextureSize = 128;  ///< pixels; the glow is smooth, so it stretches well

    Ref<Image> _vignette;

    /// Builds the vignette over the HUD's widgets, under `screen.content`, and sets
    /// `screen.HealVignette`.
    static HealVignette& Build(UiFactory& ui, GameplayScreen& screen);

    /// The flash: opacity to 1 over FadeInSeconds, then to 0 over FadeOutSeconds. A flash
    /// during a flash starts again from the opacity it had reached.
    void ActiveVignette();
    /// The image's current opacity, 0..1.
    float opacity() const;

private:
    void SetOpacity(float alpha);
    void PaintTexture();

    UiTexture _texture;
    TweenHandle _flash;
};

}  // namespace zb
