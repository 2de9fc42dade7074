#pragma once

#include <cstddef>
#include <functional>

namespace engine {

/// Runs `job(0)` … `job(count - 1)` side by side on at most as many threads as the machine has
/// processors (the calling thread among them) and returns when all are done. Jobs start in
/// order, so the longest should come first. The first exception a job throws is rethrown here,
/// once every job has ended.
void RunSideBySide(std::size_t count, const std::function<void(std::size_t)>& job);

}  // namespace engine
