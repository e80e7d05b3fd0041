#pragma once
#include "engine/routine/Routine.h"
#include "engine/tween/TweenHandle.h"

namespace zb {

/// Routine awaiter: resumes at the first routine step after the tween completed or was killed
/// (routines run before tweens, so a tween that ends in frame N resumes its waiter in frame N+1).
/// A stale handle resumes on the next frame. The check holds only the handle, so it fits the
/// function's own small buffer: waiting for a tween allocates nothing.
inline detail::WaitAwaiter WaitFor(TweenHandle tween) {
    return WaitUntil([tween] { return !tween.IsActive() || tween.IsComplete(); });
}

}  // namespace zb
