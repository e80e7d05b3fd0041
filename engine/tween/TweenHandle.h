#pragma once
#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenCallback.h"

namespace zb {

class Object;
class TweenManager;

/// A weak handle to a tween or sequence of a TweenManager (index + generation). Copy it freely.
/// Once the tween completes or is killed (or its manager is gone) the handle is stale: it reads
/// inactive and every call on it does nothing. Setters return the handle so calls chain:
///     tweens.Move(go, to, 0.3f).SetEase(Ease::OutBack).OnComplete([&] { ... });
/// Configure a tween before adding it to a sequence; a nested tween is driven by its sequence.
class TweenHandle {
public:
    TweenHandle() = default;

    /// True while the tween exists: playing, paused, waiting for its delay, or held at its end
    /// with SetAutoKill(false). False after it completed, was killed or its target was destroyed.
    bool IsActive() const;
    /// Active and advancing (not paused, not held complete).
    bool IsPlaying() const;
    /// Reached its end (only observable with SetAutoKill(false); otherwise it is gone).
    bool IsComplete() const;
    /// Length in seconds: one cycle, or all loops and the delay (-1 for infinite loops).
    float Duration(bool includeLoopsAndDelay = true) const;

    /// Stops the tween. With `complete` it first jumps to its end and fires OnComplete.
    void Kill(bool complete = false) const;
    void Pause() const;
    void Play() const;
    /// Jumps to the end (of the current cycle for infinite loops), fires OnComplete, then dies
    /// unless SetAutoKill(false).
    void Complete() const;
    /// Back to the start values and paused; its delay will run again.
    void Rewind() const;
    /// Rewind, then play.
    void Restart() const;

    TweenHandle SetEase(Ease ease) const;
    /// Seconds to wait before starting (start values are read when the delay ends).
    TweenHandle SetDelay(float seconds) const;
    /// `count` cycles in all; -1 loops forever.
    TweenHandle SetLoops(int count, LoopType type = LoopType::Restart) const;
    /// true: advance on unscaled (real) time, so slow motion and pause do not affect it.
    TweenHandle SetUpdate(bool unscaled) const;
    /// The end value is an offset from the start value.
    TweenHandle SetRelative(bool relative = true) const;
    /// false: keep the tween at its end when complete, for Rewind/Restart later (kill it yourself).
    TweenHandle SetAutoKill(bool autoKill) const;
    /// Also kill the tween (silently) when `link` is destroyed; use it for the object callbacks touch.
    TweenHandle SetLink(Object& link) const;
    /// Fires once, when the delay has passed and the tween starts.
    TweenHandle OnStart(TweenCallback callback) const;
    /// Fires every time the tween writes its value.
    TweenHandle OnUpdate(TweenCallback callback) const;
    /// Fires once when the tween reaches its end (or is killed with complete = true).
    TweenHandle OnComplete(TweenCallback callback) const;

    // --- sequences (this handle is a sequence; children must not have started yet) ---
    /// Adds `tween` at the end of the sequence.
    TweenHandle Append(TweenHandle tween) const;
    /// Adds `tween` at the start time of the previously added tween.
    TweenHandle Join(TweenHandle tween) const;
    /// Adds `tween` at `atTime` seconds into the sequence.
    TweenHandle Insert(float atTime, TweenHandle tween) const;
    TweenHandle AppendInterval(float seconds) const;
    /// Shifts everything in the sequence later by `seconds`.
    TweenHandle PrependInterval(float seconds) const;
    /// Calls `callback` when playback passes the current end of the sequence (forward passes only).
    TweenHandle AppendCallback(TweenCallback callback) const;
    TweenHandle InsertCallback(float atTime, TweenCallback callback) const;

    constexpr bool operator==(const TweenHandle&) const = default;

private:
    friend class TweenManager;
    TweenManager* manager() const;

    uint32_t _index = 0;
    uint32_t _generation = 0;
    uint32_t _manager = 0;  // registry slot of the owning manager
    uint32_t _managerGeneration = 0;
};

}  // namespace zb
