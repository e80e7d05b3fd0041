#include "src/gameplay/player/health/HealVignette.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/ui/hud/GameplayScreen.h"
#include "src/ui/kit/UiFactory.h"

namespace zb {
namespace {

constexpr Color kGlow{0.35f, 1.0f, 0.45f, 0.0f};  // a healing green, invisible until it flashes
// Distance from the centre (1 = the middle of an edge) where the glow starts and where it is full.
constexpr float kClearRadius = 0.72f;
constexpr float kFullRadius = 1.42f;
constexpr float kEdgeAlpha = 0.85f;  // even at its peak the edge lets the game show through

}  // namespace

HealVignette& HealVignette::Build(UiFactory& ui, GameplayScreen& screen) {
    Transform& parent = screen.content ? screen.content->transform() : screen.transform();
    RectTransform& rect = ui.Fill("HealVignette", parent);
    GameObject& go = rect.gameObject();
    // Last under the HUD: it glows over the other widgets.
    go.transform().SetAsLastSibling();
    auto& vignette = go.AddComponent<HealVignette>();
    auto& image = go.AddComponent<Image>();
    image.raycastTarget = false;
    image.color = kGlow;
    vignette.PaintTexture();
    Sprite sprite = image.sprite;
    sprite.texture = &vignette._texture;
    sprite.size = {static_cast<float>(TextureSize), static_cast<float>(TextureSize)};
    image.sprite = sprite;
    // Nothing to draw between flashes.
    image.SetEnabled(false);
    vignette._vignette = &image;
    screen.HealVignette = &vignette;
    return vignette;
}

void HealVignette::PaintTexture() {
    _texture.id = UiTexture::AllocateId();
    _texture.width = _texture.height = TextureSize;
    _texture.rgba.assign(static_cast<size_t>(TextureSize * TextureSize) * 4, 255);
    for (int y = 0; y < TextureSize; ++y)
        for (int x = 0; x < TextureSize; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / TextureSize * 2.0f - 1.0f;
            const float v = (static_cast<float>(y) + 0.5f) / TextureSize * 2.0f - 1.0f;
            const float t = std::clamp(
                (std::sqrt(u * u + v * v) - kClearRadius) / (kFullRadius - kClearRadius), 0.0f, 1.0f);
            const float alpha = kEdgeAlpha * t * t * (3.0f - 2.0f * t);  // smoothstep: no visible ring
            _texture.rgba[(static_cast<size_t>(y) * TextureSize + static_cast<size_t>(x)) * 4 + 3] =
                static_cast<uint8_t>(std::lround(alpha * 255.0f));
        }
    ++_texture.version;
}

float HealVignette::opacity() const {
    return _vignette ? _vignette->color().a : 0.0f;
}

void HealVignette::SetOpacity(float alpha) {
    if (Image* image = _vignette.get())
        image->color = {image->color().r, image->color().g, image->color().b, alpha};
}

void HealVignette::ActiveVignette() {
    Image* image = _vignette.get();
    if (!image) return;
    // Two flashes fighting over one opacity would flicker: the new one takes over.
    _flash.Kill();
    image->SetEnabled(true);
    auto* tweens = world().services().TryResolve<TweenManager>();
    if (!tweens) {
        // No tween service (a bare test world): the flash is over at once.
        SetOpacity(0.0f);
        image->SetEnabled(false);
        return;
    }
    Ref<HealVignette> self = this;
    auto get = [self] { return self ? self->opacity() : 0.0f; };
    auto set = [self](float a) {
        if (self) self->SetOpacity(a);
    };
    _flash = tweens->Sequence(this)
                 .Append(tweens->Fade(this, get, set, 1.0f, FadeInSeconds))
                 .Append(tweens->Fade(this, get, set, 0.0f, FadeOutSeconds))
                 .OnComplete([self] {
                     if (self && self->_vignette) self->_vignette->SetEnabled(false);
                 });
}

}  // namespace zb
