#pragma once

// The coroutine library's home: the standard <coroutine>, or the experimental one of older
// libc++ (the web toolchain's), whose types are the same under another namespace.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coroutine {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace engine::coroutine
#else
#include <experimental/coroutine>
namespace engine::coroutine {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace engine::coroutine
#endif
