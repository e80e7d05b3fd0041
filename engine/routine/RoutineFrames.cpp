#include "engine/routine/RoutineFrames.h"

#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <new>
#include <vector>

namespace zb {

namespace {

constexpr std::size_t kStep = 64;     // bytes between size classes
constexpr std::size_t kClasses = 32;  // frames up to 2 KiB are kept; larger ones are rare
constexpr std::size_t kKeptPerClass = 256;
constexpr std::size_t kMadeUpFront = 4096;  // bytes of frames per size class

struct FreeLists {
    std::vector<void*> lists[kClasses];
    // A few KiB of frames of every size made up front (a frame at least): the first routines of
    // a size started in steady play (a one-off timer, the flashes of a hit on many limbs at once)
    // then allocate nothing either.
    FreeLists() {
        for (std::size_t c = 0; c < kClasses; ++c) {
            const std::size_t size = (c + 1) * kStep;
            lists[c].reserve(kKeptPerClass);
            for (std::size_t n = std::max<std::size_t>(1, kMadeUpFront / size); n > 0; --n) {
                void* p = ::operator new(size);
                ASAN_POISON_MEMORY_REGION(p, size);
                lists[c].push_back(p);
            }
        }
    }
    ~FreeLists() {
        for (std::size_t c = 0; c < kClasses; ++c)
            for (void* p : lists[c]) {
                ASAN_UNPOISON_MEMORY_REGION(p, (c + 1) * kStep);
                ::operator delete(p);
            }
    }
};

FreeLists& Lists() {
    thread_local FreeLists lists;
    return lists;
}

std::size_t ClassOf(std::size_t size) {
    return (size + kStep - 1) / kStep - 1;
}

}  // namespace

void* RoutineFrames::Allocate(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (c >= kClasses) return ::operator new(size);
    std::vector<void*>& list = Lists().lists[c];
    if (list.empty()) return ::operator new((c + 1) * kStep);
    void* p = list.back();
    list.pop_back();
    ASAN_UNPOISON_MEMORY_REGION(p, (c + 1) * kStep);
    return p;
}

void RoutineFrames::Free(void* frame, std::size_t size) noexcept {
    const std::size_t c = ClassOf(size);
    if (c >= kClasses) return ::operator delete(frame);
    std::vector<void*>& list = Lists().lists[c];
    if (list.size() >= kKeptPerClass) return ::operator delete(frame);
    list.push_back(frame);
    ASAN_POISON_MEMORY_REGION(frame, (c + 1) * kStep);  // a kept frame read after its routine ended is caught
}

}  // namespace zb
