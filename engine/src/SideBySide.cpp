/*
 * Spreads numbered jobs over the calling thread and helper threads, and returns once they have
 * finished.
 */
#include "engine/SideBySide.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

void RunSideBySide(std::size_t count, const std::function<void(std::size_t)>& job) {
    std::atomic<std::size_t> next{0};
    std::mutex guard;
    std::exception_ptr failure;
    auto work = [&] {
        // The atomic increment hands each index to one thread only.
        for (std::size_t index = next++; index < count; index = next++) {
            try {
                job(index);
            } catch (...) {
                const std::lock_guard lock(guard);
                // Only the first failure is kept; the remaining jobs still run.
                if (!failure) {
                    failure = std::current_exception();
                }
            }
        }
    };
    const std::size_t processors = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> helpers;
    // Counting from 1 leaves a share for the caller: 3 jobs on 8 processors start 2 helpers.
    for (std::size_t i = 1; i < std::min(count, processors); ++i) {
        helpers.emplace_back(work);
    }
    work();
    for (std::thread& helper : helpers) {
        helper.join();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

}  // namespace engine
