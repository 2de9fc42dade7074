#include "server/FramePool.h"

#include <sanitizer/asan_interface.h>

#include <array>
#include <new>
#include <vector>

namespace server {
namespace {

/// Frames are kept in classes of this many bytes, up to the largest kept class.
constexpr std::size_t Granule = 64;
constexpr std::size_t Classes = 128;
/// Enough for every request in flight on a busy loop; more are given back.
constexpr std::size_t KeptPerClass = 1024;

/// Once this thread's cache is gone, frames made or freed later during the thread's exit go
/// straight to the allocator.
enum class CacheState { Unmade, Alive, Gone };
thread_local CacheState State = CacheState::Unmade;

/// A kept frame is poisoned for the address sanitizer, so a use after its coroutine ended is
/// still caught in sanitized builds.
struct Cache {
    Cache() { State = CacheState::Alive; }
    ~Cache() {
        State = CacheState::Gone;
        for (std::size_t index = 0; index < Classes; ++index) {
            for (void* frame : Free[index]) {
                ASAN_UNPOISON_MEMORY_REGION(frame, index * Granule);
                ::operator delete(frame);
            }
        }
    }
    Cache(const Cache&) = delete;
    Cache& operator=(const Cache&) = delete;

    std::array<std::vector<void*>, Classes> Free;
};

Cache& Local() {
    thread_local Cache cache;
    return cache;
}

std::size_t ClassOf(std::size_t size) {
    return (size + Granule - 1) / Granule;
}

}  // namespace

void* FramePool::Allocate(std::size_t size) {
    const std::size_t index = ClassOf(size);
    if (index >= Classes || State == CacheState::Gone) {
        return ::operator new(size);
    }
    auto& frames = Local().Free[index];
    if (frames.empty()) {
        return ::operator new(index* Granule);
    }
    void* frame = frames.back();
    frames.pop_back();
    ASAN_UNPOISON_MEMORY_REGION(frame, index * Granule);
    return frame;
}

void FramePool::Release(void* frame, std::size_t size) noexcept {
    const std::size_t index = ClassOf(size);
    if (index >= Classes || State != CacheState::Alive) {
        ::operator delete(frame);
        return;
    }
    auto& frames = Local().Free[index];
    if (frames.size() >= KeptPerClass) {
        ::operator delete(frame);
        return;
    }
    try {
        frames.push_back(frame);
    } catch (const std::bad_alloc&) {
        ::operator delete(frame);
        return;
    }
    ASAN_POISON_MEMORY_REGION(frame, index * Granule);
}

}  // namespace server
