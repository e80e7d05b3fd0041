/*
 * Shows short-lived "+N" captions over world points, using a fixed set of widgets that are built
 * once and reused. ShowNumber either adds the amount to a young overlapping number of the same
 * kind or takes a slot from Free, then calls FollowCamera to place it at once. FollowCamera
 * recomputes position, scale and alpha from two timestamps: the birth drives the rise, the latest
 * refresh drives the pop, the fade and the end of life. It also updates each visible number's
 * track, the rectangle that ShowNumber tests newcomers against.
 */
#include "src/ui/hud/FloatingNumbers.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/text/Concat.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/IScreenProjector.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "src/ui/kit/UiFactory.h"

namespace zb {
namespace {

constexpr Color kPointsColour{1.0f, 0.86f, 0.2f, 1.0f};
constexpr Color kShadow{0.10f, 0.04f, 0.0f, 0.7f};
constexpr Vec2 kShadowOffset{5, -7};
constexpr Vec2 kPadding{24, 12};  // around the caption, so a clamped number keeps clear of the edge

// Clamps one axis. In a span of 0 to 100 with half size 30, a centre of 10 becomes 30 and 95
// becomes 70. A half size of 60 cannot fit and is centred at 50, which also keeps the clamp's
// bounds from crossing.
float Keep(float centre, float half, float lo, float hi) {
    if (hi - lo < 2 * half) return (lo + hi) * 0.5f;
    return Mathf::Clamp(centre, lo + half, hi - half);
}

UiRect Around(Vec2 centre, Vec2 half) {
    return {centre.x - half.x, centre.y - half.y, 2 * half.x, 2 * half.y};
}

bool Overlap(const UiRect& a, const UiRect& b) {
    const UiRect i = UiRect::Intersect(a, b);
    // Rectangles that merely share an edge do not overlap.
    return i.width > 0 && i.height > 0;
}

}  // namespace

FloatingNumbers& FloatingNumbers::Build(UiFactory& ui, Transform& parent) {
    RectTransform& layer = ui.Fill("FloatingNumbers", parent);
    auto& numbers = layer.gameObject().AddComponent<FloatingNumbers>();
    numbers._layer = &layer;
    for (int i = 0; i < Capacity; ++i) {
        Number& n = numbers._numbers[static_cast<size_t>(i)];
        RectTransform& rect = ui.Node("Number" + std::to_string(i), layer.transform(), UiFactory::kCentre, {},
                                      {FontSize * 3, FontSize});
        n.rect = &rect;
        n.group = &rect.gameObject().AddComponent<CanvasGroup>();
        n.group->blocksRaycasts = false;
        auto caption = [&](const char* name, Vec2 offset, Color colour) {
            Text& t = ui.Label(name, rect.transform(), UiFactory::kCentre, offset, rect.sizeDelta, "",
                               FontSize, colour);
            // The caption keeps one size on one line; SetAmount fits the rectangle to the text
            // instead.
            t.autoSize = false;
            t.wrap = false;
            // Each caption stays within the number's rectangle, so clamping it keeps all drawn.
            t.rectTransform().Stretch(std::max(std::abs(offset.x), std::abs(offset.y)));
            t.rectTransform().anchoredPosition = offset;
            return &t;
        };
        // The shadow is made first so that the amount draws over it.
        n.shadow = caption("Shadow", kShadowOffset, kShadow);
        n.text = caption("Amount", {}, kPointsColour);
        rect.gameObject().SetActive(false);
    }
    return numbers;
}

void FloatingNumbers::Awake() {
    // Build assigns the layer after adding the component; this lookup covers a wake-up that comes
    // before that assignment.
    if (!_layer) _layer = gameObject().GetComponent<RectTransform>();
    if (auto* ui = world().services().TryResolve<UiSystem>()) ui->RegisterCameraFollower(*this, *this);
}

double FloatingNumbers::Now() const {
    // Unscaled time lets numbers rise and fade while the game is slowed or paused.
    return world().time().unscaledTime;
}

void FloatingNumbers::SetAmount(Number& n, int amount) {
    n.amount = amount;
    const std::string caption = Concat("+", std::to_string(amount));
    if (n.text) n.text->text = caption;
    if (n.shadow) n.shadow->text = caption;
    if (RectTransform* rect = n.rect.get()) {
        // Measured after the caption is set. A 200 by 80 caption gives a rectangle of 248 by 104;
        // FontSize is the least width and height before padding.
        const Vec2 size = n.text ? n.text->preferredSize() : Vec2{};
        rect->sizeDelta = {std::max(size.x, FontSize) + 2 * kPadding.x,
                           std::max(size.y, FontSize) + 2 * kPadding.y};
    }
}

bool FloatingNumbers::Project(const Vec3& world, Vec2& local) const {
    // The parameter hides the world() accessor, hence this->.
    const auto* projector = this->world().services().TryResolve<IScreenProjector>();
    RectTransform* layer = _layer.get();
    if (!projector || !layer) return false;
    const Vec3 screen = projector->WorldToScreenPoint(world);
    // On failure `local` is left unset, so callers must test the result before reading it.
    if (screen.z <= 0) return false;
    local = layer->ScreenToLocal({screen.x, screen.y});
    return true;
}

UiRect FloatingNumbers::KeepInside(Vec2 centre, Vec2 half) const {
    const UiRect area = _layer ? _layer->rect() : UiRect{};
    return Around({Keep(centre.x, half.x, area.x, area.x + area.width),
                   Keep(centre.y, half.y, area.y, area.y + area.height)},
                  half);
}

// Takes the first idle slot, or else the one refreshed longest ago, so a recent merge protects an
// old number. A live slot is handed over as it is, and ShowNumber overwrites its state.
FloatingNumbers::Number* FloatingNumbers::Free() {
    Number* oldest = nullptr;
    for (Number& n : _numbers) {
        if (!n.live) return &n;
        if (!oldest || n.refreshed < oldest->refreshed) oldest = &n;
    }
    return oldest;
}

void FloatingNumbers::ShowNumber(const Vec3& world, int amount, FloatingNumberKind kind) {
    Vec2 local;
    if (!Project(world, local)) return;  // behind the camera: nobody would see it
    const double now = Now();
    for (Number& n : _numbers) {
        if (!n.live || n.kind != kind || now - n.refreshed >= MergeSeconds || !n.rect) continue;
        // Numbers of a kind are about one size: the newcomer is measured by the one it may join.
        if (Overlap(n.track, KeepInside(local, n.rect->sizeDelta * 0.5f))) {
            // The world point and birth time stay, so the number goes on rising from its first
            // place. "+100" joined by 50 after 0.5 s reads "+150" and now ends at 1.6 s instead of
            // 1.1 s.
            SetAmount(n, n.amount + amount);
            // Also reopens the merge window, so a steady run of hits can keep feeding one number.
            n.refreshed = now;
            return;
        }
    }
    Number* slot = Free();
    if (!slot || !slot->rect) return;
    Number& n = *slot;
    n.world = world;
    n.kind = kind;
    n.born = n.refreshed = now;
    n.live = true;
    // Must precede the track, which is computed from the new caption's size.
    SetAmount(n, amount);
    n.track = KeepInside(local, n.rect->sizeDelta * 0.5f);
    n.rect->gameObject().SetActive(true);
    // Places the widget now, so a reused one does not appear at its previous spot.
    FollowCamera();
}

void FloatingNumbers::FollowCamera() {
    const double now = Now();
    for (Number& n : _numbers) {
        if (!n.live) continue;
        RectTransform* rect = n.rect.get();
        const float sinceRefresh = static_cast<float>(now - n.refreshed);
        if (!rect || sinceRefresh >= LifeSeconds) {
            n.live = false;
            if (rect) rect->gameObject().SetActive(false);
            continue;
        }
        // Counted from birth and clamped: a number kept alive by merges stays at full height.
        const float life = Mathf::Clamp01(static_cast<float>(now - n.born) / LifeSeconds);
        // Rises fast and then slows: halfway through, 1 - 0.25 = 0.75 of the way, or 82.5 units.
        const float rise = RiseUnits * (1 - (1 - life) * (1 - life));
        // Half a sine wave from the last refresh: scale 1 at the start, 1.3 at 0.09 s, 1 again at
        // 0.18 s. A new number pops as well as a merged one.
        const float pop =
            sinceRefresh < PopSeconds ? PopScale * std::sin(3.14159265f * sinceRefresh / PopSeconds) : 0;
        const float scale = 1 + pop;
        // Uses the popped size, so the number stays inside the layer at its largest too.
        const Vec2 half = rect->sizeDelta * (0.5f * scale);
        Vec2 local;
        const bool seen = Project(n.world, local);
        if (seen) {
            const UiRect from = KeepInside(local, half), to = KeepInside({local.x, local.y + rise}, half);
            rect->SetPositionInParent(to.center());
            rect->SetScale({scale, scale});
            // The track is the box around both clamped rectangles, start and present, so newcomers
            // also meet the path already risen.
            const float x0 = std::min(from.x, to.x), y0 = std::min(from.y, to.y);
            n.track = {x0, y0, std::max(from.max().x, to.max().x) - x0,
                       std::max(from.max().y, to.max().y) - y0};
        }
        // Opaque until 0.8 s after the last refresh, half faded at 0.95 s. A number behind the
        // camera is made transparent but keeps ageing, and reappears if its point comes back into
        // view in time.
        if (CanvasGroup* group = n.group.get())
            group->alpha = seen ? Mathf::Clamp01((LifeSeconds - sinceRefresh) / FadeSeconds) : 0;
    }
}

std::vector<const Text*> FloatingNumbers::Shown() const {
    std::vector<const Number*> live;
    for (const Number& n : _numbers)
        if (n.live && n.text) live.push_back(&n);
    // Slots are reused, so their order says nothing about age. Sorting by birth means a merge does
    // not move a number in the list.
    std::sort(live.begin(), live.end(), [](const Number* a, const Number* b) { return a->born < b->born; });
    std::vector<const Text*> out;
    for (const Number* n : live) out.push_back(n->text.get());
    return out;
}

}  // namespace zb
