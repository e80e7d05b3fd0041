#pragma once
#include <cstddef>
#include <iterator>
#include <vector>

namespace zb {

/// The last `capacity` records of something, oldest first. Its slots are made once and then
/// overwritten in turn, so recording in steady play allocates nothing (a string field keeps its
/// room from one use of its slot to the next).
template <class T>
class BoundedHistory {
public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        const_iterator(const BoundedHistory* h, std::size_t i) : _h(h), _i(i) {}
        reference operator*() const { return (*_h)[_i]; }
        pointer operator->() const { return &(*_h)[_i]; }
        const_iterator& operator++() {
            ++_i;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator old = *this;
            ++_i;
            return old;
        }
        bool operator==(const const_iterator& o) const { return _i == o._i; }

    private:
        const BoundedHistory* _h;
        std::size_t _i;
    };

    explicit BoundedHistory(std::size_t capacity) : _slots(capacity) {}

    /// The slot of a new record, to be filled in: a fresh one while there is room, else the
    /// oldest record's. Nothing is kept when the capacity is 0.
    T* Push() {
        if (_slots.empty()) return nullptr;
        T& slot = _slots[(_first + _count) % _slots.size()];
        if (_count < _slots.size())
            ++_count;
        else
            _first = (_first + 1) % _slots.size();
        return &slot;
    }
    /// Every slot, used or not (to give string fields their room up front).
    template <class F>
    void ForEachSlot(F&& f) {
        for (T& slot : _slots) f(slot);
    }
    void clear() {
        _first = 0;
        _count = 0;
    }

    std::size_t size() const { return _count; }
    bool empty() const { return _count == 0; }
    const T& operator[](std::size_t i) const { return _slots[(_first + i) % _slots.size()]; }
    const T& front() const { return (*this)[0]; }
    const T& back() const { return (*this)[_count - 1]; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, _count}; }

private:
    std::vector<T> _slots;
    std::size_t _first = 0, _count = 0;
};

}  // namespace zb
