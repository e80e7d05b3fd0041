/*
 * Builds and drives a two-quad health bar that floats above a followed hip. Health changes go
 * through the slider to UpdateFill, which resizes the fill and decides whether the low-health
 * warning is on. Place sets position and rotation separately, run either by the UiSystem's camera
 * callback or by LateUpdate. LateUpdate also animates the warning colour, using the flag
 * UpdateFill left behind.
 */
#include "src/gameplay/player/health/HealthBarUI.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"

namespace zb {
namespace {

constexpr Color kBackColor{0.07f, 0.07f, 0.09f, 1.0f};
constexpr Color kFillColor{0.30f, 0.88f, 0.32f, 1.0f};
constexpr Color kLowColor{0.95f, 0.16f, 0.12f, 1.0f};
constexpr float kLowPulsePerSecond = 3.0f;
constexpr float kFillLift = 0.01f;  // m toward the camera, so the fill never fights the back

std::shared_ptr<Material> FlatMaterial(Color color, const char* name) {
    // Unlit: the bar reads the same in every environment's light.
    auto m = Material::Unlit(color, BlendMode::Opaque, name);
    m->doubleSided = true;
    return m;
}

}  // namespace

float HealthBarUI::BarSlider::normalizedValue() const {
    // Written as a negated test so that a NaN maximum also gives 0, along with zero and negative
    // ones, and the division is never reached.
    if (!(maxValue > 0.0f)) return 0.0f;
    return std::clamp(value / maxValue, 0.0f, 1.0f);
}

HealthBarUI& HealthBarUI::Build(GameObject& parent, Transform& hip) {
    Scene& scene = parent.scene();
    GameObject& go = scene.CreateGameObject("HealthBar", &parent.transform());
    go.layer = parent.layer;
    GameObject& back = scene.CreateGameObject("Back", &go.transform());
    back.layer = parent.layer;
    back.transform().localScale = {Width + 2.0f * Border, BarHeight + 2.0f * Border, 1.0f};
    back.AddComponent<MeshRenderer>(PrimitiveType::Quad, FlatMaterial(kBackColor, "HealthBarBack"));
    GameObject& fill = scene.CreateGameObject("Fill", &go.transform());
    fill.layer = parent.layer;
    fill.transform().localPosition = {0.0f, 0.0f, -kFillLift};
    fill.transform().localScale = {Width, BarHeight, 1.0f};
    fill.AddComponent<MeshRenderer>(PrimitiveType::Quad, FlatMaterial(kFillColor, "HealthBarFill"));

    auto& bar = go.AddComponent<HealthBarUI>();
    bar.SetFollow(hip);
    bar.SetFill(fill);
    // Hidden until play starts.
    go.SetActive(false);
    return bar;
}

void HealthBarUI::SetMaxHealth(int health) {
    // The maximum has to change first because SetHealth clamps against it: going from 100 to 150
    // in the other order would leave the value at 100.
    slider.maxValue = static_cast<float>(health);
    SetHealth(health);
}

void HealthBarUI::SetHealth(int health) {
    slider.value = std::clamp(static_cast<float>(health), 0.0f, std::max(0.0f, slider.maxValue));
    UpdateFill();
}

void HealthBarUI::UpdateFill() {
    GameObject* fill = _fill.get();
    if (!fill) return;
    // With a share of 0.25 the fill is 0.275 wide and centred at -0.4125, so its left edge stays
    // at -0.55, the same as when full.
    const float share = slider.normalizedValue();
    Transform& t = fill->transform();
    t.localScale.x = Width * share;
    // Anchored at the left edge: the fill shrinks toward it.
    t.localPosition.x = -0.5f * Width * (1.0f - share);
    fill->SetActive(share > 0.0f);
    // Recomputed on every change, so healing above the threshold restores the green here and
    // LateUpdate stops pulsing.
    _low = share <= LowHealthShare;
    if (auto* r = fill->GetComponent<MeshRenderer>()) r->material().color = _low ? kLowColor : kFillColor;
}

void HealthBarUI::Awake() {
    _mainCam = Camera::Main(world());
    if (auto* ui = world().services().TryResolve<UiSystem>()) {
        ui->RegisterCameraFollower(*this, *this);
        _followsCamera = true;
    }
}

void HealthBarUI::OnEnable() {
    // Retries the lookup in case Awake found no main camera, then places the bar at once so it
    // doesn't appear at a stale position.
    if (!_mainCam) _mainCam = Camera::Main(world());
    Place();
}

void HealthBarUI::LateUpdate() {
    if (!_followsCamera) Place();
    // The warning beats between full and dark red.
    if (GameObject* fill = _fill.get(); _low && fill)
        if (auto* r = fill->GetComponent<MeshRenderer>()) {
            // The sine is remapped to 0..1, three beats a second, so red swings between about 0.52
            // and 0.95. Unscaled time keeps the beat independent of the game's time scale.
            const float beat = 0.5f + 0.5f * std::sin(static_cast<float>(world().time().unscaledTime) *
                                                      kLowPulsePerSecond * 6.2831853f);
            r->material().color = {kLowColor.r * (0.55f + 0.45f * beat), kLowColor.g, kLowColor.b, 1.0f};
        }
}

void HealthBarUI::FollowCamera() {
    Place();
}

void HealthBarUI::Place() {
    if (GameObject* hip = _follow.get())
        transform().SetPosition(hip->transform().position() + Vec3{0.0f, HeightAboveHip, 0.0f});
    Quat facing = Quat::Identity();
    if (Camera* cam = _mainCam.get()) {
        const Vec3 forward = cam->transform().forward();
        // Looking straight down, world up gives no roll: use the camera's own up instead.
        const bool vertical = std::fabs(Vec3::Dot(forward, Vec3::Up())) > 0.999f;
        facing = Quat::LookRotation(forward, vertical ? cam->transform().up() : Vec3::Up());
    }
    transform().SetRotation(facing);
}

}  // namespace zb
