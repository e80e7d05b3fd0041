#pragma once
#include <array>
#include <atomic>
#include <cstddef>

namespace zb {

/// A fixed-capacity single-producer single-consumer queue, lock-free: one thread pushes (the main
/// thread), one pops (the audio thread). Push fails when full instead of blocking.
template <class T, size_t Capacity>
class SpscQueue {
    static_assert((Capacity & (Capacity - 1)) == 0, "capacity must be a power of two");

public:
    bool Push(const T& item) {
        size_t head = _head.load(std::memory_order_relaxed);
        size_t tail = _tail.load(std::memory_order_acquire);
        if (head - tail >= Capacity) return false;
        _items[head & (Capacity - 1)] = item;
        _head.store(head + 1, std::memory_order_release);
        return true;
    }
    bool Pop(T& out) {
        size_t tail = _tail.load(std::memory_order_relaxed);
        size_t head = _head.load(std::memory_order_acquire);
        if (tail == head) return false;
        out = _items[tail & (Capacity - 1)];
        _tail.store(tail + 1, std::memory_order_release);
        return true;
    }
    size_t size() const {
        return _head.load(std::memory_order_acquire) - _tail.load(std::memory_order_acquire);
    }

private:
    std::array<T, Capacity> _items{};
    alignas(64) std::atomic<size_t> _head{0};
    alignas(64) std::atomic<size_t> _tail{0};
};

}  // namespace zb
