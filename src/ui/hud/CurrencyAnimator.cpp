/*
 * Sends bursts of pooled icons from a screen point to the matching counter on the currency bar.
 * Both AnimateCollected forms first pass through Ready, which binds the bar, the pool and the
 * tweens, and then call Fly once per icon. Fly runs a chain of two tweens, scatter and then
 * flight, and Land ends the chain with the counter's effect and the icon's return to its pool.
 * Tweens can outlive the animator, so their callbacks hold Refs, and an icon whose animator has
 * gone goes straight back to the pool.
 */
#include "src/ui/hud/CurrencyAnimator.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "engine/inject/Container.h"
#include "engine/log/Log.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/IconSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/feedback/AudioSourceManager.h"
#include "src/feedback/VibrationService.h"
#include "src/ui/UIFacade.h"
#include "src/ui/hud/ConstantScreen.h"
#include "src/ui/hud/HudIcons.h"

namespace zb {
namespace {

// Decimal characters of the amount truncated to a 32-bit integer (out-of-range amounts clamp).
int TruncatedLength(double amount) {
    // NaN passes through the clamp below, as both comparisons are false, and converting it to an
    // integer is undefined.
    if (std::isnan(amount)) return 1;
    constexpr double lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    const auto whole = static_cast<int32_t>(std::trunc(amount < lo ? lo : (amount > hi ? hi : amount)));
    // 1234.9 gives "1234", so 4. A minus sign counts as a character too: -50 gives 3.
    return static_cast<int>(std::to_string(whole).size());
}

// The first character of the amount's invariant text as a digit. That text is fixed-point from
// 1e-4 up (so amounts below 1 start with "0") and exponent form below it. A negative or non-finite
// amount has no first digit: 0.
int FirstDigit(double amount) {
    if (!std::isfinite(amount) || amount <= 0) return 0;
    // 0.5 gives 0, as its fixed-point text starts with "0", while 0.00005 falls through and gives
    // 5 from "5e-05".
    if (amount < 1 && amount >= 1e-4) return 0;
    char buf[64];
    // Scientific form puts the leading digit first whatever the magnitude: 250 becomes "2.5e+02"
    // and yields 2.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, amount, std::chars_format::scientific);
    if (ec != std::errc() || end == buf || buf[0] < '0' || buf[0] > '9') return 0;
    return buf[0] - '0';
}

// The anchored position that puts `rt`'s pivot on a screen pixel (its parent's layout as now).
Vec2 AnchoredAt(RectTransform& rt, Vec2 screen) {
    // The rectangle is moved for the measurement and put back, so a tween built from the result
    // still starts where the icon stands.
    const Vec2 keep = rt.anchoredPosition;
    rt.SetScreenPosition(screen);
    const Vec2 at = rt.anchoredPosition;
    rt.anchoredPosition = keep;
    return at;
}

// The screen point is turned into an anchored position once, when the tween is made, so a later
// move of the target does not bend the path. The accessors go through a Ref and do nothing harmful
// to an icon destroyed in mid-flight.
TweenHandle MoveTo(TweenManager& tweens, RectTransform& rt, Vec2 screen, float duration) {
    Ref<RectTransform> rect = &rt;
    return tweens.AnchorPos(
        &rt.gameObject(), [rect] { return rect ? rect->anchoredPosition : Vec2{}; },
        [rect](Vec2 p) {
            if (rect) rect->anchoredPosition = p;
        },
        AnchoredAt(rt, screen), duration);
}

}  // namespace

const char* CurrencyAnimator::PoolFor(CurrencyType type) {
    switch (type) {
        case CurrencyType::Soft:
            return CurrencyAnimator::CoinIconsPool;
        case CurrencyType::Hard:
            return CurrencyAnimator::GemIconsPool;
        case CurrencyType::IAP:
            return CurrencyAnimator::KeyIconsPool;
    }
    // Reached by a value outside the enum; Fly then launches nothing.
    return nullptr;
}

CurrencyAnimator& CurrencyAnimator::Create(Scene& scene, const Container* injector) {
    CurrencyAnimator* animator = nullptr;
    scene.Instantiate(
        "CurrencyAnimator",
        [&](GameObject& root) {
            // The radius set here replaces the header's default of 5. The pointer returned by
            // Create is filled in by this callback, so it must have run by the time Instantiate
            // returns.
            animator = &root.AddComponent<CurrencyAnimator>();
            animator->_circleRadius = 150;
        },
        nullptr, injector);
    return *animator;
}

void CurrencyAnimator::Construct(UIFacade& uIFacade, AudioSourceManager& audioSourceManager) {
    // Plain pointers, not owned: both services have to outlive their use here.
    _uIFacade = &uIFacade;
    _audioSourceManager = &audioSourceManager;
}

void CurrencyAnimator::Inject(const Container& container) {
    Construct(container.Resolve<UIFacade>(), container.Resolve<AudioSourceManager>());
}

void CurrencyAnimator::Start() {
    // The result is ignored because failure is not final: each AnimateCollected call tries again.
    Ready();
}

// Binds whatever is still missing and tells whether icons can fly. Fly dereferences the bar, the
// pool and the tweens unchecked, so it may run only after this has returned true. The bar is held
// by a Ref, so once it is destroyed the next call looks for a new one.
bool CurrencyAnimator::Ready() {
    if (_constantScreen && _pool && _tweens) return true;
    if (!_constantScreen && _uIFacade) {
        if (ConstantScreen* bar = _uIFacade->ConstantScreen()) {
            _constantScreen = bar;
            _coinEndTarget = bar->CoinIcon();
            _gemEndTarget = bar->GemIcon();
            _keyEndTarget = bar->KeyIcon();
        }
    }
    _pool = world().services().TryResolve<ObjectPool>();
    _tweens = world().services().TryResolve<TweenManager>();
    if (!_constantScreen || !_pool || !_tweens) {
        // Logged once per animator, however many bursts are dropped, and naming the first missing
        // piece in the order bar, pool, tweens.
        if (!_reportedMissing)
            Log::Error(std::string("CurrencyAnimator: no ") +
                       (!_constantScreen ? "currency bar in the switchboard"
                        : !_pool         ? "object pooler"
                                         : "tweens") +
                       "; collected currency does not fly");
        _reportedMissing = true;
        return false;
    }
    // Comes after the checks because the pools are parented to the bar.
    RegisterPools();
    return true;
}

void CurrencyAnimator::RegisterPools() {
    const std::pair<const char*, const char*> pools[] = {{CoinIconsPool, IconSprites::kCoin},
                                                         {GemIconsPool, IconSprites::kGem},
                                                         {KeyIconsPool, IconSprites::kKey}};
    for (auto [name, icon] : pools) {
        // A pool of that name may already exist, from an earlier animator or an earlier pass
        // through Ready; it is kept as it is.
        if (_pool->Has(name)) continue;
        const Sprite sprite = HudIcons::Get(world(), icon);
        // The factory takes copies of size, sprite and name, so it does not depend on this
        // animator when the pool builds more icons later. Changing iconSize after registration
        // does not affect it.
        const float size = iconSize;
        const std::string memberName = name;
        _pool->Register({
            .name = name,
            .factory = [sprite, size, memberName](Scene& scene, Transform* parent) -> GameObject& {
                GameObject& go = scene.CreateGameObject(memberName, parent);
                go.AddComponent<RectTransform>().sizeDelta = {size, size};
                auto& image = go.AddComponent<Image>();
                image.sprite = sprite;
                image.preserveAspect = true;
                // Icons crossing the screen must not catch input meant for the widgets beneath
                // them.
                image.raycastTarget = false;
                return go;
            },
            .prewarm = std::string_view(name) == KeyIconsPool ? 3 : iconsPrewarm,
            .parent = &_constantScreen->transform(),
        });
    }
}

// 1234 coins give 1 + 9 = 10 icons at scale 1.2 (four digits, one past three); 25 gems give 2 + 9
// = 11 icons at 1.2 (two digits). Coins grow from the fourth digit on, gems from the first, keys
// not at all.
CurrencyAnimator::Burst CurrencyAnimator::BurstFor(double amount, CurrencyType currencyType) {
    const int digits = TruncatedLength(amount);
    Burst burst;
    burst.icons = FirstDigit(amount) + 9;
    switch (currencyType) {
        case CurrencyType::Soft:
            burst.scale = digits <= 3 ? 1.0f : 1.0f + 0.2f * static_cast<float>(digits - 3);
            break;
        case CurrencyType::Hard:
            burst.scale = 1.0f + 0.1f * static_cast<float>(digits);
            break;
        case CurrencyType::IAP:
            burst.scale = 1.0f;
            break;
    }
    return burst;
}

void CurrencyAnimator::AnimateCollected(Vec3 startTarget, double amount, CurrencyType currencyType) {
    if (!Ready()) return;
    // An amount of zero or less has first digit 0 and still launches nine icons.
    const Burst burst = BurstFor(amount, currencyType);
    for (int i = 0; i < burst.icons; ++i) Fly(startTarget, currencyType, burst.scale);
}

void CurrencyAnimator::AnimateCollected(Vec3 startTarget, int count, CurrencyType currencyType) {
    if (!Ready()) return;
    // A count of zero or less launches nothing.
    const int icons = count < MaxIcons ? count : MaxIcons;
    for (int i = 0; i < icons; ++i) Fly(startTarget, currencyType, 1.0f);
}

// Draws points in the cube until one falls inside the sphere, about two tries on average. (0.9,
// 0.3, 0.5) has squared length 1.15 and is redrawn; (0.6, 0.3, 0.5) has 0.70 and gives {0.6, 0.3}.
// Dropping z gathers the points towards the middle more than an even disc would.
Vec2 CurrencyAnimator::RandomScatterOffset() {
    // A point inside the unit sphere, seen from the front.
    for (;;) {
        const float x = random().Range(-1.0f, 1.0f), y = random().Range(-1.0f, 1.0f),
                    z = random().Range(-1.0f, 1.0f);
        if (x * x + y * y + z * z <= 1.0f) return {x, y};
    }
}

GameObject* CurrencyAnimator::EndTarget(CurrencyType currencyType) const {
    switch (currencyType) {
        case CurrencyType::Soft:
            return _coinEndTarget.get();
        case CurrencyType::Hard:
            return _gemEndTarget.get();
        case CurrencyType::IAP:
            return _keyEndTarget.get();
    }
    return nullptr;
}

void CurrencyAnimator::Fly(Vec3 startTarget, CurrencyType currencyType, float scale) {
    const char* poolName = PoolFor(currencyType);
    if (!poolName) return;
    const Vec2 offset = RandomScatterOffset();
    GameObject* icon = _pool->Spawn(poolName, startTarget);
    if (!icon) return;
    icon->transform().SetParent(&_constantScreen->transform(), false);
    icon->transform().SetAsLastSibling();  // over the counters it flies into
    // Set on each launch because a reused icon was shrunk towards zero by its last flight.
    icon->transform().localScale = {scale, scale, scale};
    auto* rt = icon->GetComponent<RectTransform>();
    // A pool registered elsewhere under this name may build icons without a RectTransform.
    if (!rt) rt = &icon->AddComponent<RectTransform>();
    const Vec2 start{startTarget.x, startTarget.y};
    // Placed after the reparenting, since the anchored position depends on the parent's layout.
    rt->SetScreenPosition(start);

    // The radius is in canvas units and the start in pixels. At radius 150 and a scale factor of
    // 2, an offset of {0.6, 0.3} moves the icon by 180 and 90 pixels.
    const float pixelsPerUnit = _constantScreen->canvas ? _constantScreen->canvas->scaleFactor() : 1.0f;
    const Vec2 scatter = start + offset * (_circleRadius * pixelsPerUnit);
    // With the default duration this is 0.65 to 0.85 s, random per icon so that a burst does not
    // move in step.
    const float scatterTime = halfDuration() + random().Range(0.15f, 0.35f);

    Ref<CurrencyAnimator> self = this;
    Ref<GameObject> iconRef = icon;
    Ref<RectTransform> rect = rt;
    ObjectPool* pool = _pool;
    TweenManager* tweens = _tweens;
    MoveTo(*tweens, *rt, scatter, scatterTime).OnComplete([self, iconRef, rect, pool, tweens, currencyType] {
        if (!iconRef || !rect) return;
        if (!self) {
            pool->Despawn(*iconRef);
            return;
        }
        CurrencyAnimator& me = *self;
        const float wait = currencyType == CurrencyType::Soft ? me.random().Range(0.15f, 0.55f)
                                                              : me.random().Range(0.15f, 0.35f);
        GameObject* target = me.EndTarget(currencyType);
        RectTransform* targetRect = target ? target->GetComponent<RectTransform>() : nullptr;
        // Read after the scatter, so the flight aims at where the counter is by then. Without a
        // target the icon lands where it stands and Land still runs.
        const Vec2 landing = targetRect ? targetRect->screenPosition() : rect->screenPosition();
        // Shrinks through the second half of the flight and vanishes as it lands.
        TweenHandle shrink =
            tweens->Scale(*iconRef, Vec3::Zero(), me.halfDuration()).SetDelay(wait + me.halfDuration());
        // Flight and shrink end together: with a wait of 0.2 s and a duration of 1 s, the flight
        // runs from 0.2 to 1.2 s and the shrink from 0.7 to 1.2 s.
        MoveTo(*tweens, *rect, landing, me._animationDuration)
            .SetDelay(wait)
            .OnComplete([self, iconRef, pool, shrink, currencyType] {
                // Stopped before the icon returns to the pool, or a leftover shrink could rescale
                // it in its next flight.
                shrink.Kill(false);
                if (!iconRef) return;
                if (self)
                    self->Land(*iconRef, currencyType);
                else
                    pool->Despawn(*iconRef);
            });
    });
}

// Runs once per icon, so a burst of twelve triggers twelve effects. The tick and the sound do not
// depend on the bar still existing.
void CurrencyAnimator::Land(GameObject& icon, CurrencyType currencyType) {
    if (ConstantScreen* bar = _constantScreen.get()) {
        switch (currencyType) {
            case CurrencyType::Soft:
                bar->PlayCoinCollectEffect();
                break;
            case CurrencyType::Hard:
                bar->PlayGemCollectEffect();
                break;
            case CurrencyType::IAP:
                bar->PlayKeyCollectEffect();
                break;
        }
    }
    VibrationService::AddInCounter();
    if (_audioSourceManager) _audioSourceManager->LandInCounterSound();
    // Last, because the icon belongs to the pool again from here on.
    _pool->Despawn(icon);
}

}  // namespace zb
