#pragma once

#include <cstdint>
#include <exception>
#include <utility>

#include "engine/Coroutine.h"

namespace engine {

/// What a suspended routine waits for before it is resumed.
struct RoutineWait {
    enum class Kind { NextFrame, GameSeconds, Signal };
    Kind WaitKind = Kind::NextFrame;
    float Seconds = 0.0f;
    /// For Signal: the flag that, once true, lets the routine resume. It lives in the awaiting
    /// coroutine's frame, so it outlives the wait.
    const bool* Signal = nullptr;
};

/// A frame-spanning routine: a C++20 coroutine owned by a component and resumed by the world's
/// routine phase. Write it with `co_await WaitForSeconds(s)` and `co_await NextFrame()`.
class Routine {
public:
    struct promise_type {
        RoutineWait Wait;
        std::exception_ptr Failure;

        Routine get_return_object() {
            return Routine(coroutine::coroutine_handle<promise_type>::from_promise(*this));
        }
        // Suspended at first so that the scheduler decides when it runs (at once, on start).
        coroutine::suspend_always initial_suspend() noexcept { return {}; }
        coroutine::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { Failure = std::current_exception(); }
    };
    using Handle = coroutine::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    /// Hands the coroutine over to the caller (the scheduler), which destroys it when done.
    Handle Release() { return std::exchange(_handle, {}); }

private:
    explicit Routine(Handle handle) : _handle(handle) {}
    void Reset() {
        if (_handle) {
            _handle.destroy();
            _handle = {};
        }
    }

    Handle _handle;
};

/// Suspends the routine until `seconds` of game time have passed (frozen while time scale is 0).
struct WaitForSeconds {
    explicit WaitForSeconds(float seconds) : Seconds(seconds) {}
    float Seconds;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept {
        handle.promise().Wait = {RoutineWait::Kind::GameSeconds, Seconds};
    }
    void await_resume() const noexcept {}
};

/// Suspends the routine until the next frame's routine phase.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept {
        handle.promise().Wait = {RoutineWait::Kind::NextFrame, 0.0f};
    }
    void await_resume() const noexcept {}
};

/// Suspends the routine until `signal` is true, checked in each later frame's routine phase
/// (whatever the time scale). `signal` must stay alive while the routine waits.
struct WaitForSignal {
    explicit WaitForSignal(const bool& signal) : Signal(&signal) {}
    const bool* Signal;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept {
        handle.promise().Wait = {RoutineWait::Kind::Signal, 0.0f, Signal};
    }
    void await_resume() const noexcept {}
};

/// Names a started routine so that it can be stopped; 0 names none.
struct RoutineHandle {
    std::uint64_t Id = 0;
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace engine
