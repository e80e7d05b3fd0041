#pragma once
#include <cstddef>

namespace zb {

/// Where routine coroutine frames live: blocks of a few sizes kept for reuse once freed, so a
/// routine started in steady play (a hit's cool-down, a hip lift) allocates nothing once one of
/// its size has run before. Main thread only, like the routines. Kept frames are poisoned for
/// AddressSanitizer, so a use after the end of a routine is still caught.
class RoutineFrames {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* frame, std::size_t size) noexcept;
};

}  // namespace zb
