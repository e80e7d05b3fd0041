/*
 * Serves Bullet's memory from free lists, one per size class, refilled with chunks of about 64
 * KiB; requests above 4 KiB go straight to malloc. A header before each block stores its class,
 * which tells Free where the block belongs. The lists are shared under a mutex, and chunks are not
 * given back to the system. The hooks must be installed before Bullet allocates, since Free
 * expects this header on every non-null pointer.
 */
#include "engine/physics/detail/BulletAllocator.h"

#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <mutex>

namespace zb::detail {
namespace {

constexpr size_t kHeader = 16;  // keeps the user block 16-byte aligned
constexpr int kClasses = 9;     // 16 B .. 4 KiB
constexpr size_t kChunk = 64 * 1024;
constexpr uint32_t kLarge = 0xFFFFFFFFu;

// The link is stored in the free block's own user bytes, so it is overwritten once the block is
// handed out.
struct FreeBlock {
    FreeBlock* next;
};

std::mutex g_mutex;
FreeBlock* g_free[kClasses] = {};
std::atomic<uint64_t> g_heap{0};

size_t ClassSize(int c) {
    return size_t{16} << c;
}

int ClassOf(size_t size) {
    // The first class that fits wins: 100 bytes goes to class 3, which holds 128. Above 4096 the
    // result is -1.
    for (int c = 0; c < kClasses; ++c)
        if (size <= ClassSize(c)) return c;
    return -1;
}

void* Alloc(size_t size) {
    int c = ClassOf(size);
    if (c < 0) {
        g_heap.fetch_add(1, std::memory_order_relaxed);
        auto* raw = static_cast<unsigned char*>(std::malloc(size + kHeader));
        if (!raw) return nullptr;
        *reinterpret_cast<uint32_t*>(raw) = kLarge;
        return raw + kHeader;
    }
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_free[c]) {
        // Carve a fresh chunk into blocks of this class.
        const size_t block = ClassSize(c) + kHeader;
        // The header counts towards the block: class 0 takes 32 bytes and yields 2048 blocks,
        // class 8 takes 4112 and yields 15.
        const size_t count = kChunk / block > 0 ? kChunk / block : 1;
        g_heap.fetch_add(1, std::memory_order_relaxed);
        auto* chunk = static_cast<unsigned char*>(std::malloc(block * count));
        if (!chunk) return nullptr;
        for (size_t i = 0; i < count; ++i) {
            unsigned char* b = chunk + i * block;
            *reinterpret_cast<uint32_t*>(b) = static_cast<uint32_t>(c);
            // The link goes behind the header, so the class number is written once and survives
            // every reuse.
            auto* f = reinterpret_cast<FreeBlock*>(b + kHeader);
            f->next = g_free[c];
            g_free[c] = f;
        }
    }
    FreeBlock* f = g_free[c];
    g_free[c] = f->next;
    return f;
}

void Free(void* p) {
    if (!p) return;
    auto* raw = static_cast<unsigned char*>(p) - kHeader;
    uint32_t c = *reinterpret_cast<uint32_t*>(raw);
    if (c == kLarge) {
        std::free(raw);
        return;
    }
    std::lock_guard<std::mutex> lock(g_mutex);
    auto* f = static_cast<FreeBlock*>(p);
    f->next = g_free[c];
    g_free[c] = f;
}

}  // namespace

void InstallBulletAllocator() {
    // A function-local static is initialised once even when threads race, so repeated calls are
    // harmless.
    static const bool installed = [] {
        btAlignedAllocSetCustom(Alloc, Free);
        return true;
    }();
    (void)installed;
}

uint64_t BulletHeapAllocations() {
    return g_heap.load(std::memory_order_relaxed);
}

}  // namespace zb::detail
