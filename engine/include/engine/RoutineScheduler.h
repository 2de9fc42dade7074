#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Routine.h"

namespace engine {

class Component;

/// Owns running routines and resumes them in the frame's routine phase. A coroutine frame is
/// destroyed only between resumptions, so a routine may stop itself or its owner safely.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    /// Runs `routine` at once up to its first wait, then keeps it until it finishes.
    RoutineHandle Start(Component& owner, Routine routine, std::int64_t frame, double gameTime);
    /// Stops the routine; it is never resumed again. Unknown or finished handles are ignored.
    void Stop(RoutineHandle handle);
    /// Stops every routine of `owner` (its owner is being destroyed).
    void StopAll(const Component& owner);
    /// Resumes every routine whose wait is over in frame `frame` at game time `gameTime`.
    void Resume(std::int64_t frame, double gameTime);
    /// Resumes only the routines waiting on a signal that is now set, whenever they suspended;
    /// between frames, in frame `frame` at game time `gameTime`, which stand still.
    void ResumeSignalled(std::int64_t frame, double gameTime);

    std::size_t RunningCount() const;

private:
    struct Entry {
        RoutineHandle Id;
        const Component* Owner = nullptr;
        Routine::Handle Coroutine;
        std::int64_t SuspendedFrame = 0;
        double ResumeAt = 0.0;
        bool Stopped = false;
    };

    void RunStep(Entry& entry, std::int64_t frame, double gameTime);
    bool IsDue(const Entry& entry, std::int64_t frame, double gameTime) const;
    void Purge();

    std::vector<std::unique_ptr<Entry>> _entries;
    std::uint64_t _nextId = 1;
    int _resumeDepth = 0;
};

}  // namespace engine
