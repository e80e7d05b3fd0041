#include "src/ui/screens/levelend/SkinProgressItem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/math/Vec3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/ui/screens/levelend/SkinProgression.h"

namespace zb {
namespace {

constexpr float kFull = 100;
constexpr float kSettleSeconds = 0.4f;

}  // namespace

bool SkinProgressItem::IsFull(float percent) {
    return std::fabs(percent - kFull) <= FullTolerance;
}

void SkinProgressItem::OnEnable() {
    if (_shownOnce) return;
    _shownOnce = true;
    if (SkinProgression) ShowProgress(SkinProgression->CurrentPercentValue());
}

void SkinProgressItem::ShowProgress(float percent) {
    if (_fill) _fill->fillAmount = std::clamp(percent / kFull, 0.0f, 1.0f);
    if (SkinProgression)
        if (Text* text = SkinProgression->Percents())
            text->text = std::to_string(static_cast<int>(std::lround(percent))) + "%";
}

void SkinProgressItem::Fill() {
    StartRoutine(FillRoutine());
}

Routine SkinProgressItem::FillRoutine() {
    zb::SkinProgression* progression = SkinProgression.get();
    if (!progression) co_return;
    float progress = progression->CurrentPercentValue();
    if (progress >= kFull) {
        // Left full by an earlier run (or by a step that overshot): offer the skin now rather than
        // leave the screen without a way on.
        progress = kFull;
        progression->SetCurrentPercentValue(progress);
        ShowProgress(progress);
    } else {
        const float start = progress;
        const float target = std::min(start + static_cast<float>(_fillingStep), kFull);
        const float duration = std::max(_fillingDuration, 0.0001f);
        for (float t = 0; t <= duration; t += time().deltaTime) {
            progress = std::round(start + t / duration * (target - start));
            progression->SetCurrentPercentValue(progress);
            ShowProgress(progress);
            co_await NextFrame();
            if (!SkinProgression) co_return;
        }
        progress = target;
        progression->SetCurrentPercentValue(progress);
        ShowProgress(progress);
    }
    co_await Wait(kSettleSeconds);
    if (!SkinProgression) co_return;
    const bool full = IsFull(progress);
    if (full) PlayCompleteAnimation();
    SkinProgression->CheckPercentsAndActivateUI();
    if (full && SkinProgression) SkinProgression->SetCurrentPercentValue(0);
}

void SkinProgressItem::PlayCompleteAnimation() {
    auto* tweens = world().services().TryResolve<TweenManager>();
    GameObject* picture = _picture.get();
    if (!tweens || !picture) return;
    _completeAnimation.Kill(true);
    _completeAnimation = tweens->PunchScale(*picture, {0.25f, 0.25f, 0}, 0.6f, 6);
}

void SkinProgressItem::Reset() {
    if (SkinProgression) SkinProgression->SetCurrentPercentValue(0);
    ShowProgress(0);
}

}  // namespace zb
