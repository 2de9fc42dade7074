#pragma once

#include <cstddef>

namespace server {

/// Memory for coroutine frames, kept per thread for reuse. Each request runs several coroutines
/// whose frames are too many at once, and often too large, for the general allocator's quick
/// per-thread caches; reusing them here saves its slow path on every call.
class FramePool {
public:
    static void* Allocate(std::size_t size);
    static void Release(void* frame, std::size_t size) noexcept;
};

}  // namespace server
