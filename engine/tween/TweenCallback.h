#pragma once
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace zb {

/// A tween's callback: any `void()` callable, kept inside the tween's record when it fits
/// (`kInline` bytes, enough for the handles and pointers a game callback captures), so setting
/// one in play allocates nothing. Larger ones live on the heap. Move-only; empty when made from
/// nothing, nullptr or an empty function object.
class TweenCallback {
public:
    static constexpr std::size_t kInline = 96;

    TweenCallback() = default;
    TweenCallback(std::nullptr_t) {}  // NOLINT
    template <class F, class D = std::decay_t<F>>
    requires(!std::is_same_v<D, TweenCallback> && std::is_invocable_r_v<void, D&>)
        TweenCallback(F&& f) {  // NOLINT
        if constexpr (requires { static_cast<bool>(f); })
            if (!static_cast<bool>(f)) return;
        if constexpr (sizeof(D) <= kInline && alignof(D) <= alignof(std::max_align_t) &&
                      std::is_nothrow_move_constructible_v<D>) {
            ::new (static_cast<void*>(_storage)) D(std::forward<F>(f));
            _ops = &kInlineOps<D>;
        } else {
            *reinterpret_cast<D**>(_storage) = new D(std::forward<F>(f));
            _ops = &kHeapOps<D>;
        }
    }
    TweenCallback(TweenCallback&& o) noexcept { MoveFrom(o); }
    TweenCallback& operator=(TweenCallback&& o) noexcept {
        if (this != &o) {
            Reset();
            MoveFrom(o);
        }
        return *this;
    }
    TweenCallback& operator=(std::nullptr_t) noexcept {
        Reset();
        return *this;
    }
    TweenCallback(const TweenCallback&) = delete;
    TweenCallback& operator=(const TweenCallback&) = delete;
    ~TweenCallback() { Reset(); }

    explicit operator bool() const { return _ops != nullptr; }
    void operator()() { _ops->call(_storage); }

private:
    struct Ops {
        void (*call)(void* storage);
        void (*move)(void* to, void* from) noexcept;  // constructs at `to`, destroys `from`
        void (*destroy)(void* storage) noexcept;
    };
    template <class D>
    static constexpr Ops kInlineOps{[](void* s) { (*static_cast<D*>(s))(); },
                                    [](void* to, void* from) noexcept {
                                        ::new (to) D(std::move(*static_cast<D*>(from)));
                                        static_cast<D*>(from)->~D();
                                    },
                                    [](void* s) noexcept { static_cast<D*>(s)->~D(); }};
    template <class D>
    static constexpr Ops kHeapOps{
        [](void* s) { (**static_cast<D**>(s))(); },
        [](void* to, void* from) noexcept { *static_cast<D**>(to) = *static_cast<D**>(from); },
        [](void* s) noexcept { delete *static_cast<D**>(s); }};

    void MoveFrom(TweenCallback& o) noexcept {
        if (!o._ops) return;
        o._ops->move(_storage, o._storage);
        _ops = std::exchange(o._ops, nullptr);
    }
    void Reset() noexcept {
        if (_ops) std::exchange(_ops, nullptr)->destroy(_storage);
    }

    alignas(std::max_align_t) unsigned char _storage[kInline];
    const Ops* _ops = nullptr;
};

}  // namespace zb
