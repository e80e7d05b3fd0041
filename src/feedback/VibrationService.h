#pragma once
#include <functional>
#include <string_view>

#include "engine/haptics/HapticKind.h"
#include "engine/routine/Routine.h"

namespace zb {

class Haptics;
struct Time;

/// One haptic pulse per game moment, through the haptics service (whose global switch, set from
/// the vibration setting, decides whether anything is felt; this service does not check it).
/// Class-level operations, like the bus: Install() points them at the world's haptics and clock,
/// Reset() detaches them (between tests). Before Install every operation does nothing.
/// The two routines are started by their callers on RoutineRunner::instance so they outlive them.
class VibrationService {
public:
    static constexpr float GoldEnemyFinishDelay = 3.32f;  ///< scaled seconds
    /// Scaled seconds between the light clacks of a zipline ride: a rhythm the hand reads as
    /// rolling along the rope, where a pulse every frame would be one continuous buzz.
    static constexpr float RidePulseInterval = 0.25f;

    static void Install(Haptics& haptics, const Time& time);
    static void Reset();

    /// Called for every pulse requested: the operation, the kind, and whether it was felt
    /// (false while haptics are switched off). Empty to remove.
    using CallObserver = std::function<void(std::string_view operation, HapticKind kind, bool delivered)>;
    static void SetCallObserver(CallObserver observer);

    static void ButtonClick();
    static void BuySkin();
    static void EndGameClick();
    static void AddInCounter();
    static void CollectSomething();
    static void BoxDestroy();
    static void EnemyDead();
    static void OpenChestScreen();
    static void LevelComplete();
    static void LevelFail();
    static void ApplyDamage();
    static void SlowMoEffect();
    static void KeepMedKit();
    /// A light impact every RidePulseInterval (from the start) while the scaled time summed
    /// since the start is below `time`.
    static Routine SlidingOnZipline(float time);
    /// One success pulse 3.32 s (scaled) after the start.
    static Routine KillGoldEnemy();
    /// A pulse of any kind (buttons whose kind is scene data).
    static void Pulse(HapticKind kind);

private:
    static void Fire(std::string_view operation, HapticKind kind);
};

}  // namespace zb
