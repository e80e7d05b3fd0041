/*
 * Turns game moments into haptic pulses. The named operations pass their name and a fixed kind to
 * Fire, which plays the pulse and reports it to the observer. The two routines spread the same
 * call over time. Everything shares one static binding, set by Install and cleared by Reset.
 */
#include "src/feedback/VibrationService.h"

#include "engine/haptics/Haptics.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace zb {

namespace {
// Holds plain pointers and owns neither object: the haptics and the clock must outlive their use
// here, or Reset must run first.
struct Binding {
    Haptics* haptics = nullptr;
    const Time* time = nullptr;
    VibrationService::CallObserver observer;
};
Binding& State() {
    static Binding b;
    return b;
}
}  // namespace

void VibrationService::Install(Haptics& haptics, const Time& time) {
    State().haptics = &haptics;
    State().time = &time;
}

void VibrationService::Reset() {
    State().haptics = nullptr;
    State().time = nullptr;
    State().observer = {};
}

void VibrationService::SetCallObserver(CallObserver observer) {
    State().observer = std::move(observer);
}

// Without haptics nothing plays, but the observer is still called, with delivered false.
void VibrationService::Fire(std::string_view operation, HapticKind kind) {
    Binding& b = State();
    bool delivered = b.haptics && b.haptics->Play(kind);
    if (b.observer) b.observer(operation, kind, delivered);
}

void VibrationService::ButtonClick() {
    Log::Debug("Button click vibration");
    Fire("ButtonClick", HapticKind::Selection);
}
void VibrationService::BuySkin() {
    Fire("BuySkin", HapticKind::Success);
}
void VibrationService::EndGameClick() {
    Fire("EndGameClick", HapticKind::LightImpact);
}
void VibrationService::AddInCounter() {
    Fire("AddInCounter", HapticKind::Selection);
}
void VibrationService::CollectSomething() {
    Fire("CollectSomething", HapticKind::Selection);
}
void VibrationService::BoxDestroy() {
    Fire("BoxDestroy", HapticKind::SoftImpact);
}
void VibrationService::EnemyDead() {
    Fire("EnemyDead", HapticKind::SoftImpact);
}
void VibrationService::OpenChestScreen() {
    Fire("OpenChestScreen", HapticKind::Success);
}
void VibrationService::LevelComplete() {
    Fire("LevelComplete", HapticKind::Success);
}
void VibrationService::LevelFail() {
    Fire("LevelFail", HapticKind::Failure);
}
void VibrationService::ApplyDamage() {
    Fire("ApplyDamage", HapticKind::HeavyImpact);
}
void VibrationService::SlowMoEffect() {
    Fire("SlowMoEffect", HapticKind::Success);
}
void VibrationService::KeepMedKit() {
    Fire("KeepMedKit", HapticKind::HeavyImpact);
}
void VibrationService::Pulse(HapticKind kind) {
    Fire("Pulse", kind);
}

// Starting sincePulse at a full interval makes the first pulse fire at once. With time 0.6 and
// frames of 0.125 s, pulses fall at totals 0, 0.25 and 0.5, and the loop ends at 0.625. A time of
// 0 or less gives none.
Routine VibrationService::SlidingOnZipline(float time) {
    float total = 0, sincePulse = RidePulseInterval;
    while (total < time) {
        // Read again each frame, since Reset may clear the clock while the routine is suspended.
        const Time* clock = State().time;
        if (sincePulse >= RidePulseInterval) {
            // Subtracting keeps the overshoot: a pulse due at 0.25 but reached at 0.30 carries
            // 0.05 into the next interval, so the rhythm does not drift.
            sincePulse -= RidePulseInterval;
            Fire("SlidingOnZipline", HapticKind::LightImpact);
        }
        // Without a clock the sums would never grow: stop instead of pulsing for ever.
        if (!clock) co_return;
        total += clock->deltaTime;
        sincePulse += clock->deltaTime;
        co_await NextFrame();
    }
}

Routine VibrationService::KillGoldEnemy() {
    co_await Wait(GoldEnemyFinishDelay);
    Fire("KillGoldEnemy", HapticKind::Success);
}

}  // namespace zb
