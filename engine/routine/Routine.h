#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/routine/RoutineFrames.h"

namespace zb {

class RoutineScheduler;

/// Identifies a started routine; a stale handle (routine ended) is ignored by StopRoutine.
struct RoutineHandle {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool valid() const { return generation != 0; }
    constexpr bool operator==(const RoutineHandle&) const = default;
};

/// A C++20 coroutine run by the RoutineScheduler. Write `Routine Foo() { co_await Wait(0.3f); }`.
/// It is lazy: it starts when handed to Component::StartRoutine (or awaited by another routine,
/// which then resumes when it ends).
class Routine {
public:
    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        RoutineHandle entry;
        std::coroutine_handle<> continuation;  // the routine awaiting this one, if any

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        static void* operator new(std::size_t size) { return RoutineFrames::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            RoutineFrames::Free(frame, size);
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _h(h) {}
    Routine(Routine&& o) noexcept : _h(std::exchange(o._h, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (_h) _h.destroy();
            _h = std::exchange(o._h, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (_h) _h.destroy();
    }

    Handle release() { return std::exchange(_h, {}); }
    bool valid() const { return static_cast<bool>(_h); }

    // Awaiting a routine runs it as a nested step of the caller.
    bool await_ready() const noexcept { return !_h || _h.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    Handle _h;
};

/// What a suspended routine waits for; the scheduler checks it once per frame.
struct RoutineWait {
    enum class Kind { NextFrame, Scaled, Realtime, Until };
    Kind kind = Kind::NextFrame;
    double until = 0;
    std::function<bool()> predicate;
};

namespace detail {
struct WaitAwaiter {
    RoutineWait wait;
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// GCC 12 copies a lambda temporary of a co_await expression bit for bit and destroys both copies,
// so whatever such a lambda captures by value is released twice. A predicate handed over as a
// temporary must therefore own nothing (capture by reference, or nothing); owned state goes in
// the first argument of the two-argument WaitUntil, which the wait keeps.
template <class F>
concept BorrowingPredicate =
    std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>;
}  // namespace detail

/// Resumes after `seconds` of scaled game time (slowed by timeScale).
inline detail::WaitAwaiter Wait(float seconds) {
    return {{RoutineWait::Kind::Scaled, 0, {}}, seconds};
}
/// Resumes after `seconds` of real time.
inline detail::WaitAwaiter WaitRealtime(float seconds) {
    return {{RoutineWait::Kind::Realtime, 0, {}}, seconds};
}
/// Resumes in the routine phase of the next frame.
inline detail::WaitAwaiter NextFrame() {
    return {{RoutineWait::Kind::NextFrame, 0, {}}, 0};
}
/// Resumes on the first frame whose check finds `pred()` true (checked once per frame). A
/// temporary `pred` may capture only by reference; see the two-argument form for owned state.
template <class F>
requires detail::BorrowingPredicate<F&&> && std::is_invocable_r_v < bool, std::remove_cvref_t<F>
& > detail::WaitAwaiter WaitUntil(F&& pred) {
    return {{RoutineWait::Kind::Until, 0, std::function<bool()>(std::forward<F>(pred))}, 0};
}
/// Resumes on the first frame whose check finds `pred(state)` true. The wait owns `state` (a
/// shared_ptr a callback also holds, say) and releases it once, however the routine ends.
template <class S, class F>
requires detail::BorrowingPredicate<F&&> && std::is_invocable_r_v < bool, std::remove_cvref_t<F>
&, const S& > detail::WaitAwaiter WaitUntil(S state, F&& pred) {
    return {{RoutineWait::Kind::Until, 0,
             [state = std::move(state), pred = std::remove_cvref_t<F>(std::forward<F>(pred))] {
                 return pred(state);
             }},
            0};
}
/// Resumes on the first frame whose check finds `pred()` false; the same rules as WaitUntil.
template <class F>
requires detail::BorrowingPredicate<F&&> && std::is_invocable_r_v < bool, std::remove_cvref_t<F>
& > detail::WaitAwaiter WaitWhile(F&& pred) {
    return {{RoutineWait::Kind::Until, 0,
             [p = std::remove_cvref_t<F>(std::forward<F>(pred))]() mutable { return !p(); }},
            0};
}

}  // namespace zb
