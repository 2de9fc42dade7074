#pragma once

#include <coroutine>
#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>

#include "server/FramePool.h"

namespace server {

/// The result of work that may wait on a store: a coroutine that starts when first awaited (or
/// started) and hands its value, or its exception, to whoever awaits it. A blocking store's
/// calls never suspend, so such a task runs to its end at once and Get() reads it.
template <typename T>
class StoreTask {
public:
    struct promise_type {
        std::optional<T> Value;
        std::exception_ptr Error;
        std::coroutine_handle<> Continuation;

        static void* operator new(std::size_t size) { return FramePool::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            FramePool::Release(frame, size);
        }
        StoreTask get_return_object() {
            return StoreTask(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct Resumer {
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<> await_suspend(
                    std::coroutine_handle<promise_type> done) noexcept {
                    const auto next = done.promise().Continuation;
                    return next ? next : std::noop_coroutine();
                }
                void await_resume() noexcept {}
            };
            return Resumer{};
        }
        void return_value(T value) { Value.emplace(std::move(value)); }
        void unhandled_exception() { Error = std::current_exception(); }
    };

    StoreTask(StoreTask&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    StoreTask& operator=(StoreTask&&) = delete;
    StoreTask(const StoreTask&) = delete;
    ~StoreTask() {
        if (_handle) {
            _handle.destroy();
        }
    }

    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept {
        _handle.promise().Continuation = awaiting;
        return _handle;
    }
    T await_resume() {
        auto& promise = _handle.promise();
        if (promise.Error) {
            std::rethrow_exception(promise.Error);
        }
        return std::move(*promise.Value);
    }

    /// Runs until the end or the first wait.
    void Start() { _handle.resume(); }
    bool Done() const { return _handle.done(); }

    /// Runs to the end here; for work that never waits.
    T Get() {
        Start();
        if (!Done()) {
            throw std::logic_error("a task meant to finish at once is waiting");
        }
        return await_resume();
    }

private:
    explicit StoreTask(std::coroutine_handle<promise_type> handle) : _handle(handle) {}

    std::coroutine_handle<promise_type> _handle;
};

}  // namespace server
