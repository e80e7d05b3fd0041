#pragma once
// Replaces the global allocator of the test executable that includes it (from exactly one file,
// as its first include) and counts allocations, so steady-state tests can check that a loop
// never touches the heap.
//
// GCC inlines this malloc/free pair into library code at -O2 and then reports them as
// mismatched; they match.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <atomic>
#include <cstdlib>
#include <new>

namespace zb::testing {
inline std::atomic<long> g_allocations{0};
/// Global allocations made so far by the whole process.
inline long AllocationCount() {
    return g_allocations.load(std::memory_order_relaxed);
}
}  // namespace zb::testing

void* operator new(std::size_t n) {
    zb::testing::g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    return operator new(n);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
