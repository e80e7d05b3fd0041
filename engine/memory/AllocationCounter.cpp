/*
 * Replaces the global operator new and delete so that each request first bumps a per-thread
 * counter, then takes its memory from malloc or aligned_alloc. The new operators meet in Allocate,
 * and the deletes hand the block to free, which accepts pointers from both sources. The counter
 * and the tracing switch are thread-local, so a thread counts and traces just its own requests.
 */
#include "engine/memory/AllocationCounter.h"

#include <execinfo.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <new>

namespace zb {
namespace {

thread_local uint64_t t_count = 0;
thread_local bool t_tracing = false;
thread_local bool t_inTrace = false;

void* Allocate(std::size_t size, std::size_t align) {
    ++t_count;
    // Taking a backtrace may itself allocate. If that request came back here it would recurse, so
    // while t_inTrace is set it is counted but not traced.
    if (t_tracing && !t_inTrace) {
        t_inTrace = true;
        void* frames[24];
        const int n = backtrace(frames, 24);
        static const char kMark[] = "--- allocation\n";
        (void)!write(STDERR_FILENO, kMark, sizeof kMark - 1);
        backtrace_symbols_fd(frames, n, STDERR_FILENO);
        t_inTrace = false;
    }
    // malloc(0) may return null, which would pass for a failure below.
    if (size == 0) size = 1;
    // aligned_alloc wants a multiple of the alignment: 100 bytes at 64 become (100 + 63) / 64 * 64
    // = 128. Plain requests pass 0 and use malloc.
    void* p = align > alignof(std::max_align_t)
                  ? std::aligned_alloc(align, (size + align - 1) / align * align)
                  : std::malloc(size);
    if (!p) throw std::bad_alloc();
    return p;
}

}  // namespace

uint64_t AllocationCounter::count() {
    return t_count;
}
void AllocationCounter::SetTracing(bool on) {
    t_tracing = on;
}

}  // namespace zb

// The replacements every new and delete of the binary goes through.
void* operator new(std::size_t size) {
    return zb::Allocate(size, 0);
}
void* operator new[](std::size_t size) {
    return zb::Allocate(size, 0);
}
void* operator new(std::size_t size, std::align_val_t a) {
    return zb::Allocate(size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a) {
    return zb::Allocate(size, static_cast<std::size_t>(a));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return zb::Allocate(size, 0);
    } catch (...) {
        // An exception leaving a noexcept function would end the program, so failure becomes null.
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return zb::Allocate(size, 0);
    } catch (...) {
        return nullptr;
    }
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
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
