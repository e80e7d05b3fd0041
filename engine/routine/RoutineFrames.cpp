#include "engine/routine/RoutineFrames.h"

#include <new>
#include <vector>

namespace zb {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kStep = 64;       // bytes between size classes
constexpr std::size_t kClasses = 32;    // frames up to 2 KiB are kept; larger ones are rare
constexpr std::size_t kKeptPerClass = 256;

struct FreeLists {
    std::vector<void*> lists[kClasses];
    ~FreeLists() {
        for (auto& l : lists)
            for (void* p : l) ::operator delete(p);
    }
};

FreeLists& Lists() {
    thread_local FreeLists lists;
    return lists;
}

std::size_t ClassOf(std::size_t size) { return (size + kStep - 1) / kStep - 1; }

}  // namespace

void* RoutineFrames::Allocate(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (!kPooled || c >= kClasses) return ::operator new(size);
    std::vector<void*>& list = Lists().lists[c];
    if (list.empty()) return ::operator new((c + 1) * kStep);
    void* p = list.back();
    list.pop_back();
    return p;
}

void RoutineFrames::Free(void* frame, std::size_t size) noexcept {
    const std::size_t c = ClassOf(size);
    if (!kPooled || c >= kClasses) return ::operator delete(frame);
    std::vector<void*>& list = Lists().lists[c];
    if (list.size() >= kKeptPerClass) return ::operator delete(frame);
    if (list.capacity() == 0) list.reserve(kKeptPerClass);  // kept at its size: freeing never allocates
    list.push_back(frame);
}

}  // namespace zb
